// The one block file: every scan, memory image and gate file passes through
// its fixed read and write buffers one block at a time.
#pragma once

#include <array>
#include <cstdint>

#include "fileio/qsys.h"

namespace kirimine {

inline constexpr int kBlockBufferSize = 4100;

class QBFio : public virtual QSys {
 public:
  // The object keeps its own copy of the name (a reference to the caller's
  // text would dangle as soon as the caller's text changes).
  void setFileName(const Bytes& name) { fileName_ = name; }
  const Bytes& fileName() const { return fileName_; }
  // Lengths are clamped to the buffers so that no block passes their end.
  void setBlockLength(int n);
  void setWriteLength(int n);
  int blockLength() const { return blockLength_; }
  int writeLength() const { return writeLength_; }
  int lastReadCount() const { return lastReadCount_; }
  int handle() const { return handle_; }
  void setHandle(int h) { handle_ = h; }

  void open();
  int openWithStatus();
  int close();
  void readBlock();
  int countedRead();
  void writeBlock();
  int read(void* dst, int n);
  int write(const void* src, int n);
  void seekTo(std::int64_t position);
  void seekBy(std::int64_t distance);
  std::int64_t tell();
  std::int64_t fileLength();

  std::array<std::uint8_t, kBlockBufferSize> readBuffer{};
  std::array<std::uint8_t, kBlockBufferSize> writeBuffer{};

 private:
  Bytes fileName_;
  int handle_ = -1;
  int blockLength_ = 0;
  int writeLength_ = 0;
  int lastReadCount_ = 0;
};

}  // namespace kirimine
