// The one place where the program's Shift-JIS (CP932) texts meet UTF-8: the
// terminal, the screen and native file names. CP932 is Windows' Shift-JIS,
// with its extensions (circled digits, NEC and IBM rows).
#pragma once

#include <string>

#include "platform/platform.h"

namespace kirimine {

// Bytes that are not valid CP932 become U+FFFD; the conversion never fails.
std::string cp932ToUtf8(const Bytes& sjis);

// Characters that CP932 cannot hold become "?"; *ok (when given) says whether
// every character converted.
Bytes utf8ToCp932(const std::string& utf8, bool* ok = nullptr);

}  // namespace kirimine
