/*
 * Classifies texts by their bytes: a UTF-8 byte-order-mark prefix, a scan for strictly valid
 * UTF-8, and a test for blanks only. looksLikeUtf8 steps over ASCII bytes one at a time and hands
 * every other byte to sequenceLength.
 */
#include "menu/text_encoding.h"

namespace kirimine {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0.
std::size_t sequenceLength(const Bytes& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // Leads 0x80–0xC1 and 0xF5–0xFF give 0; for example, E3 81 82 gives 3.
  std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!continuation(byte(at + i))) return 0;
  const unsigned char second = byte(at + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second > 0x9F) return 0;  // a surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second > 0x8F) return 0;  // past U+10FFFF
  return length;
}

}  // namespace

// rfind from position 0 tests the prefix only.
bool startsWithUtf8Mark(const Bytes& text) { return text.rfind("\xEF\xBB\xBF", 0) == 0; }

bool looksLikeUtf8(const Bytes& text) {
  bool wide = false;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) return false;
    wide = true;
    at += length;
  }
  // An empty or pure-ASCII text gives false, since it holds no sign of UTF-8.
  return wide;
}

// An empty text counts as blanks only.
bool nothingButBlanks(const Bytes& text) { return text.find_first_not_of(" \t\r\n\v\f") == Bytes::npos; }

}  // namespace kirimine
