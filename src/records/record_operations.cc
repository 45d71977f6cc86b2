// The record operations of the BTX action: the gap rules and the name row copy.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "records/qbtxrd2cu.h"

namespace kirimine {

Bytes QBTxrd2cu::recordOperation(int type) {
  switch (type) {
    case 0: gapRule(true); return {};
    case 1: gapRule(false); return {};
    case 21: return copyNameRow();
    default: return {};
  }
}

// a is the value in char registers 46/47, b the one in 43/44. The wide rule
// pulls a up to b - 20 when the gap is 40 or more, the narrow rule when it is
// below 20.
void QBTxrd2cu::gapRule(bool wideGap) {
  int a = charRegisters[46] + 256 * charRegisters[47];
  const int b = charRegisters[43] + 256 * charRegisters[44];
  const int d = b - a;
  if (wideGap ? d >= 40 : d < 20) a = b - 20;
  charRegisters[46] = static_cast<std::uint8_t>(a);
  charRegisters[47] = static_cast<std::uint8_t>(a >> 8);
}

// The row is chosen by how many blocks a pass counter has counted, so that
// successive records of a run get successive names.
Bytes QBTxrd2cu::copyNameRow() {
  const std::int32_t counter = parameterInts[0];
  if (!passCounters.valid(counter)) return Bytes(msg::kRecordIndexRefused) + "pass counter " + std::to_string(counter);
  const std::int32_t row = passCounters[counter].count;
  if (row < 0 || row >= rowCount) return {};
  const std::int64_t offset = parameterInts[1];
  const std::int64_t length = parameterInts[2];
  if (offset < 0 || length < 0 || length > kNameRowBytes || offset + length > kBlockBufferSize)
    return Bytes(msg::kNameRowCopyRefused) + "offset " + std::to_string(offset) + " length " + std::to_string(length);
  std::copy_n(nameRows[row].begin(), length, writeBuffer.begin() + offset);
  scan.blockModified = 1;
  return {};
}

}  // namespace kirimine
