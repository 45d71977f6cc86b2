// The commands on the single range of MemoryInfo, the saved slots and the
// flag slots.
#include <limits>
#include <string>

#include "platform/messages.h"
#include "procmem/hex_text.h"
#include "procmem/qbmio1.h"

namespace kirimine {
bool QBMio1::indexInside(std::int64_t index, int size, const char* what) {
  if (index >= 0 && index < size) return true;
  show(Bytes(msg::kIndexOutOfRange) + what + " = " + std::to_string(index) + " (0 to " + std::to_string(size - 1) +
       ")");
  return false;
}

int QBMio1::selectRegion(int index) {
  if (!indexInside(index, kMemoryRegionCount, "region")) return 1;
  const UBMRGT& r = regions_[static_cast<std::size_t>(index)];
  memoryInfo = {r.dumpFileName, r.start, r.length};
  return 0;
}

int QBMio1::loadInfoSlot(int slot) {
  if (!indexInside(slot, kInfoSlotCount, "slot")) return 1;
  memoryInfo = infoSlots_[static_cast<std::size_t>(slot)];
  return 0;
}

int QBMio1::svmif(int slot) {
  if (!indexInside(slot, kInfoSlotCount, "slot")) return 1;
  infoSlots_[static_cast<std::size_t>(slot)] = memoryInfo;
  return 0;
}

int QBMio1::ftml(int slot) {
  if (loadInfoSlot(slot) != 0) return 1;
  return fileToMemory();
}

// A type without a byte count reads nothing and counts as unreadable.
bool QBMio1::checkIsAllowed(int type) {
  if (type >= 1 && type <= 3) return true;
  show(msg::kCheckTypeError + std::to_string(type));
  lastReadFailed = 1;
  return false;
}

int QBMio1::checkRange(int type) {
  if (!checkIsAllowed(type)) return 1;
  return readBlock(memoryInfo.startAddress, type == 1 ? 1 : memoryInfo.length);
}

int QBMio1::shiftRange(int type, std::uint32_t step) {
  const std::int64_t d = static_cast<std::int32_t>(step);
  std::int64_t start = memoryInfo.startAddress;
  std::int64_t length = memoryInfo.length;
  if (type == 1 || type == 3) start += d;
  if (type == 2 || type == 3) length -= d;
  if (start < 0 || start >= static_cast<std::int64_t>(kAddressSpaceEnd) ||
      length < std::numeric_limits<std::int32_t>::min() || length > std::numeric_limits<std::int32_t>::max()) {
    show(msg::kPastFourGiB + ("0x" + hex8(memoryInfo.startAddress)) + " + 0x" + hex8(step));
    return 1;
  }
  setRange(static_cast<std::uint32_t>(start), static_cast<std::int32_t>(length));
  return 0;
}

void QBMio1::mkgo(int type, std::uint32_t step) {
  if (checkRange(type) == 1 && lastBlockReachedTarget() && shiftRange(type, step) == 0) checkRange(type);
}

// Checks, and shifts until the range is readable or short enough. A step of 0
// or a type that moves nothing never gets anywhere, a move out of the 32-bit
// space is refused, and at most as many steps are taken as the address space
// has pages, so the loop always ends.
void QBMio1::mkgl(int type, std::uint32_t step, int limit) {
  int r = checkRange(type);
  for (int steps = 0; r == 1 && lastBlockReachedTarget() && type >= 1 && type <= 3; ++steps) {
    if (memoryInfo.length <= limit) return;
    if (step == 0 || steps == kTargetPageCount) {
      show(msg::kStepLimit + std::to_string(steps));
      return;
    }
    if (shiftRange(type, step) != 0) return;
    r = checkRange(type);
  }
}

int QBMio1::mm(int v, const Bytes& message) {
  int r = memoryToFile();
  if (r == v) show(message);
  return r;
}

int QBMio1::ngmrt(const Bytes& message) {
  if (lastReadFailed != 1) return 0;
  show(message);
  return 1;
}

int QBMio1::ngstf(int slot, int value) {
  if (!indexInside(slot, kFlagSlotCount, "flag slot")) return 1;
  if (lastReadFailed == 1) flagSlots[static_cast<std::size_t>(slot)] = value;
  return 0;
}

int QBMio1::ngrtf(int slot, int value) {
  if (!indexInside(slot, kFlagSlotCount, "flag slot")) return 1;
  return flagSlots[static_cast<std::size_t>(slot)] == value ? 1 : 0;
}

}  // namespace kirimine
