// What a front end's dialog does with the path the player picked: the
// program keeps paths in Shift-JIS, and a name that has a character Shift-JIS
// cannot hold is refused with its message rather than changed.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// path: the picked path in Shift-JIS ("?" where a character had no form),
// convertible: false when a character had none. True when it is the choice.
bool takePickedPath(const Bytes& path, bool convertible, MessageSink& messages, Bytes& chosen);

}  // namespace kirimine
