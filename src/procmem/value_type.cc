/*
 * Converts between the text an author types, the little-endian bytes the game holds and the text
 * the listings show, for every ValueType. Each public call looks its kind up in one table indexed
 * by the enum value, then takes an integer path, a float path (bits moved with memcpy) or a text
 * and bytes path. Integers are worked on as 64-bit unsigned and cut to the kind's width only when
 * written, which is what makes stepping wrap round.
 */
#include "procmem/value_type.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace kirimine {
namespace {

struct KindRow {
  ValueType kind;
  std::string_view name;
  std::size_t width;
};

// rowOf indexes this array by the enum's value, so the rows must stay in the enum's order, and a
// kind added to ValueType needs its row at the same position.
constexpr std::array<KindRow, 9> kKinds = {{{ValueType::kU8, "u8", 1},
                                            {ValueType::kU16, "u16", 2},
                                            {ValueType::kU32, "u32", 4},
                                            {ValueType::kI32, "i32", 4},
                                            {ValueType::kU64, "u64", 8},
                                            {ValueType::kF32, "f32", 4},
                                            {ValueType::kF64, "f64", 8},
                                            {ValueType::kText, "text", 0},
                                            {ValueType::kBytes, "bytes", 0}}};

const KindRow& rowOf(ValueType kind) { return kKinds[static_cast<std::size_t>(kind)]; }

bool isFloat(ValueType kind) { return kind == ValueType::kF32 || kind == ValueType::kF64; }

// Lowest byte first and only width bytes: higher bits are dropped, so 0x1234 at width 1 gives the
// single byte 0x34.
Bytes littleEndian(std::uint64_t v, std::size_t width) {
  Bytes out(width, '\0');
  for (std::size_t i = 0; i < width; ++i, v >>= 8) out[i] = static_cast<char>(v & 0xFF);
  return out;
}

std::uint64_t fromLittleEndian(std::string_view b) {
  std::uint64_t v = 0;
  for (std::size_t i = b.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[i]);
  return v;
}

double floatOf(ValueType kind, std::string_view b) {
  if (kind == ValueType::kF32) {
    float f;
    std::uint32_t u = static_cast<std::uint32_t>(fromLittleEndian(b));
    std::memcpy(&f, &u, 4);
    return f;
  }
  double d;
  std::uint64_t u = fromLittleEndian(b);
  std::memcpy(&d, &u, 8);
  return d;
}

Bytes floatBytes(ValueType kind, double v) {
  if (kind == ValueType::kF32) {
    float f = static_cast<float>(v);
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return littleEndian(u, 4);
  }
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  return littleEndian(u, 8);
}

std::int64_t signedOf(ValueType kind, std::string_view b) {
  const std::uint64_t u = fromLittleEndian(b);
  return kind == ValueType::kI32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(u))
                                 : static_cast<std::int64_t>(u);
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
  T v{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // ptr stops short of end on any trailing character and ec is set on overflow; from_chars takes
  // no leading '+' or blank, and for an unsigned T no '-', so "-1" is refused there.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

std::optional<Bytes> encodeInteger(ValueType kind, std::string_view text) {
  const std::size_t width = widthOf(kind);
  if (kind == ValueType::kI32) {
    auto v = parseWhole<std::int64_t>(text);
    // Parsed as 64-bit so the range check can run; "-1" passes and is stored as FF FF FF FF.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return littleEndian(static_cast<std::uint32_t>(*v), 4);
  }
  auto v = parseWhole<std::uint64_t>(text);
  // Any bit above the width refuses the text: for u8, 256 >> 8 is 1, so 256 is refused and 255
  // kept. At width 8 the shift would be by 64, which C++ leaves undefined, so that width is not
  // tested.
  if (!v || (width < 8 && *v >> (8 * width) != 0)) return std::nullopt;
  return littleEndian(*v, width);
}

std::optional<Bytes> encodeFloat(ValueType kind, std::string_view text) {
  // from_chars for double is not in every standard library this builds with.
  const std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod skips leading blanks, but the whole rest must be consumed, so trailing blanks or
  // letters are refused.
  if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
  return floatBytes(kind, v);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Bytes> encodeHex(std::string_view text) {
  Bytes out;
  int high = -1;
  for (char c : text) {
    // Blanks may stand anywhere, even inside a pair: "4B 52", "4B52" and "4 B52" all give 4B 52;
    // an odd count of digits leaves high set and is refused.
    if (c == ' ') continue;
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    if (high < 0) high = d;
    else out += static_cast<char>(high * 16 + d), high = -1;
  }
  if (high >= 0 || out.empty()) return std::nullopt;
  return out;
}

std::string decimalOf(double v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::optional<ValueType> valueTypeNamed(std::string_view name) {
  for (const KindRow& row : kKinds)
    if (row.name == name) return row.kind;
  return std::nullopt;
}

std::string_view nameOf(ValueType kind) { return rowOf(kind).name; }
std::size_t widthOf(ValueType kind) { return rowOf(kind).width; }
bool isNumber(ValueType kind) { return widthOf(kind) != 0; }
std::size_t alignmentOf(ValueType kind) { return isNumber(kind) ? widthOf(kind) : 1; }

std::optional<Bytes> encodeValue(ValueType kind, std::string_view text) {
  if (kind == ValueType::kText)
    return text.empty() || text.size() > kLongestValue ? std::nullopt : std::optional<Bytes>(Bytes(text));
  if (kind == ValueType::kBytes) {
    std::optional<Bytes> bytes = encodeHex(text);
    return bytes && bytes->size() > kLongestValue ? std::nullopt : bytes;
  }
  return isFloat(kind) ? encodeFloat(kind, text) : encodeInteger(kind, text);
}

Bytes formatValue(ValueType kind, const Bytes& bytes) {
  if (kind == ValueType::kText) return bytes;
  if (kind == ValueType::kBytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Bytes out;
    for (unsigned char c : bytes) out += std::string(out.empty() ? "" : " ") + kDigits[c >> 4] + kDigits[c & 15];
    return out;
  }
  if (isFloat(kind)) return decimalOf(floatOf(kind, bytes));
  if (kind == ValueType::kI32) return std::to_string(signedOf(kind, bytes));
  return std::to_string(fromLittleEndian(bytes));
}

int compareNumbers(ValueType kind, std::string_view a, std::string_view b) {
  if (isFloat(kind)) {
    const double x = floatOf(kind, a), y = floatOf(kind, b);
    // Neither test holds when a value is NaN, so NaN compares as equal to anything.
    return x < y ? -1 : y < x ? 1 : 0;
  }
  if (kind == ValueType::kI32) {
    const std::int64_t x = signedOf(kind, a), y = signedOf(kind, b);
    return x < y ? -1 : y < x ? 1 : 0;
  }
  const std::uint64_t x = fromLittleEndian(a), y = fromLittleEndian(b);
  return x < y ? -1 : y < x ? 1 : 0;
}

std::optional<NumberStep> parseStep(ValueType kind, std::string_view text) {
  if (isFloat(kind)) {
    // A float step is parsed as f64 whatever the kind, so its precision is kept until stepNumber
    // narrows the sum.
    std::optional<Bytes> s = encodeFloat(ValueType::kF64, text);
    if (!s) return std::nullopt;
    return NumberStep{floatOf(ValueType::kF64, *s), 0};
  }
  // Whole steps are unsigned, so "-3" is refused; the direction comes only from add.
  auto s = parseWhole<std::uint64_t>(text);
  if (!s) return std::nullopt;
  return NumberStep{0, *s};
}

Bytes stepNumber(ValueType kind, std::string_view value, const NumberStep& step, bool add) {
  if (isFloat(kind)) return floatBytes(kind, floatOf(kind, value) + (add ? step.fraction : -step.fraction));
  const std::uint64_t v = fromLittleEndian(value);
  // The sum wraps in 64 bits and littleEndian keeps the kind's width: u8 250 + 10 is 260, stored
  // as 4; u8 3 - 5 is stored as 254; i32 -1 + 1 is stored as 0.
  return littleEndian(add ? v + step.whole : v - step.whole, widthOf(kind));
}

std::optional<Bytes> stepNumber(ValueType kind, std::string_view value, std::string_view step, bool add) {
  const std::optional<NumberStep> parsed = parseStep(kind, step);
  if (!parsed) return std::nullopt;
  return stepNumber(kind, value, *parsed, add);
}

}  // namespace kirimine
