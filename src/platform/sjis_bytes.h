// Shift-JIS byte classes and ASCII case folding, for code that walks
// Shift-JIS texts byte by byte (paths, names, rows of a file).
#pragma once

#include "platform/platform.h"

namespace kirimine {

inline bool isSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool isSjisTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Only the letters A to Z change, as Windows compares names: the second byte
// of a double-byte character stays as it is even where it reads as a letter,
// so that ア (83 41) and ヂ (83 61) stay two names.
inline Bytes asciiLowerCase(Bytes text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (isSjisLeadByte(c)) ++i;
    else if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace kirimine
