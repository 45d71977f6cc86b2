/*
 * Parses the argument tokens of the command language: classify tells a register reference such as
 * "%i7" from a literal, the check functions give the check pass its status codes, and literalValue
 * converts what the run pass later reads. checkIntegerLiteral ends by calling literalValue itself,
 * so a literal the check lets through converts the same way in the run. strToInt is a separate,
 * looser conversion that also takes blanks, "+" and "$" or "x" prefixes; it and the argument
 * conversions throw ConversionError, whose text conversionMessage builds.
 */
#include "script/qtas.h"

#include <cctype>
#include <string_view>

#include "platform/messages.h"

namespace kirimine {

namespace {

bool isDecimal(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
// Meaningful only for a character isHex accepts; the callers test the digit first.
int hexValue(char c) {
  if (isDecimal(c)) return c - '0';
  return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// The same sizes as kCharRegisterCount, kIntRegisterCount and kUnsignedRegisterCount in the shared
// store, so an accepted index fits its Bank.
int bankSize(ValueKind kind) {
  switch (kind) {
    case ValueKind::Char: return 200;
    case ValueKind::Int: return 50;
    case ValueKind::Unsigned: return 200;
  }
  return 0;
}

// Digits after an optional prefix, read into 64 bits; false on an empty or
// non-digit run or on more than 32 bits of value.
bool digitsToValue(const Bytes& s, std::size_t from, int base, std::uint64_t& value) {
  if (from >= s.size()) return false;
  value = 0;
  for (std::size_t i = from; i < s.size(); ++i) {
    char c = s[i];
    bool ok = (base == 10) ? isDecimal(c) : isHex(c);
    if (!ok) return false;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(hexValue(c));
    // Tested after each digit, so the 64-bit value never overflows: at most 0xFFFFFFFF times 16
    // plus 15.
    if (value > 0xFFFFFFFFull) return false;
  }
  return true;
}

// A non-empty run of digits of the base from the position on.
bool allDigits(const Bytes& s, std::size_t from, int base) {
  if (from >= s.size()) return false;
  for (std::size_t i = from; i < s.size(); ++i)
    if (!(base == 10 ? isDecimal(s[i]) : isHex(s[i]))) return false;
  return true;
}

}  // namespace

int QTas::classify(const Bytes& token, ValueKind wanted) {
  tokenLength_ = static_cast<int>(token.size());
  registerIndex_ = 0;
  // Two characters of prefix and at least one index digit: "%i" alone gives status 1.
  if (token.size() < 3) return status_ = 1;
  if (token.compare(0, 2, "%c") == 0) kind_ = ValueKind::Char;
  else if (token.compare(0, 2, "%i") == 0) kind_ = ValueKind::Int;
  else if (token.compare(0, 2, "%u") == 0) kind_ = ValueKind::Unsigned;
  else return status_ = 2;
  if (kind_ != wanted) return status_ = 4;
  std::int64_t index = 0;
  for (std::size_t i = 2; i < token.size(); ++i) {
    if (!isDecimal(token[i])) return status_ = 5;
    index = index * 10 + (token[i] - '0');
    // Tested at each digit, so a long digit run stops early; "%i50" reaches 50, which is not below
    // the int bank's 50, and gives 6.
    if (index >= bankSize(wanted)) return status_ = 6;  // outside the bank: a literal, which fails
  }
  registerIndex_ = static_cast<int>(index);
  return status_ = 0;
}

int QTas::checkByteLiteral(const Bytes& token) {
  for (char c : token)
    if (!isHex(c)) return 1;
  // An empty token passes the loop and gets 2, as does "ABC"; "7f" gives 0.
  return token.size() == 2 ? 0 : 2;
}

int QTas::checkIntegerLiteral(const Bytes& token, bool isSigned) {
  // One leading "-" is set aside; a second one makes from 1, and the literalValue call below then
  // refuses the token.
  Bytes rest = (!token.empty() && token[0] == '-') ? token.substr(1) : token;
  std::size_t length = rest.size();
  std::size_t from = (!rest.empty() && rest[0] == '-') ? 1 : 0;
  int status = 0;
  for (std::size_t i = from; i < rest.size(); ++i)
    if (!isDecimal(rest[i])) status = 1;
  bool hex = false;
  // Only a token that failed as decimal is tried as hex: "0x1F" fails at 'x', passes the hex test,
  // and its length drops from 4 to the 2 digits that the limit of 10 counts.
  if (status == 1 && length > 2 && rest.compare(0, 2, "0x") == 0) {
    status = 0;
    for (std::size_t i = 2; i < rest.size(); ++i)
      if (!isHex(rest[i])) status = 1;
    if (status == 0) {
      hex = true;
      length -= 2;
    }
  }
  if (status != 0) return status;
  if (length > 10) return 2;
  // The signed limit is tested on the digits after any single leading "-".
  if (isSigned && from == 0 && !rest.empty()) {
    std::uint64_t value = 0;
    if (!digitsToValue(rest, hex ? 2 : 0, hex ? 16 : 10, value) || value > 2147483647u) return 3;
  }
  // What passes here must convert in the run pass: a program never stops
  // half-way on a literal that the check let through.
  std::uint32_t bits = 0;
  switch (literalValue(token, isSigned, bits)) {
    case LiteralStatus::Malformed: return 1;
    case LiteralStatus::TooLarge: return isSigned ? 3 : 2;
    default: return 0;
  }
}

std::uint8_t QTas::byteValue(const Bytes& token) {
  if (token.empty()) return 0;
  // A character that is not hexadecimal counts as 0, and only the first two characters are read:
  // "1F" gives 31, "A" gives 10.
  if (token.size() == 1) return static_cast<std::uint8_t>(isHex(token[0]) ? hexValue(token[0]) : 0);
  int high = isHex(token[0]) ? hexValue(token[0]) : 0;
  int low = isHex(token[1]) ? hexValue(token[1]) : 0;
  return static_cast<std::uint8_t>(high * 16 + low);
}

static bool isShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

Bytes pipesToBlanks(const Bytes& text) {
  Bytes out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // A lead byte takes the byte after it along, so a trailing byte of 0x7C is never turned into a
    // blank.
    if (isShiftJisLeadByte(static_cast<unsigned char>(out[i]))) ++i;  // skip the second byte
    else if (out[i] == '|') out[i] = ' ';
  }
  return out;
}

std::int32_t strToInt(const Bytes& word) {
  std::size_t i = 0;
  while (i < word.size() && word[i] == ' ') ++i;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  int base = 10;
  if (i < word.size() && (word[i] == '$' || word[i] == 'x' || word[i] == 'X')) {
    base = 16;
    ++i;
  } else if (word.compare(i, 2, "0x") == 0 || word.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  }
  std::uint64_t value = 0;
  if (!digitsToValue(word, i, base, value)) throw ConversionError{word};
  // Only decimal is held to the signed range; hexadecimal may use all 32 bits, so "$FFFFFFFF"
  // gives -1 and "-$10" gives -16 through the negation below.
  if (base == 10) {
    std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (value > limit) throw ConversionError{word};
  }
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

LiteralStatus literalValue(const Bytes& token, bool isSigned, std::uint32_t& bits) {
  const bool negative = !token.empty() && token[0] == '-';
  const std::size_t from = negative ? 1 : 0;
  std::uint64_t value = 0;
  // A sign before "0x" is refused: only decimal literals may be negative.
  if (token.compare(from, 2, "0x") == 0) {
    if (negative) return LiteralStatus::Malformed;
    if (!digitsToValue(token, from + 2, 16, value))
      return allDigits(token, from + 2, 16) ? LiteralStatus::TooLarge : LiteralStatus::Malformed;
    bits = static_cast<std::uint32_t>(value);
    return LiteralStatus::Ok;
  }
  if (!digitsToValue(token, from, 10, value))
    return allDigits(token, from, 10) ? LiteralStatus::TooLarge : LiteralStatus::Malformed;
  // For example "-2147483648" meets the 2147483648 limit, and the negation 0u - 0x80000000 leaves
  // 0x80000000, the lowest int.
  const std::uint64_t limit = negative ? 2147483648ull : isSigned ? 2147483647ull : 4294967295ull;
  if (value > limit) return LiteralStatus::TooLarge;
  bits = static_cast<std::uint32_t>(value);
  if (negative) bits = 0u - bits;
  return LiteralStatus::Ok;
}

std::int32_t argumentToInt(const Bytes& token) {
  std::uint32_t bits = 0;
  if (literalValue(token, true, bits) != LiteralStatus::Ok) throw ConversionError{token};
  return static_cast<std::int32_t>(bits);
}

std::uint32_t argumentToUnsigned(const Bytes& token) {
  std::uint32_t bits = 0;
  if (literalValue(token, false, bits) != LiteralStatus::Ok) throw ConversionError{token};
  return bits;
}

Bytes conversionMessage(const ConversionError& error) {
  // Put together rather than replaced in place: GCC 12 warns falsely
  // (-Wrestrict) on a string replace at a found position.
  const std::string_view pattern = msg::kNotAnInteger;
  const std::size_t at = pattern.find("%s");
  // A pattern without %s gets the word appended.
  if (at == std::string_view::npos) return Bytes(pattern) + error.word;
  return Bytes(pattern.substr(0, at)) + error.word + Bytes(pattern.substr(at + 2));
}

}  // namespace kirimine
