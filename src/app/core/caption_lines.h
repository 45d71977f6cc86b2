// The lines of a menu caption file, split one way for every front end.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace kirimine {

// Lines end at CR LF, LF or a lone CR, as the design framework reads a list
// file; a last line without its line end counts, an empty text after the
// last line end does not.
std::vector<Bytes> captionLines(const Bytes& text);

}  // namespace kirimine
