// The one block file: every scan, memory image and gate file passes through
// its fixed read and write buffers one block at a time. Its calls go through
// a window of the file kept in memory (fileio/buffered_file.h), so that a
// block costs no system call, and a block read is lent the window's bytes
// rather than copied (fileio/block_buffer.h); close writes everything out.
#pragma once

#include <algorithm>
#include <cstdint>

#include "fileio/block_buffer.h"
#include "fileio/buffered_file.h"
#include "fileio/qsys.h"
#include "fileio/undo_journal.h"

namespace kirimine {

class QBFio : public virtual QSys {
 public:
  QBFio();
  // Whatever a handle left open still holds is written out.
  ~QBFio();
  QBFio(const QBFio&) = delete;
  QBFio& operator=(const QBFio&) = delete;

  // The object keeps its own copy of the name (a reference to the caller's
  // text would dangle as soon as the caller's text changes).
  void setFileName(const Bytes& name) { fileName_ = name; }
  const Bytes& fileName() const { return fileName_; }
  // Lengths are clamped to the buffers so that no block passes their end.
  void setBlockLength(int n) { blockLength_ = std::clamp(n, 0, kBlockBufferSize); }
  void setWriteLength(int n) { writeLength_ = std::clamp(n, 0, kBlockBufferSize); }
  int blockLength() const { return blockLength_; }
  int writeLength() const { return writeLength_; }
  int lastReadCount() const { return lastReadCount_; }
  int handle() const { return handle_; }
  // Each handle keeps its own window; after a switch between two handles
  // that may be on one file, each reads what the other wrote.
  void setHandle(int h) { handle_ = h; }

  void open();
  int openWithStatus();
  int close();
  void readBlock();
  // A block inside the window needs neither the system nor a copy.
  int countedRead() {
    if (!buffers_.lendFromWindow(handle_, readBuffer, blockLength_)) return countedReadOutside();
    reportWriteFailures();
    return lastReadCount_ = blockLength_;
  }
  // The whole blocks that lie ahead in the window, to be looked at in place
  // without a read: the first one's bytes and their count (0 when the window
  // holds none; the next countedRead then fills it).
  const std::uint8_t* blocksAhead(int& count) {
    int bytes = 0;
    const std::uint8_t* at = blockLength_ > 0 ? buffers_.bytesAhead(handle_, bytes) : nullptr;
    count = at == nullptr ? 0 : bytes / blockLength_;
    return at;
  }
  // Takes count (at least 1) of those blocks as as many counted reads would:
  // the position passes them and the last one is lent to the read buffer.
  void passBlocks(int count) {
    if (count > 1) seekBy(std::int64_t{count - 1} * blockLength_);
    countedRead();
  }
  void writeBlock();
  int read(void* dst, int n);
  int write(const void* src, int n);
  // A scan writing a block back seeks and tells for every block: inside the
  // window these cost no call.
  void seekTo(std::int64_t position) {
    buffers_.seek(files(), handle_, position, SeekFrom::Start);
    reportWriteFailures();
  }
  void seekBy(std::int64_t distance) {
    buffers_.seek(files(), handle_, distance, SeekFrom::Current);
    reportWriteFailures();
  }
  std::int64_t tell() {
    const std::int64_t position = buffers_.tell(files(), handle_);
    reportWriteFailures();
    return position;
  }
  std::int64_t fileLength();
  // Writes out what the open file's window holds, for a component that
  // reaches the open file past this object (by its path, or through its own
  // handle): 0, or 1 after "write error". Close does the same.
  int flush();

  BlockBuffer readBuffer;
  BlockBuffer writeBuffer;

 protected:
  // The file slots and size changes reach files past the windows; they keep
  // the windows in step through these.
  BufferedFile& buffers() { return buffers_; }
  // Shows why a change was refused, and "write error" once for every flush
  // that failed.
  void reportWriteFailures() {
    if (buffers_.writeFailures() != 0 || buffers_.hasRefusal()) showWriteFailures();
  }

 private:
  void showWriteFailures();
  int countedReadOutside();
  void showWriteError();
  // Tells the user when opening the file undid a change cut short earlier.
  void reportUndoneWrite(const UndoOutcome& outcome, const Bytes& name);

  BufferedFile buffers_;
  Bytes fileName_;
  int handle_ = -1;
  int blockLength_ = 0;
  int writeLength_ = 0;
  int lastReadCount_ = 0;
};

}  // namespace kirimine
