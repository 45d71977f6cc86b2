// Splicing whole pieces into a block: replace and insert slots loaded from
// files, delete ranges, and fixed-width text fields read from and written to
// the block.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

using Buffer = BlockBuffer;

// True when [position, position + length) lies inside [0, limit).
bool rangeInside(std::int64_t position, std::int64_t length, std::int64_t limit) {
  // Checked in 64 bits, so position + length cannot overflow. An empty range right at the limit
  // still counts as inside: position 10, length 0, limit 10 passes.
  return position >= 0 && length >= 0 && position + length <= limit;
}

// Every range message starts with the outside-block text, then names the slot and the range that
// was refused.
Bytes rangeText(const char* what, int slot, std::int64_t position, std::int64_t length) {
  return Bytes(msg::kOutsideBlock) + what + " " + std::to_string(slot) + " at " + std::to_string(position) +
         ", length " + std::to_string(length);
}

// Empty when field n is inside the table and its bytes inside the block, else
// the message that refuses it.
Bytes textFieldFault(const Bank<TextField, kTextFieldCount>& fields, int n, const char* what) {
  if (!fields.valid(n))
    return Bytes(msg::kIndexOutOfRange) + what + " text field = " + std::to_string(n) + " (0 to 29)";
  const TextField& f = fields[n];
  // A length equal to kTextFieldBytes is refused because refreshTextField writes a closing zero at
  // text[length]. A negative length is refused here too, before rangeInside sees it.
  if (f.length < 0 || f.length >= kTextFieldBytes || !rangeInside(f.position, f.length, kBlockBufferSize))
    return rangeText("text field", n, f.position, f.length);
  return {};
}

}  // namespace

// Only the name is stored. Whether the file exists is checked later, when loadEditSlot reads from
// it.
bool QBFio1::rplfl(int index, const Bytes& name) {
  if (!indexInside(index, kSlotCount, "rplfl index")) return false;
  replaceFileNames[index] = name;
  return true;
}

bool QBFio1::insfl(int index, const Bytes& name) {
  if (!indexInside(index, kSlotCount, "insfl index")) return false;
  insertFileNames[index] = name;
  return true;
}

// Returns false only for a bad slot, file index or range. A missing file, an open failure or a
// short read returns true so that the program goes on. The bytes pass through the shared read path
// (open, seek, counted read, close) and land at offset 0 of readBuffer.
bool QBFio1::loadEditSlot(bool replace, int slot, int fileIndex, int offset, int length, int position) {
  const char* command = replace ? "replace slot" : "insert slot";
  if (!indexInside(slot, kSlotCount, command)) return false;
  if (!indexInside(fileIndex, kSlotCount, replace ? "replace file index" : "insert file index")) return false;
  // A slot holds at most one block, and its bytes must fit the block at its
  // position.
  if (offset < 0 || !rangeInside(position, length, kBlockBufferSize)) {
    show(rangeText(command, slot, position, length) + ", file offset " + std::to_string(offset));
    return false;
  }
  // A slot whose bytes cannot be loaded stays wholly as it was: new place
  // and length with old bytes would splice a mixture into every block.
  const Bytes& name = (replace ? replaceFileNames : insertFileNames)[fileIndex];
  if (!fileExists(name)) {
    show(replace ? msg::kReplaceFileNotFound : msg::kInsertFileNotFound);
    return true;  // the program goes on
  }
  // A failed open leaves the slot untouched, and this code shows no message of its own for it.
  if (openWithStatus() != 0) return true;
  seekTo(offset);
  // The block length is set to the slot length, so the counted read asks for exactly the bytes the
  // slot needs.
  setBlockLength(length);
  int count = countedRead();
  close();
  // A negative count shows nothing here. Only a short, non-negative read names the file.
  if (count != length) {
    if (count >= 0) show(Bytes(msg::kSlotFileShort) + name);
    return true;
  }
  // All four fields and the data are written together, and only after a full read.
  EditSlot& s = replace ? replaceSlots[slot] : insertSlots[slot];
  s.fileIndex = fileIndex;
  s.fileOffset = offset;
  s.length = length;
  s.blockPosition = position;
  readBuffer.copyOut(0, static_cast<std::size_t>(length), s.data.data());
  return true;
}

// Checked only against the whole buffer here. deleteFrom checks it again against the block length
// at the moment it is applied.
bool QBFio1::deleteRange(int slot, int position, int length) {
  if (!indexInside(slot, kSlotCount, "delete range")) return false;
  if (!rangeInside(position, length, kBlockBufferSize)) {
    show(rangeText("delete range", slot, position, length));
    return false;
  }
  deleteRanges[slot] = DeleteRange{position, length};
  return true;
}

// Only sets marks. Repeating a call for the same timing and slot changes nothing.
bool QBFio1::editMode(EditTiming timing, int slot) {
  if (!indexInside(timing, kEditTimingCount, "edit timing")) return false;
  if (!indexInside(slot, kSlotCount, "edit mode slot")) return false;
  EditMode& mode = editModes[static_cast<std::size_t>(timing)];
  mode.on = 1;
  mode.slots[static_cast<std::size_t>(slot)] = 1;
  return true;
}

// Because the length goes through indexInside with kTextFieldBytes, it is at most kTextFieldBytes
// - 1.
bool QBFio1::mjt(int field, int position, int length) {
  if (!indexInside(field, kTextFieldCount, "mjt field")) return false;
  // The text keeps one byte for its closing zero.
  if (!indexInside(length, kTextFieldBytes, "mjt length")) return false;
  if (!rangeInside(position, length, kBlockBufferSize)) {
    show(rangeText("text field", field, position, length));
    return false;
  }
  textFields[field].position = position;
  textFields[field].length = length;
  return true;
}

// Replaces run first, then inserts, then deletes, each over slots 0 to 9 in order. One running
// length is carried through, so each insert moves the positions that later deletes see. The loop
// stops at the first fault. The length reached so far is still stored.
void QBFio1::applyEdits(bool before, Buffer& buffer) {
  const EditTiming timings[3] = {before ? kReplaceBefore : kReplaceAfter, before ? kInsertBefore : kInsertAfter,
                                 before ? kDeleteBefore : kDeleteAfter};
  std::int32_t length = writeLength();
  for (int kind = 0; kind < 3 && !runFault; ++kind) {
    const EditMode& mode = editModes[static_cast<std::size_t>(timings[kind])];
    if (mode.on == 0) continue;
    for (int slot = 0; slot < kSlotCount && !runFault; ++slot) {
      if (mode.slots[static_cast<std::size_t>(slot)] == 0) continue;
      if (kind == 0) replaceInto(slot, buffer);
      if (kind == 1) insertInto(slot, buffer, length);
      if (kind == 2) deleteFrom(slot, buffer, length);
    }
  }
  setWriteLength(length);
}

// The range is checked against the whole buffer, not the block length. A replace past the written
// length therefore changes bytes without growing the block.
void QBFio1::replaceInto(int slot, Buffer& buffer) {
  const EditSlot& s = replaceSlots[slot];
  if (!rangeInside(s.blockPosition, s.length, kBlockBufferSize)) {
    faultRun(rangeText("replace slot", slot, s.blockPosition, s.length));
    return;
  }
  std::copy_n(s.data.begin(), s.length, buffer.begin() + s.blockPosition);
}

// Example: block length 100, slot at position 40 with length 8. The 60 bytes from 40 move to 48,
// the slot fills 40 to 47, and the length becomes 108. A position equal to the length appends the
// slot.
void QBFio1::insertInto(int slot, Buffer& buffer, std::int32_t& length) {
  const EditSlot& s = insertSlots[slot];
  // The slot goes inside the block or right behind it, and the grown block
  // must still fit the buffer.
  if (s.blockPosition < 0 || s.blockPosition > length || s.length < 0 ||
      std::int64_t{length} + s.length > kBlockBufferSize) {
    faultRun(rangeText("insert slot", slot, s.blockPosition, s.length) + ", block length " + std::to_string(length));
    return;
  }
  std::uint8_t* at = buffer.data() + s.blockPosition;
  // memmove is used because the source and the destination overlap.
  std::memmove(at + s.length, at, static_cast<std::size_t>(length - s.blockPosition));
  std::copy_n(s.data.begin(), s.length, at);
  length += s.length;
}

// Example: block length 100, delete 5 bytes at 10. The 85 bytes from 15 move down to 10 and the
// length becomes 95. The old bytes past 95 stay in the buffer.
void QBFio1::deleteFrom(int slot, Buffer& buffer, std::int32_t& length) {
  const DeleteRange& r = deleteRanges[slot];
  if (!rangeInside(r.position, r.length, length)) {
    faultRun(rangeText("delete range", slot, r.position, r.length) + ", block length " + std::to_string(length));
    return;
  }
  std::uint8_t* at = buffer.data() + r.position;
  std::memmove(at, at + r.length, static_cast<std::size_t>(length - r.position - r.length));
  length -= r.length;
}

// The "mj" code treats slot as a text field index. The other codes edit both buffers alike. An
// unknown code changes nothing, and the write length is stored back unchanged.
void QBFio1::markerEdit(std::uint8_t code, int slot) {
  if (code == chainCode("mj")) {
    refreshTextField(slot);
    return;
  }
  if (!Bank<EditSlot, kSlotCount>::valid(slot)) {
    faultRun(Bytes(msg::kIndexOutOfRange) + "edit marker slot = " + std::to_string(slot) + " (0 to 9)");
    return;
  }
  // Both buffers hold the same write length bytes of the block.
  std::int32_t readLength = writeLength(), length = writeLength();
  if (code == chainCode("ins")) {
    insertInto(slot, readBuffer, readLength);
    // The second call sees the same slot and the same starting length, so it passes whenever the
    // first did. The guard only keeps a fault from being acted on twice.
    if (!runFault) insertInto(slot, writeBuffer, length);
  } else if (code == chainCode("del")) {
    deleteFrom(slot, readBuffer, readLength);
    if (!runFault) deleteFrom(slot, writeBuffer, length);
  } else if (code == chainCode("rpl")) {
    replaceInto(slot, readBuffer);
    if (!runFault) replaceInto(slot, writeBuffer);
  }
  // Only the length from the write buffer is kept. readLength is dropped.
  setWriteLength(length);
}

// Copies the field's bytes from readBuffer and ends them with a zero, so the text stays current
// with the block just read.
void QBFio1::refreshTextField(int field) {
  if (Bytes fault = textFieldFault(textFields, field, "mj"); !fault.empty()) {
    faultRun(fault);
    return;
  }
  TextField& f = textFields[field];
  readBuffer.copyOut(static_cast<std::size_t>(f.position), static_cast<std::size_t>(f.length),
                     reinterpret_cast<std::uint8_t*>(f.text.data()));
  f.text[static_cast<std::size_t>(f.length)] = '\0';
}

// Zero-fills the field in the write buffer, then copies the register text cut to the field length.
// Example: field length 8 and text "ABC" give A, B, C and five zero bytes.
void QBFio1::rsb(int field, int reg) {
  if (!textRegisters.valid(reg)) {
    faultRun(Bytes(msg::kIndexOutOfRange) + "RSB text register = " + std::to_string(reg) + " (0 to 99)");
    return;
  }
  if (Bytes fault = textFieldFault(textFields, field, "RSB"); !fault.empty()) {
    faultRun(fault);
    return;
  }
  const TextField& f = textFields[field];
  const Bytes& text = textRegisters[reg];
  std::uint8_t* at = writeBuffer.data() + f.position;
  std::fill_n(at, f.length, 0);
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(f.length)), at);
  scan.blockModified = 1;
}

// Copies the field's full length from its text array, as last refreshed or set. This includes any
// zero bytes inside that length.
void QBFio1::mjb(int field) {
  if (Bytes fault = textFieldFault(textFields, field, "MJB"); !fault.empty()) {
    faultRun(fault);
    return;
  }
  const TextField& f = textFields[field];
  std::copy_n(f.text.begin(), f.length, writeBuffer.begin() + f.position);
  scan.blockModified = 1;
}

// Only the three before timings are looked at. The after timings are ignored here.
bool QBFio1::anyBeforeMode() const {
  return editModes[kReplaceBefore].on != 0 || editModes[kInsertBefore].on != 0 || editModes[kDeleteBefore].on != 0;
}

// Also true when any rpl, ins or del command was used, even if no edit mode is on.
bool QBFio1::anyEditMode() const {
  bool any = rplUsed != 0 || insUsed != 0 || delUsed != 0;
  for (const EditMode& mode : editModes) any = any || mode.on != 0;
  return any;
}

}  // namespace kirimine
