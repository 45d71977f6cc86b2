// Ten further open files by slot number, and file size changes.
#pragma once

#include <array>
#include <cstdint>

#include "fileio/qbfio.h"

namespace kirimine {

inline constexpr int kFileSlotCount = 10;

class QBFio0 : public virtual QBFio {
 public:
  // A slot outside 0..9 counts as a failed operation with the slot's message.
  int openSlot(int slot, const Bytes& name);
  void closeSlot(int slot);
  int readSlot(int slot, void* dst, int n);
  int writeSlot(int slot, const void* src, int n);
  void seekSlot(int slot, std::int64_t position);

  void setSize(const Bytes& name, std::int64_t n);
  void setSizeIfDifferent(const Bytes& name, std::int64_t n);
  void createTruncate(const Bytes& name);
  int lastSizeChangeResult() const { return lastSizeChangeResult_; }

 private:
  int* slotHandle(int slot);
  int changeSizeOfOpenFile(std::int64_t n);
  // A slot reaches its file past the block file's windows: before it does,
  // the windows of that file are written out (and a window kept on the very
  // same handle is handed back); after it wrote, they are dropped.
  void beforeSlotAccess(int slot);
  void afterSlotWrite(int slot);

  std::array<int, kFileSlotCount> slotHandles_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<Bytes, kFileSlotCount> slotNames_{};
  int lastSizeChangeResult_ = 0;
};

}  // namespace kirimine
