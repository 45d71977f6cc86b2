// The kinds of value a search in the game's memory looks for, and how a
// value is written as bytes (little-endian, as the game keeps it), read
// back as text, compared and moved by a step.
#pragma once

#include <cstddef>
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

// Numbers of one kind compared as numbers: below 0 when a < b.
int compareNumbers(ValueType kind, const Bytes& a, const Bytes& b);

// The number `step` (a decimal text) added to or taken from `value`, wrapped
// round as the game's own integer would; nullopt when the step is no number.
std::optional<Bytes> stepNumber(ValueType kind, const Bytes& value, std::string_view step, bool add);

}  // namespace kirimine
