// Address tables and the walks over memory-image files: the regions of the
// memory table, the slots of the slot list, and jumps between them.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "procmem/hex_text.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// A count kept in a table is used only within the table.
int entriesOf(const AddressTable& t) { return std::clamp(t.count, 0, kAddressTableCapacity); }

bool inside(const MemoryInfo& m, std::uint32_t address) {
  return m.length > 0 && address >= m.startAddress &&
         std::uint64_t{address} - m.startAddress < static_cast<std::uint64_t>(m.length);
}

}  // namespace

bool QBFio1::tableInside(int table, const char* what) { return indexInside(table, kAddressTableCount, what); }

bool QBFio1::adclr(int table) {
  if (!tableInside(table, "adclr table")) return false;
  addressTables[table].count = 0;
  return true;
}

void QBFio1::adall() {
  for (AddressTable& t : addressTables.cells) t.count = 0;
}

bool QBFio1::amncp(int table) {
  if (!tableInside(table, "amncp table")) return false;
  const int count = std::clamp(finalPositionCount, 0, kListCapacity);
  for (int i = 0; i < count; ++i) {
    AddressTable& t = addressTables[table];
    if (t.count < 0 || t.count >= kAddressTableCapacity) {
      show(Bytes(msg::kAddressTableFull) + std::to_string(table));
      return false;
    }
    t.addresses[static_cast<std::size_t>(t.count)] = static_cast<std::uint32_t>(positionList[i]);
    t.tags[static_cast<std::size_t>(t.count)] = 0;
    ++t.count;
  }
  return true;
}

bool QBFio1::tnadrt(int table, int reg) {
  if (!tableInside(table, "tnadrt table") || !indexInside(reg, kUnsignedRegisterCount, "tnadrt register"))
    return false;
  AddressTable& t = addressTables[table];
  for (int i = 0; i < entriesOf(t); ++i) t.addresses[static_cast<std::size_t>(i)] -= unsignedRegisters[reg];
  return true;
}

bool QBFio1::mt(int slot) {
  if (!indexInside(slot, kInfoSlotCount, "mt slot")) return false;
  if (infoSlotCount < 0 || infoSlotCount >= kSlotCount) {
    show(Bytes(msg::kInfoSlotListFull) + std::to_string(slot));
    return false;
  }
  infoSlots[infoSlotCount++] = slot;
  return true;
}

void QBFio1::amnnm() {
  const int count = std::clamp(finalPositionCount, 0, kListCapacity);
  for (int i = 0; i < count; ++i)
    positionList[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(positionList[i]) + memoryInfo.startAddress);
}

// One block at each address of the table, taken as an offset of the scan file.
// These are block steps, not a run: the hit count, an open listing and the
// running list counts carry on, and the next run's end settles them. The
// lines listed are written at once all the same, so that none is lost to a
// reset or the end of the session before that run.
bool QBFio1::oacc12(int table) {
  if (!tableInside(table, "oacc12 table")) return false;
  if (!openAt(scan.scanFileName, 0)) return true;  // no block is stepped
  clearRunFaults();
  const AddressTable& t = addressTables[table];
  for (int i = 0; i < entriesOf(t) && !runFault; ++i) {
    scan.stopFlag = 0;
    endOfData = false;
    seekTo(t.addresses[static_cast<std::size_t>(i)]);
    blockStep();
  }
  close();
  flushListing();
  return true;
}

bool QBFio1::maccad(int table, int tag, int length) {
  if (!tableInside(table, "maccad table")) return false;
  if (length < 1 || length > kBlockBufferSize) {
    show(Bytes(msg::kBlockLengthRefused) + "maccad " + std::to_string(length));
    return false;
  }
  setBlockLength(length);
  scan.addressTableIndex = table;
  scan.tagFilter = tag;
  scanType = kAddressTableRun;
  runBlocks(0);
  return true;
}

int QBFio1::macvd(int table, int tag) {
  if (!tableInside(table, "macvd table")) return 1;
  scan.addressTableIndex = table;
  scan.tagFilter = tag;
  scan.abortFlag = 0;  // a table with no entries has nothing to abort
  scanType = kTaggedEntryRun;
  runBlocks(0);
  return scan.abortFlag;
}

bool QBFio1::regionLookup(std::uint32_t address) {
  for (int i = 0; i < std::clamp(regionCount(), 0, kMemoryRegionCount); ++i) {
    selectRegion(i);
    if (inside(memoryInfo, address)) return true;
  }
  show(msg::kAdressTableDataIlligal);
  show(hex8(address) + " " + std::to_string(currentEntryIndex));
  scan.stopFlag = scan.abortFlag = 1;
  return false;
}

bool QBFio1::openAtAddress(std::uint32_t address) {
  scan.scanFileName = memoryInfo.memoryFileName;
  if (scan.recordLengthSetting < 1 || scan.recordLengthSetting > kBlockBufferSize) {
    show(Bytes(msg::kBlockLengthRefused) + "vfinf " + std::to_string(scan.recordLengthSetting));
    return false;
  }
  if (!openAt(scan.scanFileName, std::int64_t{address} - memoryInfo.startAddress)) return false;
  setBlockLength(scan.recordLengthSetting);
  return true;
}

// JA: inside the current region only the position moves; past its end the
// walk goes on in the dump file of the region that holds the address.
void QBFio1::jumpToAddress(std::uint32_t address) {
  if (address < memoryInfo.startAddress) {
    faultRun(Bytes(msg::kJumpBelowRegion) + hex8(address));
    return;
  }
  if (std::uint64_t{address} - memoryInfo.startAddress < static_cast<std::uint64_t>(std::max(memoryInfo.length, 0))) {
    seekTo(std::int64_t{address} - memoryInfo.startAddress);
    return;
  }
  close();
  fileSwitched = true;
  currentAddress = address;
  if (!regionLookup(address)) return;
  if (!openAtAddress(address)) scan.stopFlag = 1;  // nothing is open to read on
}

void QBFio1::stepsUntilStop() {
  const std::int64_t limit = std::max<std::int64_t>(fileLength(), 0) + 1;
  for (std::int64_t steps = 0; scan.stopFlag == 0 && !runFault && !endOfData; ++steps) {
    if (steps >= limit) return faultRun(Bytes(msg::kRunStepLimit) + std::to_string(steps));
    if (handle() < 0) return;  // a failed jump closed the file
    // A tagged walk stays inside its region even when the dump file is longer.
    if (scanType == kTaggedEntryRun && tell() >= memoryInfo.length) return;
    blockStep();
  }
}

// maccad: one block at each table entry that lies in the slot's range and
// carries the tag, slot after slot.
void QBFio1::addressTableRun() {
  const AddressTable& t = addressTables[scan.addressTableIndex];
  for (int k = 0; k < std::clamp(infoSlotCount, 0, kSlotCount) && !runFault; ++k) {
    loadInfoSlot(infoSlots[k]);
    scan.scanFileName = memoryInfo.memoryFileName;
    if (!openAt(scan.scanFileName, 0)) continue;
    scan.stopFlag = 0;
    for (int i = 0; i < entriesOf(t) && !runFault; ++i) {
      currentEntryIndex = i;
      currentAddress = t.addresses[static_cast<std::size_t>(i)];
      currentTag = t.tags[static_cast<std::size_t>(i)];
      if (!inside(memoryInfo, currentAddress) || currentTag != scan.tagFilter) continue;
      endOfData = false;
      seekTo(std::int64_t{currentAddress} - memoryInfo.startAddress);
      blockStep();
    }
    close();
  }
}

// macvd: from each entry with the tag, block steps until the chain stops
// (or the data ends); a failed region lookup ends the whole walk.
void QBFio1::taggedEntryRun() {
  const AddressTable& t = addressTables[scan.addressTableIndex];
  for (int i = 0; i < entriesOf(t) && !runFault; ++i) {
    currentEntryIndex = i;
    currentAddress = t.addresses[static_cast<std::size_t>(i)];
    currentTag = t.tags[static_cast<std::size_t>(i)];
    scan.abortFlag = 0;
    if (currentTag != scan.tagFilter) continue;
    if (regionLookup(currentAddress) && openAtAddress(currentAddress)) {
      scan.stopFlag = 0;
      endOfData = false;
      stepsUntilStop();
      if (handle() >= 0) close();
    }
    if (scan.abortFlag == 1) return;
  }
}

}  // namespace kirimine
