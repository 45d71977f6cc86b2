/*
 * Gives the program ten extra open files addressed by slot number. It also changes the size of a
 * named file and recreates one empty. A slot's handle reaches the file directly, past the block
 * file's buffered windows. So each slot step first goes through the buffers: pending bytes are
 * written out before a read or write, and copies are dropped after a write. Size changes flush
 * before the cut and drop afterwards. A failed step shows its message, and the int results are 0
 * for success and 1 for failure.
 */
#include "fileio/qbfio0.h"

#include "platform/messages.h"

namespace kirimine {

int* QBFio0::slotHandle(int slot) {
  // Any slot outside 0..9 gives nullptr; slot 10, for example, makes its caller report failure.
  if (slot < 0 || slot >= kFileSlotCount) return nullptr;
  return &slotHandles_[static_cast<std::size_t>(slot)];
}

void QBFio0::beforeSlotAccess(int slot) {
  // Callers reach this only after slotHandle accepted the slot.
  std::size_t i = static_cast<std::size_t>(slot);
  buffers().release(files(), slotHandles_[i]);
  buffers().flushFile(files(), slotNames_[i]);
  reportWriteFailures();
}

void QBFio0::afterSlotWrite(int slot) {
  buffers().dropFile(files(), slotNames_[static_cast<std::size_t>(slot)]);
  reportWriteFailures();
}

int QBFio0::openSlot(int slot, const Bytes& name) {
  int* h = slotHandle(slot);
  if (h != nullptr) {
    *h = files().openExisting(name);
    // The name is kept even when the open fails, since the windows are flushed and dropped by this
    // name.
    slotNames_[static_cast<std::size_t>(slot)] = name;
  }
  if (h == nullptr || *h < 0) {
    show(msg::kOpenXError);
    return 1;
  }
  return 0;
}

void QBFio0::closeSlot(int slot) {
  if (int* h = slotHandle(slot)) {
    // The buffers let go of the handle before it is closed.
    buffers().release(files(), *h);
    reportWriteFailures();
    files().close(*h);
    *h = -1;
  }
}

int QBFio0::readSlot(int slot, void* dst, int n) {
  int* h = slotHandle(slot);
  if (h != nullptr && n >= 0) beforeSlotAccess(slot);
  // A short read counts as failure. A bad slot or negative count skips the read through the
  // short-circuit.
  if (h == nullptr || n < 0 || files().read(*h, dst, n) != n) {
    show(msg::kReadXError);
    return 1;
  }
  return 0;
}

int QBFio0::writeSlot(int slot, const void* src, int n) {
  int* h = slotHandle(slot);
  if (h != nullptr && n >= 0) beforeSlotAccess(slot);
  // -1 marks a write that never ran. Any bytes that landed, even part of a write, drop the file's
  // windows.
  int put = (h == nullptr || n < 0) ? -1 : files().write(*h, src, n);
  if (put > 0) afterSlotWrite(slot);
  if (put != n || n < 0) {
    show(msg::kWriteXError);
    return 1;
  }
  return 0;
}

void QBFio0::seekSlot(int slot, std::int64_t position) {
  if (int* h = slotHandle(slot)) {
    buffers().release(files(), *h);
    reportWriteFailures();
    files().seek(*h, position, SeekFrom::Start);
  }
}

int QBFio0::changeSizeOfOpenFile(std::int64_t n) {
  if (n < 0) {
    // A negative size is refused without touching the file.
    lastSizeChangeResult_ = -1;
    return lastSizeChangeResult_;
  }
  // The size change must see every byte written so far, and no window may
  // keep bytes that the cut removed.
  if (handle() >= 0) buffers().flushFileOf(files(), handle());
  lastSizeChangeResult_ = files().setSize(handle(), n);
  if (handle() >= 0) buffers().dropFileOf(files(), handle());
  reportWriteFailures();
  return lastSizeChangeResult_;
}

void QBFio0::setSize(const Bytes& name, std::int64_t n) {
  setFileName(name);
  open();
  int result = changeSizeOfOpenFile(n);
  close();
  if (result != 0) show(msg::kFileSizeCannotChange);
}

void QBFio0::setSizeIfDifferent(const Bytes& name, std::int64_t n) {
  setFileName(name);
  open();
  std::int64_t length = fileLength();
  // An unreadable length, or one already equal, leaves the file untouched.
  if (length >= 0 && length != n) {
    if (changeSizeOfOpenFile(n) != 0) show(msg::kFileSizeCannotChange);
  }
  close();
}

void QBFio0::createTruncate(const Bytes& name) {
  // Bytes still pending for the file go out before the cut, as they would
  // have reached the file before it without the windows.
  buffers().flushFile(files(), name);
  int h = files().createTruncate(name);
  buffers().dropFile(files(), name);
  // The file starts anew: old bytes kept from a change cut short are void.
  if (h >= 0) dropUndoJournals(files(), name);
  setHandle(h);
  if (h < 0) {
    reportWriteFailures();
    show(msg::kOpenCreateTruncError);
    return;
  }
  // Only a handle that opened is handed to the buffers.
  buffers().adopt(files(), h, name);
  reportWriteFailures();
}

}  // namespace kirimine
