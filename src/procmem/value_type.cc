#include "procmem/value_type.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace kirimine {
namespace {

struct KindRow {
  ValueKind kind;
  std::string_view name;
  std::size_t width;
};

constexpr std::array<KindRow, 9> kKinds = {{{ValueKind::kU8, "u8", 1},
                                            {ValueKind::kU16, "u16", 2},
                                            {ValueKind::kU32, "u32", 4},
                                            {ValueKind::kI32, "i32", 4},
                                            {ValueKind::kU64, "u64", 8},
                                            {ValueKind::kF32, "f32", 4},
                                            {ValueKind::kF64, "f64", 8},
                                            {ValueKind::kText, "text", 0},
                                            {ValueKind::kBytes, "bytes", 0}}};

const KindRow& rowOf(ValueKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

bool isFloat(ValueKind kind) { return kind == ValueKind::kF32 || kind == ValueKind::kF64; }

Bytes littleEndian(std::uint64_t v, std::size_t width) {
  Bytes out(width, '\0');
  for (std::size_t i = 0; i < width; ++i, v >>= 8) out[i] = static_cast<char>(v & 0xFF);
  return out;
}

std::uint64_t fromLittleEndian(const Bytes& b) {
  std::uint64_t v = 0;
  for (std::size_t i = b.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[i]);
  return v;
}

double floatOf(ValueKind kind, const Bytes& b) {
  if (kind == ValueKind::kF32) {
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

Bytes floatBytes(ValueKind kind, double v) {
  if (kind == ValueKind::kF32) {
    float f = static_cast<float>(v);
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return littleEndian(u, 4);
  }
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  return littleEndian(u, 8);
}

std::int64_t signedOf(ValueKind kind, const Bytes& b) {
  const std::uint64_t u = fromLittleEndian(b);
  return kind == ValueKind::kI32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(u))
                                 : static_cast<std::int64_t>(u);
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
  T v{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

std::optional<Bytes> encodeInteger(ValueKind kind, std::string_view text) {
  const std::size_t width = widthOf(kind);
  if (kind == ValueKind::kI32) {
    auto v = parseWhole<std::int64_t>(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return littleEndian(static_cast<std::uint32_t>(*v), 4);
  }
  auto v = parseWhole<std::uint64_t>(text);
  if (!v || (width < 8 && *v >> (8 * width) != 0)) return std::nullopt;
  return littleEndian(*v, width);
}

std::optional<Bytes> encodeFloat(ValueKind kind, std::string_view text) {
  // from_chars for double is not in every standard library this builds with.
  const std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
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

std::optional<ValueKind> valueKindNamed(std::string_view name) {
  for (const KindRow& row : kKinds)
    if (row.name == name) return row.kind;
  return std::nullopt;
}

std::string_view nameOf(ValueKind kind) { return rowOf(kind).name; }
std::size_t widthOf(ValueKind kind) { return rowOf(kind).width; }
bool isNumber(ValueKind kind) { return widthOf(kind) != 0; }
std::size_t alignmentOf(ValueKind kind) { return isNumber(kind) ? widthOf(kind) : 1; }

std::optional<Bytes> encodeValue(ValueKind kind, std::string_view text) {
  if (kind == ValueKind::kText) return text.empty() ? std::nullopt : std::optional<Bytes>(Bytes(text));
  if (kind == ValueKind::kBytes) return encodeHex(text);
  return isFloat(kind) ? encodeFloat(kind, text) : encodeInteger(kind, text);
}

Bytes formatValue(ValueKind kind, const Bytes& bytes) {
  if (kind == ValueKind::kText) return bytes;
  if (kind == ValueKind::kBytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Bytes out;
    for (unsigned char c : bytes) out += std::string(out.empty() ? "" : " ") + kDigits[c >> 4] + kDigits[c & 15];
    return out;
  }
  if (isFloat(kind)) return decimalOf(floatOf(kind, bytes));
  if (kind == ValueKind::kI32) return std::to_string(signedOf(kind, bytes));
  return std::to_string(fromLittleEndian(bytes));
}

int compareNumbers(ValueKind kind, const Bytes& a, const Bytes& b) {
  if (isFloat(kind)) {
    const double x = floatOf(kind, a), y = floatOf(kind, b);
    return x < y ? -1 : y < x ? 1 : 0;
  }
  if (kind == ValueKind::kI32) {
    const std::int64_t x = signedOf(kind, a), y = signedOf(kind, b);
    return x < y ? -1 : y < x ? 1 : 0;
  }
  const std::uint64_t x = fromLittleEndian(a), y = fromLittleEndian(b);
  return x < y ? -1 : y < x ? 1 : 0;
}

std::optional<Bytes> stepNumber(ValueKind kind, const Bytes& value, std::string_view step, bool add) {
  if (isFloat(kind)) {
    std::optional<Bytes> s = encodeFloat(ValueKind::kF64, step);
    if (!s) return std::nullopt;
    const double d = floatOf(ValueKind::kF64, *s);
    return floatBytes(kind, floatOf(kind, value) + (add ? d : -d));
  }
  auto s = parseWhole<std::uint64_t>(step);
  if (!s) return std::nullopt;
  const std::uint64_t v = fromLittleEndian(value);
  return littleEndian(add ? v + *s : v - *s, widthOf(kind));
}

}  // namespace kirimine
