#include "fileio/qbfio.h"

#include <algorithm>

#include "platform/messages.h"

namespace kirimine {

namespace {
int clampToBuffer(int n) { return std::clamp(n, 0, kBlockBufferSize); }
}  // namespace

void QBFio::setBlockLength(int n) { blockLength_ = clampToBuffer(n); }
void QBFio::setWriteLength(int n) { writeLength_ = clampToBuffer(n); }

void QBFio::open() { openWithStatus(); }

int QBFio::openWithStatus() {
  handle_ = files().openExisting(fileName_);
  if (handle_ < 0) {
    show(msg::kOpenError);
    return 1;
  }
  return 0;
}

int QBFio::close() {
  int result = files().close(handle_);
  handle_ = -1;
  return result;
}

void QBFio::readBlock() {
  if (files().read(handle_, readBuffer.data(), blockLength_) < 0) show(msg::kReadError);
}

int QBFio::countedRead() {
  int n = files().read(handle_, readBuffer.data(), blockLength_);
  if (n < 0) {
    show(msg::kReadError);
    lastReadCount_ = -1;
    return -1;
  }
  lastReadCount_ = n;
  return n;
}

void QBFio::writeBlock() {
  if (files().write(handle_, writeBuffer.data(), writeLength_) != writeLength_) show(msg::kWriteError);
}

int QBFio::read(void* dst, int n) {
  if (n < 0 || files().read(handle_, dst, n) != n) {
    show(msg::kReadError);
    return 1;
  }
  return 0;
}

int QBFio::write(const void* src, int n) {
  if (n < 0 || files().write(handle_, src, n) != n) {
    show(msg::kWriteError);
    return 1;
  }
  return 0;
}

void QBFio::seekTo(std::int64_t position) { files().seek(handle_, position, SeekFrom::Start); }
void QBFio::seekBy(std::int64_t distance) { files().seek(handle_, distance, SeekFrom::Current); }
std::int64_t QBFio::tell() { return files().tell(handle_); }

std::int64_t QBFio::fileLength() {
  std::int64_t n = files().length(handle_);
  if (n < 0) show(msg::kFileLengthCheckError);
  return n;
}

}  // namespace kirimine
