// What a scan collects for later runs: the positions of matching blocks, the
// distinct values of a field, pass counters, and CRC slots over the written
// block.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// A count kept in the store is used only within its list.
int listed(std::int32_t count) { return std::clamp(count, 0, kListCapacity); }

// Wrapping 32-bit arithmetic: list entries and addresses are file offsets
// that a program may move past the 32-bit range on purpose.
std::int32_t wrappingAdd(std::int32_t a, std::uint32_t b) {
  // The add is done unsigned so it wraps: 0x7FFFFFFF + 1 gives INT32_MIN, where a signed add would
  // be undefined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
}

// The table is built most significant bit first with this polynomial. crcOf starts from all ones
// and applies no final inversion.
constexpr std::uint32_t kCrcPolynomial = 0x04C11DB7u;

}  // namespace

// Sets only the position. The value width is kept separately, in scan.dataValueWidth.
void QBFio1::mddls(int position) {
  dataListMode = 1;
  scan.dataValuePosition = position;
}

// Only stores the factors. dataListRun turns each list value into a file position with them.
void QBFio1::dlinf(int multiplier, int offset) {
  scanType = kDataListRun;
  scan.dataListMultiplier = multiplier;
  scan.dataListOffset = offset;
}

void QBFio1::amnad(int n) {
  for (int i = 0; i < listed(finalPositionCount); ++i)
    positionList[i] = wrappingAdd(positionList[i], static_cast<std::uint32_t>(n));
}

// For subtract, the amount is negated in two's complement: 16 becomes 0xFFFFFFF0, and adding that
// takes 16 away.
bool QBFio1::tnamn(int reg, bool subtract) {
  if (!indexInside(reg, kUnsignedRegisterCount, subtract ? "tnamn register" : "tnamnp register")) return false;
  std::uint32_t amount = unsignedRegisters[reg];
  if (subtract) amount = 0u - amount;
  for (int i = 0; i < listed(finalPositionCount); ++i) positionList[i] = wrappingAdd(positionList[i], amount);
  return true;
}

// The scan file is opened once. For each listed position, the value goes into the register and the
// scan runs again from startPosition for blockCount blocks. A failed open returns true without any
// run.
bool QBFio1::oacc11(int reg) {
  if (!indexInside(reg, kUnsignedRegisterCount, "oacc11 register")) return false;
  if (!openAt(scan.scanFileName, scan.startPosition)) return true;  // the run does not start
  for (int i = 0; i < listed(finalPositionCount); ++i) {
    unsignedRegisters[reg] = static_cast<std::uint32_t>(positionList[i]);
    // The stop flag is cleared before each pass, so a stop in one pass does not end the next.
    scan.stopFlag = 0;
    seekTo(scan.startPosition);
    runBlocks(scan.blockCount);
    if (runFault) break;  // its message is shown; the later entries would fail alike
  }
  close();
  return true;
}

void QBFio1::pcclr() {
  for (PassCounter& counter : passCounters.cells) counter = PassCounter{};
}

bool QBFio1::mdcrc(int slot) {
  if (!indexInside(slot, kSlotCount, "mdcrc slot")) return false;
  crcMode = 1;
  crcSlotEnabled[slot] = 1;
  return true;
}

// first may exceed last. The CRC then covers no bytes and stays 0xFFFFFFFF.
bool QBFio1::crct(int slot, int first, int last, int target) {
  if (!indexInside(slot, kSlotCount, "crct slot")) return false;
  if (!indexInside(first, kBlockBufferSize, "crct first position")) return false;
  if (!indexInside(last, kBlockBufferSize, "crct last position")) return false;
  // The four result bytes must fit too.
  if (!indexInside(target, kBlockBufferSize - 3, "crct target position")) return false;
  crcSlots[slot] = CrcSlot{first, last, target};
  return true;
}

// A pending counter adds one and clears its pending mark, so it counts at most once per call.
void QBFio1::countPassCounters() {
  for (PassCounter& counter : passCounters.cells) {
    if (counter.pending != 1) continue;
    counter.count += 1;
    counter.pending = 0;
  }
}

// First come the one-shot slots marked for this block, which are cleared as they are used. Then
// come the slots enabled by mdcrc. A slot in both sets is stored twice.
void QBFio1::computeCrcSlots() {
  auto store = [this](int slot) {
    const CrcSlot& s = crcSlots[slot];
    bool inside = s.first >= 0 && s.last < kBlockBufferSize && s.target >= 0 && s.target <= kBlockBufferSize - 4;
    if (!inside) {
      faultRun(Bytes(msg::kOutsideBlock) + "CRC slot " + std::to_string(slot) + " " + std::to_string(s.first) +
               " to " + std::to_string(s.last) + ", target " + std::to_string(s.target));
      return;
    }
    std::uint32_t crc = crcOf(slot);
    // Stored high byte first: 0x12345678 becomes 12 34 56 78 from target on.
    for (int k = 0; k < 4; ++k) writeBuffer[static_cast<std::size_t>(s.target + k)] = (crc >> (24 - 8 * k)) & 0xFF;
  };
  if (scan.crcThisBlock != 0) {
    scan.crcThisBlock = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      if (scan.crcSlotThisBlock[static_cast<std::size_t>(slot)] == 0) continue;
      scan.crcSlotThisBlock[static_cast<std::size_t>(slot)] = 0;
      store(slot);
    }
  }
  if (crcMode != 0)
    for (int slot = 0; slot < kSlotCount; ++slot)
      if (crcSlotEnabled[slot] != 0) store(slot);
}

// The table is built on the first call only. The range is clamped to the buffer, so bad bounds
// cannot read outside it.
std::uint32_t QBFio1::crcOf(int slot) {
  if (scan.crcTableBuilt == 0) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n << 24;
      for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ kCrcPolynomial : c << 1;
      crcTable[n] = c;
    }
    scan.crcTableBuilt = 1;
  }
  const CrcSlot& s = crcSlots[slot];
  std::uint32_t crc = 0xFFFFFFFFu;
  int first = std::max(s.first, 0), last = std::min(s.last, kBlockBufferSize - 1);
  for (int i = first; i <= last; ++i)
    crc = (crc << 8) ^ crcTable[((crc >> 24) ^ writeBuffer.byte(static_cast<std::size_t>(i))) & 0xFF];
  return crc;
}

// The position is tell() minus the block length, which is the start of the block just read. The
// full message is shown once, and shown again only after an append has succeeded.
void QBFio1::appendBlockPosition() {
  if (runningPositionCount >= kListCapacity) {
    if (!positionListFullShown) show(Bytes(msg::kListFull) + "position list");
    positionListFullShown = true;
    return;
  }
  positionListFullShown = false;
  positionList[std::max(runningPositionCount, 0)] = static_cast<std::int32_t>(tell() - blockLength());
  runningPositionCount = std::max(runningPositionCount, 0) + 1;
}

// The value is read low byte first: bytes 34 12 with width 2 give 0x1234. A value already listed
// returns before the capacity check, so a full list still skips duplicates quietly.
void QBFio1::addDataValue() {
  const int width = scan.dataValueWidth, position = scan.dataValuePosition;
  if (width < 1 || width > 4) {
    faultRun(msg::kDataListExDataError);
    return;
  }
  if (position < 0 || position > kBlockBufferSize - width) {
    faultRun(Bytes(msg::kOutsideBlock) + "data list value at " + std::to_string(position) + ", width " +
             std::to_string(width));
    return;
  }
  std::uint32_t value = 0;
  for (int k = width - 1; k >= 0; --k) value = (value << 8) | readBuffer.byte(static_cast<std::size_t>(position + k));
  const auto begin = dataList.cells.begin(), end = begin + listed(runningDataCount);
  if (std::find(begin, end, static_cast<std::int32_t>(value)) != end) return;
  if (runningDataCount >= kListCapacity) {
    if (!dataListFullShown) show(Bytes(msg::kListFull) + "data list");
    dataListFullShown = true;
    return;
  }
  dataListFullShown = false;
  dataList[std::max(runningDataCount, 0)] = static_cast<std::int32_t>(value);
  runningDataCount = std::max(runningDataCount, 0) + 1;
}

// Each position is value × multiplier + offset in 64 bits. For example, value 3, multiplier 512
// and offset 16 give 1552. The loop stops at the first fault.
void QBFio1::dataListRun() {
  for (int i = 0; i < listed(finalDataCount) && !runFault; ++i) {
    std::int64_t position =
        static_cast<std::int64_t>(dataList[i]) * scan.dataListMultiplier + scan.dataListOffset;
    if (position < 0) {
      // A negative seek would leave the file where it was and process the
      // wrong block.
      faultRun(Bytes(msg::kBeforeFileStart) + "data list entry " + std::to_string(i) + " gives " +
               std::to_string(position));
      return;
    }
    seekTo(position);
    blockStep();
  }
}

}  // namespace kirimine
