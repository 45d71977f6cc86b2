// Walking the condition chain over one block: tests compare the block with
// their operands and branch, actions change the block copy or engine state.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// Pads to the given number of uppercase hex digits, so hex(0xA, 2) gives "0A".
Bytes hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// Width 3 gives 0x7; widths of 32 or more give all ones without shifting by 32, which would be
// undefined.
std::uint32_t lowBitsMask(std::int32_t width) {
  if (width <= 0) return 0;
  return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
}

}  // namespace

// The stop flag is left alone: it belongs to the program's own stops (STP,
// QUI, the hit limit), and every run loop checks the fault itself.
void QBFio1::faultRun(const Bytes& message) {
  runFault = true;
  if (!faultShown) show(message);
  faultShown = true;
}

void QBFio1::stopRunByPlayer() {
  // Setting faultShown as well means the run ends without a fault message.
  runFault = faultShown = true;
  scan.stopFlag = 1;
}

bool QBFio1::refusePosition(std::int64_t position) {
  faultRun(Bytes(msg::kPositionOutsideBlock) + std::to_string(position));
  return false;
}

// Bytes are combined from the highest address down, so bytes 78 56 34 12 read as 0x12345678; a
// range outside the block gives 0.
std::uint32_t QBFio1::readLE32(const BlockBuffer& buffer, std::int64_t position) {
  if (!positionInside(position, 4)) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | buffer.byte(static_cast<std::size_t>(position + i));
  return v;
}

void QBFio1::writeByte(std::int64_t position, std::uint8_t value) {
  // Writes go to writeBuffer, not to readBuffer, which GTP, EQU and the other block reads use.
  if (positionInside(position, 1)) writeBuffer[static_cast<std::size_t>(position)] = value;
}

void QBFio1::writeLE32(std::int64_t position, std::uint32_t value) {
  if (!positionInside(position, 4)) return;
  for (int i = 0; i < 4; ++i) writeBuffer[static_cast<std::size_t>(position + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool QBFio1::registerInside(std::int64_t index, int size, const char* bank) {
  if (index >= 0 && index < size) return true;
  faultRun(Bytes(msg::kRegisterOutsideBank) + bank + " " + std::to_string(index));
  return false;
}

// Visits at most as many entries as the chain holds: a walk that would visit
// more is caught in a loop of links, and ends the run.
void QBFio1::walkChain() {
  // The shared store and the block file are reached once, not per entry.
  std::int32_t& cursor = chainCursor;
  const auto& entries = chain.cells;
  const BlockBuffer& block = readBuffer;
  // The walk starts at entry 1, since entry 0 is where unmatched false links point; cursor follows
  // the current entry throughout.
  std::int32_t at = cursor = 1;
  actionRan = 0;
  lastTestResult = 0;
  // In no-read mode every test is true, which test() knows.
  const bool byteTestsRead = noReadMode != 1;
  for (int visited = 0;; ++visited) {
    if (!chain.valid(at)) return faultRun(Bytes(msg::kChainLinkOutside) + std::to_string(at));
    const ChainEntry& e = entries[static_cast<std::size_t>(at)];
    // An empty entry (code 0) ends the walk as a pass.
    if (e.code == 0) {
      lastTestResult = 1;
      return;
    }
    if (visited >= kChainEntryCount) return faultRun(Bytes(msg::kChainLoops) + std::to_string(at));
    std::int32_t next;
    // An action always continues through its true link.
    if (e.code >= kFirstActionCode) {
      action(e);
      actionRan = 1;
      next = e.trueLink;
    } else {
      // Byte tests go to byteTest unless no-read mode is on; everything else goes to test().
      const bool passed = byteTestsRead && isByteTest(e) ? byteTest(block, e) : test(e);
      lastTestResult = passed ? 1 : 0;
      next = passed ? e.trueLink : e.falseLink;
    }
    // A fault stops the walk at once, before the link is followed.
    if (runFault) return;
    at = cursor = next;
    // A zero link ends the walk and leaves chainCursor at 0, which roomForEntry refuses until the
    // chain is reset.
    if (next == 0) return;
  }
}

void QBFio1::fetchOperands(const ChainEntry& e) {
  // Without a descriptor the test compares the single byte at the position with the entry's value.
  if (e.descriptor == 0) {
    operandA = readByte(e.position);
    operandB = e.value;
    return;
  }
  if (!descriptors.valid(e.descriptor)) return faultRun(Bytes(msg::kChainLinkOutside) + "descriptor");
  const OperandDescriptor& d = descriptors[e.descriptor];
  std::uint32_t valueLE = 0;
  // Reverses fillDescriptor's little-endian storage, so valueLE equals the original form value.
  for (int i = 3; i >= 0; --i) valueLE = (valueLE << 8) | d.value[static_cast<std::size_t>(i)];
  switch (d.kind) {
    case 0: {
      std::uint8_t mask = static_cast<std::uint8_t>(d.parameter1);
      operandA = readByte(e.position) & mask;
      operandB = e.value & mask;
      break;
    }
    case 1: {
      // Bits [first, end) counted from the most significant bit of the byte
      // at the position: both sides are read big-endian.
      std::uint32_t a = 0, b = 0;
      if (positionInside(e.position, 4))
        for (int i = 0; i < 4; ++i) a = (a << 8) | readBuffer.byte(static_cast<std::size_t>(e.position + i));
      for (int i = 0; i < 4; ++i) b = (b << 8) | d.value[static_cast<std::size_t>(i)];
      // parameter1 is the first bit and parameter2 the end bit. For bits 4 to 12 the left shift is
      // 4 and the right shift is 24, leaving the 8 bits that follow the top four; bits 0 to 32
      // give shifts of 0, the whole word.
      unsigned left = d.parameter1 % 32u;
      unsigned right = (32u - d.parameter2 + d.parameter1) % 32u;
      operandA = (a << left) >> right;
      operandB = (b << left) >> right;
      break;
    }
    case 2: case 3: case 4: {
      // Kind 2 shifts by 16, kind 3 by 8 and kind 4 by 0, so only the low 2, 3 or 4 bytes of each
      // little-endian value take part in the comparison.
      unsigned shift = 8u * (4u - d.kind);
      operandA = readLE32(readBuffer, e.position) << shift;
      operandB = valueLE << shift;
      break;
    }
    default: faultRun(Bytes(msg::kWidthRefused) + std::to_string(d.kind)); break;
  }
}

bool QBFio1::test(const ChainEntry& e) {
  // Returns before any operand is read, so every test passes in no-read mode.
  if (noReadMode == 1) return true;
  const std::int32_t p = e.position;
  const std::uint8_t v = e.value;
  switch (e.code) {
    case chainCode("EQ"): case chainCode("NE"): case chainCode("LE"):
    case chainCode("GE"): case chainCode("LT"): case chainCode("GT"):
      fetchOperands(e);
      return compareOperands(e.code, operandA, operandB);
    case chainCode("CF"): return registerInside(p, kFlagByteCount, "flag byte") && flagBytes[p] == v;
    case chainCode("REC"): return blockLength() == p;
    case chainCode("PCI"):
      // Passes when pass counter v's count plus one equals int register p.
      return registerInside(v, kPassCounterCount, "pass counter") && registerInside(p, kIntRegisterCount, "%i") &&
             passCounters[v].count + 1 == intRegisters[p];
    // The accumulators are compared as signed 32-bit values.
    case chainCode("ULT"): return static_cast<std::int32_t>(accumulator1) < static_cast<std::int32_t>(accumulator2);
    case chainCode("EQU"):
      return registerInside(v, kUnsignedRegisterCount, "%u") && readLE32(readBuffer, p) == unsignedRegisters[v];
    case chainCode("EQA"):
      return registerInside(v, kAddressRegisterCount, "address register") &&
             readLE32(readBuffer, p) == addressRegisters[v];
    case chainCode("EQC"): return registerInside(v, kCharRegisterCount, "%c") && readByte(p) == charRegisters[v];
    default: return false;  // DMY and the codes without a keyword are never true
  }
}

void QBFio1::action(const ChainEntry& e) {
  const std::int32_t p = e.position;
  const std::uint8_t v = e.value;
  auto modified = [&] { scan.blockModified = 1; };
  switch (e.code) {
    case chainCode("UL"): writeByte(p, v), modified(); break;
    // UP takes the high nibble from the value and keeps the low one: value 0xA5 on byte 0x3C gives
    // 0xAC; LW is the mirror.
    case chainCode("UP"): writeByte(p, static_cast<std::uint8_t>((v & 0xF0) | (readByte(p) & 0x0F))), modified(); break;
    case chainCode("LW"): writeByte(p, static_cast<std::uint8_t>((v & 0x0F) | (readByte(p) & 0xF0))), modified(); break;
    // OF clears the bits set in the value; ON sets them.
    case chainCode("OF"): writeByte(p, static_cast<std::uint8_t>(readByte(p) & ~v)), modified(); break;
    case chainCode("ON"): writeByte(p, static_cast<std::uint8_t>(readByte(p) | v)), modified(); break;
    case chainCode("OB"): {
      // With mask 0xF0, value 0x12 and byte 0x34 the result is 0x14; an invalid descriptor gives
      // mask 0, which rewrites the byte unchanged.
      std::uint8_t mask = descriptors.valid(e.descriptor) ? static_cast<std::uint8_t>(descriptors[e.descriptor].parameter1) : 0;
      writeByte(p, static_cast<std::uint8_t>((mask & v) | (~mask & readByte(p))));
      modified();
      break;
    }
    case chainCode("SF"):
      if (registerInside(p, kFlagByteCount, "flag byte")) flagBytes[p] = v;
      break;
    case chainCode("ls"): scan.listThisBlock = 1; break;
    case chainCode("cr"):
      // Marks both the block as a whole and slot v for CRC.
      if (registerInside(v, kSlotCount, "CRC slot")) scan.crcThisBlock = scan.crcSlotThisBlock[v] = 1;
      break;
    case chainCode("cs"): scan.writeWindowFlag = 1; break;
    case chainCode("ce"): scan.writeWindowFlag = 0; break;
    case chainCode("ins"): case chainCode("del"): case chainCode("rpl"): markerEdit(e.code, v); break;
    case chainCode("mj"):
      if (registerInside(v, kTextFieldCount, "text field")) refreshTextField(v);
      break;
    case chainCode("scm"): sideCopy(e); break;
    case chainCode("PC"):
      if (registerInside(p, kPassCounterCount, "pass counter")) passCounters[p].pending = 1;
      break;
    case chainCode("taldb"): case chainCode("taadb"): case chainCode("tastb"): bitFieldAction(e); break;
    case chainCode("STP"):
      scan.stopFlag = 1;
      // STP also stores the value in flag byte p, when p is in range.
      if (registerInside(p, kFlagByteCount, "flag byte")) flagBytes[p] = v;
      break;
    case chainCode("QUI"): quit(e); break;
    default: registerAction(e); break;
  }
}

// The actions that move values between the block and the registers.
void QBFio1::registerAction(const ChainEntry& e) {
  const std::int32_t p = e.position;
  const std::uint8_t v = e.value;
  auto modified = [&] { scan.blockModified = 1; };
  switch (e.code) {
    case chainCode("RGC"):
      if (registerInside(v, kCharRegisterCount, "%c")) charRegisters[v] = readByte(p);
      break;
    case chainCode("AW"):
      if (registerInside(v, kFlagByteCount, "flag byte")) writeByte(p, flagBytes[v]), modified();
      break;
    case chainCode("AR"):
      if (registerInside(v, kFlagByteCount, "flag byte")) flagBytes[v] = readByte(p);
      break;
    case chainCode("RCW"):
      if (registerInside(v, kCharRegisterCount, "%c")) writeByte(p, charRegisters[v]), modified();
      break;
    case chainCode("RBU"): case chainCode("RCU"): {
      // v selects one of the four bytes of the accumulator, least significant first.
      if (!registerInside(v, 4, "accumulator byte")) break;
      if (e.code == chainCode("RCU") && !registerInside(p, kCharRegisterCount, "%c")) break;
      std::uint32_t& acc = e.code == chainCode("RBU") ? accumulator1 : accumulator2;
      std::uint32_t byte = e.code == chainCode("RBU") ? readByte(p) : charRegisters[p];
      // Writing byte 0 clears the accumulator first, so 0x78 into byte 0 and then 0x56 into byte 1
      // gives 0x5678 whatever it held before.
      if (v == 0) acc = 0;
      acc = (acc & ~(0xFFu << (8 * v))) | (byte << (8 * v));
      break;
    }
    case chainCode("AUU"):
      if (registerInside(p, kUnsignedRegisterCount, "%u") && registerInside(v, kUnsignedRegisterCount, "%u"))
        unsignedRegisters[p] += unsignedRegisters[v];
      break;
    case chainCode("UTB"):
      if (registerInside(v, kUnsignedRegisterCount, "%u")) writeLE32(p, unsignedRegisters[v]), modified();
      break;
    case chainCode("RGU"):
      if (registerInside(v, kUnsignedRegisterCount, "%u")) unsignedRegisters[v] = readLE32(readBuffer, p);
      break;
    case chainCode("MJS"): case chainCode("MSA"):
      if (!registerInside(v, kTextRegisterCount, "text register") || !registerInside(p, kTextFieldCount, "text field"))
        break;
      if (e.code == chainCode("MJS")) textRegisters[v] = textFieldText(p);
      else textRegisters[v] += textFieldText(p);
      break;
    case chainCode("RSB"):
      if (registerInside(p, kTextFieldCount, "text field") && registerInside(v, kTextRegisterCount, "text register"))
        rsb(p, v);
      break;
    case chainCode("UB2"):
      if (registerInside(v, kUnsignedRegisterCount, "%u")) {
        // UB2 writes the low 16 bits little-endian, and UB1 writes the low byte; each byte is
        // checked against the block separately.
        writeByte(p, static_cast<std::uint8_t>(unsignedRegisters[v]));
        writeByte(p + 1, static_cast<std::uint8_t>(unsignedRegisters[v] >> 8));
        modified();
      }
      break;
    case chainCode("UB1"):
      if (registerInside(v, kUnsignedRegisterCount, "%u")) writeByte(p, static_cast<std::uint8_t>(unsignedRegisters[v])), modified();
      break;
    case chainCode("MJB"):
      if (registerInside(v, kTextFieldCount, "text field")) mjb(v);
      break;
    case chainCode("SA"): case chainCode("JA"): case chainCode("GTP"): case chainCode("PTN"):
    case chainCode("ADP"): case chainCode("JAL"): case chainCode("JAG"): case chainCode("ADT"):
    case chainCode("PFL"): case chainCode("PFG"): case chainCode("GAT"): case chainCode("ADN"):
    case chainCode("PFT"): case chainCode("ADU"): case chainCode("ATB"): case chainCode("AUA"):
      addressAction(e);
      break;
    // A non-empty text from recordOperation is a refusal and faults the run.
    case chainCode("BTX"): if (Bytes refusal = recordOperation(e.position); !refusal.empty()) faultRun(refusal); break;
    default: break;  // codes without an action (60, 100, 107 DMY2 ...) only count as an action
  }
}

// Bit fields of a 32-bit little-endian value in the write buffer.
void QBFio1::bitFieldAction(const ChainEntry& e) {
  const std::int32_t p = e.position;
  // The value gives the bit offset modulo 32; taldb reads the width from the descriptor field,
  // where editLastAction's Width edit put it.
  const unsigned shift = e.value % 32u;
  if (e.code == chainCode("taldb")) {
    bitWidth = e.descriptor;
    // With word 0x00000F30, shift 4 and width 8, the accumulator becomes 0xF3.
    bitAccumulator = (readLE32(writeBuffer, p) >> shift) & lowBitsMask(bitWidth);
  } else if (e.code == chainCode("taadb")) {
    // The sum wraps within the width: 0xE plus 3 at width 4 gives 0x1.
    bitAccumulator = (bitAccumulator + e.value) & lowBitsMask(bitWidth);
  } else {
    std::uint32_t x = readLE32(writeBuffer, p);
    std::uint32_t mask = lowBitsMask(bitWidth) << shift;
    // Only the bits of the field are replaced; the rest of the word keeps the write buffer's
    // value.
    writeLE32(p, (bitAccumulator << shift) | (x & ~mask));
  }
}

void QBFio1::sideCopy(const ChainEntry& e) {
  if (!descriptors.valid(e.descriptor)) return;
  const OperandDescriptor& d = descriptors[e.descriptor];
  int count = d.kind;
  // The count comes from kind and the file offset from parameter1, as sideCopyEntry stored them; a
  // descriptor or range that fails the checks copies nothing.
  if (count > kSideTransferBytes || !positionInside(e.position, count)) return;
  readBuffer.copyOut(static_cast<std::size_t>(e.position), static_cast<std::size_t>(count), sideTransfer.data());
  if (openSlot(1, scan.sideFileName) != 0) {
    sideFileError = 1;
    return;
  }
  sideFileError = 0;
  seekSlot(1, d.parameter1);
  writeSlot(1, sideTransfer.data(), count);
  closeSlot(1);
}

void QBFio1::quit(const ChainEntry& e) {
  // A value of 0 also stops and aborts the scan; the slot's message is shown either way when the
  // slot index is in range.
  if (e.value == 0) scan.stopFlag = scan.abortFlag = 1;
  if (!registerInside(e.position, kSlotCount, "message slot")) return;
  const MessageSlot& slot = messageSlots[e.position];
  // Appends the byte at the slot's offset as two hex digits and the current address as eight.
  show(slot.text + hex(readByte(slot.offset), 2) + " " + hex(currentAddress, 8));
}

}  // namespace kirimine
