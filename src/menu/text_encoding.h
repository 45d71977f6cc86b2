// Signs that a text meant to be Shift-JIS was saved as UTF-8 by an editor,
// so that the folder checker can say so before the screen shows mojibake.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// The text starts with the UTF-8 byte-order mark (EF BB BF).
bool startsWithUtf8Mark(const Bytes& text);

// The text has bytes above 0x7F and all of them form valid UTF-8 sequences
// (of two to four bytes, no overlong form, no surrogate): Japanese text in
// Shift-JIS almost never does.
bool looksLikeUtf8(const Bytes& text);

// The text holds nothing but blanks and line ends: as a program it runs
// nothing, so neither pack nor lint lets it pass.
bool nothingButBlanks(const Bytes& text);

}  // namespace kirimine
