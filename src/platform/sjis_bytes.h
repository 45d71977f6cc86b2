// Shift-JIS byte classes and ASCII case folding, for code that walks
// Shift-JIS texts byte by byte (paths, names, rows of a file).
#pragma once

#include "platform/platform.h"

namespace kirimine {

inline bool isSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool isSjisTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Only A to Z change, so the bytes of double-byte characters stay as they are.
inline Bytes asciiLowerCase(Bytes text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace kirimine
