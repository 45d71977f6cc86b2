/*
 * Parses and prints the "ADDR:TYPE" form of a watched value and moves its bytes through
 * ProcessService. parseWatchedValue splits at the first colon, reads the address with hexNumber
 * and the kind and width with parseType; watchedValueName writes the same form back, so a name it
 * makes parses to the same value.
 */
#include "procmem/watched_value.h"

#include <charconv>

#include "procmem/hex_text.h"
#include "procmem/qbmio.h"

namespace kirimine {
namespace {

std::optional<std::uint64_t> hexNumber(std::string_view text) {
  // The prefix is optional; "0x" alone leaves nothing and is refused, and no sign is taken for the
  // unsigned result.
  if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text.remove_prefix(2);
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v, 16);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// "u32", or "text16" / "bytes4" with the length after the name.
bool parseType(std::string_view type, WatchedValue& out) {
  // Plain "text" or "bytes" is a known name but not a number, so it falls to the loop and is
  // refused there for lacking digits.
  if (std::optional<ValueType> kind = valueTypeNamed(type); kind && isNumber(*kind)) {
    out.kind = *kind;
    out.width = widthOf(*kind);
    return true;
  }
  for (ValueType kind : {ValueType::kText, ValueType::kBytes}) {
    const std::string_view name = nameOf(kind);
    if (type.rfind(name, 0) != 0) continue;
    std::string_view digits = type.substr(name.size());
    std::size_t n = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // "text16" gives width 16; a length of 0 or above kLongestValue is refused.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || n == 0 || n > kLongestValue)
      return false;
    out.kind = kind;
    out.width = n;
    return true;
  }
  return false;
}

}  // namespace

std::optional<WatchedValue> parseWatchedValue(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  WatchedValue value;
  std::optional<std::uint64_t> address = hexNumber(text.substr(0, colon));
  // The end check runs on the 64-bit address, before the cast to 32 bits; address plus width may
  // equal kAddressSpaceEnd but not exceed it.
  if (!address || !parseType(text.substr(colon + 1), value) || *address + value.width > kAddressSpaceEnd)
    return std::nullopt;
  value.address = static_cast<std::uint32_t>(*address);
  return value;
}

std::string watchedValueName(const WatchedValue& value) {
  std::string type(nameOf(value.kind));
  if (!isNumber(value.kind)) type += std::to_string(value.width);
  return "0x" + hex8(value.address) + ":" + type;
}

std::optional<Bytes> readWatchedValue(ProcessService& processes, int handle, const WatchedValue& value) {
  Bytes bytes(value.width, '\0');
  if (!processes.readMemory(handle, value.address, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

bool writeWatchedValue(ProcessService& processes, int handle, const WatchedValue& value, const Bytes& bytes) {
  // Writes bytes.size() bytes, not value.width, so the caller passes bytes of the watched width.
  return processes.writeMemory(handle, value.address, bytes.data(), bytes.size());
}

}  // namespace kirimine
