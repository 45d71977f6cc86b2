// The chain actions on address registers, the position list and the address
// tables.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// Pads to eight uppercase hex digits, so 0x1A2B becomes "00001A2B"; the 16-byte buffer holds those
// digits and the terminator.
Bytes hex8(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

// Each case checks its register or table index with registerInside before touching state; an index
// outside its bank faults the run and the case changes nothing. Whether the position or the value
// is the index depends on the code: SA, JAL, JAG and JA index by position, most others by value.
void QBFio1::addressAction(const ChainEntry& e) {
  const std::int32_t p = e.position;
  const std::uint8_t v = e.value;
  switch (e.code) {
    case chainCode("SA"):  // the start offset of this block
      if (registerInside(p, kAddressRegisterCount, "address register"))
        addressRegisters[p] = static_cast<std::uint32_t>(tell() - blockLength());
      break;
    case chainCode("GTP"):
      // Loads the little-endian 32-bit word at position p of the read buffer; readLE32 gives 0
      // when p..p+3 falls outside the block.
      if (registerInside(v, kAddressRegisterCount, "address register")) addressRegisters[v] = readLE32(readBuffer, p);
      break;
    case chainCode("ADP"):
      // The position acts as a signed offset: the cast wraps modulo 2^32, so a negative position
      // subtracts.
      if (registerInside(v, kAddressRegisterCount, "address register")) addressRegisters[v] += static_cast<std::uint32_t>(p);
      break;
    case chainCode("JAL"): case chainCode("JAG"):
      // Only JAG searches upward; JAL takes the nearest list entry at or below the register's
      // address.
      if (registerInside(p, kAddressRegisterCount, "address register")) jumpInPositionList(addressRegisters[p], e.code == chainCode("JAG"));
      break;
    case chainCode("ADT"):
      if (registerInside(p, kAddressTableCount, "address table") && registerInside(v, kAddressRegisterCount, "address register"))
        appendAddress(p, addressRegisters[v]);
      break;
    case chainCode("PFL"): case chainCode("PFG"):
      if (registerInside(p, kAddressTableCount, "address table") && registerInside(v, kAddressRegisterCount, "address register"))
        tagNearest(p, addressRegisters[v], e.code == chainCode("PFG"));
      break;
    case chainCode("GAT"):
      if (registerInside(v, kAddressRegisterCount, "address register")) addressRegisters[v] = currentAddress;
      break;
    case chainCode("PFT"): {
      // The table is chosen relative to scan.addressTableIndex, and the tagged entry is
      // currentEntryIndex, which must also fit the table's capacity.
      std::int32_t table = v + scan.addressTableIndex;
      if (registerInside(table, kAddressTableCount, "address table") &&
          registerInside(currentEntryIndex, kAddressTableCapacity, "address table entry"))
        addressTables[table].tags[static_cast<std::size_t>(currentEntryIndex)] = p;
      break;
    }
    case chainCode("ADU"):
      if (registerInside(p, kAddressRegisterCount, "address register") && registerInside(v, kUnsignedRegisterCount, "%u"))
        unsignedRegisters[v] = addressRegisters[p];
      break;
    case chainCode("ATB"):
      if (registerInside(v, kAddressRegisterCount, "address register")) {
        // The block is marked modified even when writeLE32 skips an out-of-range position.
        writeLE32(p, addressRegisters[v]);
        scan.blockModified = 1;
      }
      break;
    case chainCode("AUA"):
      if (registerInside(v, kAddressRegisterCount, "address register") && registerInside(p, kUnsignedRegisterCount, "%u"))
        addressRegisters[v] += unsignedRegisters[p];
      break;
    case chainCode("JA"):
      if (registerInside(p, kAddressRegisterCount, "address register")) jumpToAddress(addressRegisters[p]);
      break;
    case chainCode("PTN"):  // target address to file offset
      // PTN and ADN are inverses; both wrap modulo 2^32, so subtracting a start address above the
      // register's value leaves a large unsigned result.
      if (registerInside(v, kAddressRegisterCount, "address register")) addressRegisters[v] -= memoryInfo.startAddress;
      break;
    case chainCode("ADN"):  // file offset to target address
      if (registerInside(v, kAddressRegisterCount, "address register")) addressRegisters[v] += memoryInfo.startAddress;
      break;
    default: break;
  }
}

// JAL (downward) and JAG (upward): the nearest position list entry at or
// below / at or above the address.
void QBFio1::jumpInPositionList(std::uint32_t address, bool upward) {
  // The list is scanned from its end downward or from its start upward, and the first match wins,
  // so this is the nearest entry when the list is in ascending order.
  const std::int32_t count = std::min(finalPositionCount, kListCapacity);
  for (std::int32_t k = 0; k < count; ++k) {
    std::int32_t i = upward ? k : count - 1 - k;
    std::uint32_t entry = static_cast<std::uint32_t>(positionList[i]);
    if (upward ? entry >= address : address >= entry) {
      seekTo(entry);
      return;
    }
  }
  // When no entry matches there is no seek, and the message is shown only if no address message
  // was shown before.
  showAddressMessageOnce(Bytes(msg::kIlligalAdress) + hex8(address));
}

// A count that is negative or at capacity faults the run and appends nothing; a new entry always
// starts with tag 0.
bool QBFio1::appendAddress(int table, std::uint32_t address) {
  AddressTable& t = addressTables[table];
  if (t.count < 0 || t.count >= kAddressTableCapacity) {
    faultRun(Bytes(msg::kAddressTableFull) + std::to_string(table));
    return false;
  }
  t.addresses[static_cast<std::size_t>(t.count)] = address;
  t.tags[static_cast<std::size_t>(t.count)] = 0;
  ++t.count;
  return true;
}

// PFL sets the tag of the nearest entry at or below the address to 1; PFG
// adds 1 to the tag of the nearest entry at or above it.
void QBFio1::tagNearest(int table, std::uint32_t address, bool upward) {
  AddressTable& t = addressTables[table];
  // Clamping keeps a negative or oversized count from indexing past the table.
  const std::int32_t count = std::clamp(t.count, 0, kAddressTableCapacity);
  for (std::int32_t k = 0; k < count; ++k) {
    auto i = static_cast<std::size_t>(upward ? k : count - 1 - k);
    if (upward ? t.addresses[i] >= address : address >= t.addresses[i]) {
      // Repeated PFG hits on one entry count up, while PFL only marks the entry.
      if (upward) ++t.tags[i];
      else t.tags[i] = 1;
      return;
    }
  }
  showAddressMessageOnce(Bytes(upward ? msg::kIlligalAdress2 : msg::kIlligalAdress1) + hex8(address));
}

void QBFio1::showAddressMessageOnce(const Bytes& message) {
  // The flag stays set afterwards, so every later address message is dropped.
  if (!addressMessageShown) show(message);
  addressMessageShown = true;
}

}  // namespace kirimine
