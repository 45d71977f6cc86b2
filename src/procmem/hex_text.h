// Addresses and lengths as the listings and messages show them.
#pragma once

#include <cstdint>
#include <string>

namespace kirimine {

// Eight upper-case hexadecimal digits of the low 32 bits.
inline std::string hex8(std::uint64_t v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s(8, '0');
  for (int i = 7; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
  return s;
}

}  // namespace kirimine
