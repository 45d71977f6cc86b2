// Registers derived from the dialog texts, and the narrowing of the data list.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "records/qbtxrd2cc.h"

namespace kirimine {

std::int32_t dialogNumber(const Bytes& text) {
  if (text.empty() || text.size() > 10) return 0;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value > 2147483647 ? 0 : static_cast<std::int32_t>(value);
}

void QBTxrd2cc::convertDialogNumbers() {
  intRegisters[0] = dialogNumber(dialogText2);
  intRegisters[1] = dialogNumber(dialogText3);
  intRegisters[2] = dialogNumber(dialogText4);
  flagBytes[4] = 2;
  flagBytes[5] = 1;
  if (intRegisters[0] == 0 || intRegisters[0] > 8) intRegisters[0] = 9;
  const std::uint32_t v = static_cast<std::uint32_t>(intRegisters[0]);
  if (intRegisters[0] >= 3) {
    flagBytes[3] = 0;
    charRegisters[14] = static_cast<std::uint8_t>(v * 16 - 48);
  } else {
    flagBytes[3] = 1;
    charRegisters[14] = static_cast<std::uint8_t>(v * 64 - 64);
  }
}

// Only the first 20 positions can be marked: entries beyond them are dropped.
void QBTxrd2cc::narrowDataList() {
  if (flagBytes[5] == 0) return;
  const std::int32_t count = std::clamp(finalDataCount, 0, kListCapacity);
  int kept = 0;
  for (int p = 1; p <= std::min(count, 20); ++p)
    if (intRegisters[1] <= p && p <= intRegisters[2]) dataList[kept++] = dataList[p - 1];
  finalDataCount = kept;
}

// At most four bytes exist in a 32-bit value; a count of 0 or below stores
// none, but int register 0 still gets the number.
bool QBTxrd2cc::storeDialogNumberBytes() {
  const std::int32_t n = parameterInts[0];
  if (n > 4) {
    show(Bytes(msg::kRecordIndexRefused) + "byte count " + std::to_string(n) + " (at most 4)");
    return false;
  }
  for (int j = 0; j < n; ++j) {
    const std::int32_t reg = parameterInts[2 + j];
    if (!charRegisters.valid(reg)) {
      show(Bytes(msg::kRecordIndexRefused) + "char register " + std::to_string(reg));
      return false;
    }
  }
  std::uint32_t value = static_cast<std::uint32_t>(dialogNumber(dialogText2));
  if (parameterInts[1] == 1) value *= 10000u;
  intRegisters[0] = static_cast<std::int32_t>(value);
  for (int j = 0; j < n; ++j) charRegisters[parameterInts[2 + j]] = static_cast<std::uint8_t>(value >> (8 * j));
  return true;
}

}  // namespace kirimine
