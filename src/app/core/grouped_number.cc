/*
 * Puts a comma before each group of three digits counted from the right, skipping the sign:
 * -1234567 becomes "-1,234,567".
 */
#include "app/core/grouped_number.h"

#include <string>

namespace kirimine {

Bytes groupedNumber(std::int64_t n) {
  const std::string digits = std::to_string(n);
  const std::size_t first = n < 0 ? 1 : 0;  // the minus sign is no digit
  std::string out = digits.substr(0, first);
  for (std::size_t i = first; i < digits.size(); ++i) {
    if (i > first && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace kirimine
