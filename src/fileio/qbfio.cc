/*
 * Carries the block file's calls on handle_ through buffers_. After each call, any refusal or
 * failed flush that the window counted is shown. A failed or short result becomes a read or write
 * error message. Opening undoes a write that was cut short before the window takes the handle, and
 * closing writes everything out.
 */
#include "fileio/qbfio.h"

#include "platform/messages.h"

namespace kirimine {

QBFio::QBFio() {
  // Both buffers may be lent window bytes, so the window must warn them before those bytes change.
  buffers_.addBorrower(readBuffer);
  buffers_.addBorrower(writeBuffer);
}

QBFio::~QBFio() {
  // Pending bytes mean a handle was used, so the platform is bound.
  if (buffers_.hasPendingWrites()) buffers_.flushAll(files());
}

void QBFio::showWriteFailures() {
  if (buffers_.hasRefusal()) show(buffers_.takeRefusal());
  // Taking the count resets it, so each failed flush shows one "write error" only once.
  for (int n = buffers_.takeWriteFailures(); n > 0; --n) showWriteError();
}

// A change refused (its file could not be copied first, another run is
// changing it, no side file can be made) was told once already, by the
// file's name.
void QBFio::showWriteError() {
  if (!files().changeRefused()) show(msg::kWriteError);
}

void QBFio::reportUndoneWrite(const UndoOutcome& outcome, const Bytes& name) {
  switch (outcome.result) {
    case UndoResult::kNothing:
      break;
    case UndoResult::kUndone:
      show(Bytes(msg::kInterruptedWriteUndone) + name);
      break;
    case UndoResult::kFailed:
      show(Bytes(msg::kInterruptedWriteNotUndone) + name);
      break;
    case UndoResult::kStale:
      // A stale side file is kept under another name, which the message shows.
      show(Bytes(msg::kInterruptedWriteStale) + name + msg::kStaleSideFileKept + outcome.keptAs + ")");
      break;
  }
}

void QBFio::open() { openWithStatus(); }

int QBFio::openWithStatus() {
  handle_ = files().openExisting(fileName_);
  if (handle_ < 0) {
    showOpenError(fileName_);
    return 1;
  }
  // Any write cut short earlier is undone before the window adopts the handle.
  reportUndoneWrite(undoInterruptedWrite(files(), handle_, fileName_), fileName_);
  buffers_.adopt(files(), handle_, fileName_);
  reportWriteFailures();
  return 0;
}

int QBFio::close() {
  int result = buffers_.close(files(), handle_);
  reportWriteFailures();
  // The handle is forgotten even when closing fails.
  handle_ = -1;
  return result;
}

int QBFio::flush() {
  buffers_.flush(files(), handle_);
  // Any flush failure counted since the last report makes this return 1, not only one from this
  // handle.
  if (buffers_.writeFailures() == 0) return 0;
  showWriteFailures();
  return 1;
}

void QBFio::readBlock() {
  int n = buffers_.readInto(files(), handle_, readBuffer, blockLength_);
  reportWriteFailures();
  if (n < 0) show(msg::kReadError);
}

int QBFio::countedReadOutside() {
  int n = buffers_.readInto(files(), handle_, readBuffer, blockLength_);
  reportWriteFailures();
  if (n < 0) {
    show(msg::kReadError);
    // -1 records the failure for lastReadCount.
    lastReadCount_ = -1;
    return -1;
  }
  lastReadCount_ = n;
  return n;
}

void QBFio::writeBlock() {
  int n = buffers_.write(files(), handle_, writeBuffer.data(), writeLength_);
  reportWriteFailures();
  // A write of fewer bytes than asked is shown as a write error.
  if (n != writeLength_) showWriteError();
}

int QBFio::read(void* dst, int n) {
  // A negative length never reaches the window. Like a short read at the end of the file, it is
  // shown as a read error.
  int got = n < 0 ? -1 : buffers_.read(files(), handle_, dst, n);
  reportWriteFailures();
  if (n < 0 || got != n) {
    show(msg::kReadError);
    return 1;
  }
  return 0;
}

int QBFio::write(const void* src, int n) {
  int put = n < 0 ? -1 : buffers_.write(files(), handle_, src, n);
  reportWriteFailures();
  if (n < 0 || put != n) {
    showWriteError();
    return 1;
  }
  return 0;
}

std::int64_t QBFio::fileLength() {
  std::int64_t n = buffers_.length(files(), handle_);
  reportWriteFailures();
  if (n < 0) show(msg::kFileLengthCheckError);
  return n;
}

}  // namespace kirimine
