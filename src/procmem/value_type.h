// The kinds of value a search in the game's memory looks for, and how a
// value is written as bytes (little-endian, as the game keeps it), read
// back as text, compared and moved by a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace kirimine {

enum class ValueType { kU8, kU16, kU32, kI32, kU64, kF32, kF64, kText, kBytes };

// The longest text or byte string looked for, watched or kept in a search
// file: longer ones are refused, so that no file read back can ask for more.
inline constexpr std::size_t kLongestValue = 4096;

// "u8" ... "f64", "text", "bytes"; nullopt for any other name.
std::optional<ValueType> valueTypeNamed(std::string_view name);
std::string_view nameOf(ValueType kind);

// The width in bytes of a number; 0 for text and bytes, whose width is
// that of the value looked for.
std::size_t widthOf(ValueType kind);
bool isNumber(ValueType kind);
// The step of aligned addresses: a number's width, 1 for text and bytes.
std::size_t alignmentOf(ValueType kind);

// The bytes of a value written as text: a decimal number (a number in the
// width's range; f32 and f64 take a fraction), Shift-JIS text as it is,
// bytes as hexadecimal pairs ("4B 52" or "4B52"). nullopt when the text is
// no value of the kind, or longer than kLongestValue bytes.
std::optional<Bytes> encodeValue(ValueType kind, std::string_view text);

// The value as the listings show it: a decimal number, the text (Shift-JIS),
// or hexadecimal pairs apart.
Bytes formatValue(ValueType kind, const Bytes& bytes);

// Whether two values hold the same bytes; those of a number's width are
// compared without a call, since a next scan asks this for every candidate.
inline bool sameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto load = [](std::string_view v, auto number) {
    std::memcpy(&number, v.data(), sizeof number);
    return number;
  };
  switch (a.size()) {
    case 1: return a[0] == b[0];
    case 2: return load(a, std::uint16_t{}) == load(b, std::uint16_t{});
    case 4: return load(a, std::uint32_t{}) == load(b, std::uint32_t{});
    case 8: return load(a, std::uint64_t{}) == load(b, std::uint64_t{});
    default: return a == b;
  }
}

// Numbers of one kind compared as numbers: below 0 when a < b.
int compareNumbers(ValueType kind, std::string_view a, std::string_view b);

// A step to add to or take from a number: a fraction for f32 and f64, a
// whole number for the others.
struct NumberStep {
  double fraction = 0;
  std::uint64_t whole = 0;
};
// The step written as decimal text; nullopt when it is no number.
std::optional<NumberStep> parseStep(ValueType kind, std::string_view text);

// The step added to or taken from `value`, wrapped round as the game's own
// integer would.
Bytes stepNumber(ValueType kind, std::string_view value, const NumberStep& step, bool add);
// The same with the step as decimal text; nullopt when it is no number.
std::optional<Bytes> stepNumber(ValueType kind, std::string_view value, std::string_view step, bool add);

}  // namespace kirimine
