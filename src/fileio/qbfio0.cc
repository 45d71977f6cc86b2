#include "fileio/qbfio0.h"

#include "platform/messages.h"

namespace kirimine {

int* QBFio0::slotHandle(int slot) {
  if (slot < 0 || slot >= kFileSlotCount) return nullptr;
  return &slotHandles_[static_cast<std::size_t>(slot)];
}

int QBFio0::openSlot(int slot, const Bytes& name) {
  int* h = slotHandle(slot);
  if (h != nullptr) *h = files().openExisting(name);
  if (h == nullptr || *h < 0) {
    show(msg::kOpenXError);
    return 1;
  }
  return 0;
}

void QBFio0::closeSlot(int slot) {
  if (int* h = slotHandle(slot)) {
    files().close(*h);
    *h = -1;
  }
}

int QBFio0::readSlot(int slot, void* dst, int n) {
  int* h = slotHandle(slot);
  if (h == nullptr || n < 0 || files().read(*h, dst, n) != n) {
    show(msg::kReadXError);
    return 1;
  }
  return 0;
}

int QBFio0::writeSlot(int slot, const void* src, int n) {
  int* h = slotHandle(slot);
  if (h == nullptr || n < 0 || files().write(*h, src, n) != n) {
    show(msg::kWriteXError);
    return 1;
  }
  return 0;
}

void QBFio0::seekSlot(int slot, std::int64_t position) {
  if (int* h = slotHandle(slot)) files().seek(*h, position, SeekFrom::Start);
}

int QBFio0::changeSizeOfOpenFile(std::int64_t n) {
  lastSizeChangeResult_ = (n < 0) ? -1 : files().setSize(handle(), n);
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
  if (length >= 0 && length != n) {
    if (changeSizeOfOpenFile(n) != 0) show(msg::kFileSizeCannotChange);
  }
  close();
}

void QBFio0::createTruncate(const Bytes& name) {
  int h = files().createTruncate(name);
  setHandle(h);
  if (h < 0) show(msg::kOpenCreateTruncError);
}

}  // namespace kirimine
