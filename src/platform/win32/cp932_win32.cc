// CP932 <-> UTF-8 through the system's code page 932 tables. The system
// converts one character at a time and only after the program has cut the
// text into characters itself, so that bytes that are no CP932 give the same
// U+FFFD (one per byte that starts no character) and "?" as on Linux, where
// the system's own fallbacks would give other characters.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/cp932.h"

namespace kirimine {
namespace {

constexpr UINT kCp932 = 932;
constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isHalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The one character of code page 932 in bytes[0..n), or false when the system
// has none for them.
bool decodeCharacter(const char* bytes, int n, wchar_t& character) {
  return MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes, n, &character, 1) == 1;
}

// The bytes of one CP932 character taken at s[i], and how many input bytes
// they used; a byte that starts no character uses one and gives U+FFFD.
std::size_t convertUnit(const Bytes& s, std::size_t i, std::string& out) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  wchar_t character = 0;
  if (c < 0x80) {
    out += static_cast<char>(c);
    return 1;
  }
  if (isHalfWidthKana(c) && decodeCharacter(&s[i], 1, character)) {
    appendUtf8(out, character);
    return 1;
  }
  if (isLeadByte(c) && i + 1 < s.size() && decodeCharacter(&s[i], 2, character)) {
    appendUtf8(out, character);
    return 2;
  }
  out += kReplacementUtf8;
  return 1;
}

// The code point of the well-formed UTF-8 sequence at s[0..n) and its
// length; length 1 with no code point when the bytes there are not one.
std::size_t decodeUtf8(const unsigned char* s, std::size_t n, std::uint32_t& code, bool& valid) {
  valid = true;
  if (s[0] < 0x80) return code = s[0], 1;
  std::size_t length = 1;
  if (s[0] >= 0xC2 && s[0] <= 0xDF) length = 2;
  else if (s[0] >= 0xE0 && s[0] <= 0xEF) length = 3;
  else if (s[0] >= 0xF0 && s[0] <= 0xF4) length = 4;
  valid = length > 1 && length <= n;
  for (std::size_t i = 1; valid && i < length; ++i) valid = isContinuation(s[i]);
  if (!valid) return 1;
  code = length == 2 ? s[0] & 0x1F : length == 3 ? s[0] & 0x0F : s[0] & 0x07;
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (s[i] & 0x3F);
  // Overlong forms, surrogates and code points past U+10FFFF are no characters.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  valid = code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return length;
}

// Characters that Linux also takes for CP932 ones: their JIS spellings
// (yen sign, overline, wave dash ...) give the bytes of the CP932 character
// that Windows writes for them.
struct OneWay {
  std::uint32_t code;
  const char* bytes;
};
constexpr OneWay kJisSpellings[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},     {0x00AC, "\x81\xCA"}, {0x2014, "\x81\x5C"},
    {0x2016, "\x81\x61"}, {0x203E, "\x7E"},     {0x2212, "\x81\x7C"}, {0x301C, "\x81\x60"},
};

// Bytes that read back as one character: the system also writes bytes that
// its own tables read (0x80, 0xA0, 0xFD to 0xFF) but CP932 text never holds.
bool isCharacter(const char* bytes, int n) {
  unsigned char first = static_cast<unsigned char>(bytes[0]);
  return n == 2 ? isLeadByte(first) : n == 1 && (first < 0x80 || isHalfWidthKana(first));
}

// The CP932 bytes of one character, or false when CP932 has none.
bool encodeCharacter(std::uint32_t code, Bytes& out) {
  if (code < 0x80) return out += static_cast<char>(code), true;
  for (const OneWay& spelling : kJisSpellings) {
    if (spelling.code == code) return out += spelling.bytes, true;
  }
  if (code > 0xFFFF) return false;
  wchar_t character = static_cast<wchar_t>(code);
  char bytes[2];
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, &character, 1, bytes, sizeof bytes, nullptr, &usedDefault);
  if (n <= 0 || usedDefault || !isCharacter(bytes, n)) return false;
  out.append(bytes, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

std::string cp932ToUtf8(const Bytes& sjis) {
  std::string out;
  out.reserve(sjis.size());
  for (std::size_t i = 0; i < sjis.size();) i += convertUnit(sjis, i, out);
  return out;
}

Bytes utf8ToCp932(const std::string& utf8, bool* ok) {
  if (ok) *ok = true;
  Bytes out;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t code = 0;
    bool valid = false;
    i += decodeUtf8(s + i, utf8.size() - i, code, valid);
    if (valid && encodeCharacter(code, out)) continue;
    out += '?';
    if (ok) *ok = false;
  }
  return out;
}

}  // namespace kirimine
