// The line under "open error" that says which file and why, so that a
// player can tell a missing save from a read-only or locked one.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// "PATH: reason" in the program's Shift-JIS texts.
Bytes openFailureDetail(const Bytes& path, const OpenFailureReason& reason);

}  // namespace kirimine
