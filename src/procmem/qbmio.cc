#include "procmem/qbmio.h"

#include <algorithm>
#include <string>

#include "fileio/replace_whole.h"
#include "platform/messages.h"

namespace kirimine {

void QBMio::setRange(std::uint32_t startAddress, std::int32_t length) {
  memoryInfo.startAddress = startAddress;
  memoryInfo.length = length;
}

int QBMio::buildProcessTable() {
  processTable_.clear();
  std::vector<ProcessEntry> listed;
  if (processes() == nullptr || !processes()->listProcesses(listed)) {
    show(msg::kSnapShotCreateError);
    return 1;
  }
  if (!processes()->lastListClosed()) show(msg::kSnapShotCloseError);
  if (listed.empty()) {
    show(msg::kProcessNotFoundMessage);
    return 1;
  }
  processTable_.reserve(listed.size());
  for (ProcessEntry& p : listed) {
    Bytes name = exeFileNameOf(p.path);
    Bytes image = exeFileNameOf(p.imagePath);
    processTable_.push_back({std::move(p), std::move(name), std::move(image)});
  }
  return 0;
}

int QBMio::findTarget(const Bytes& name) {
  foundValid_ = false;
  const Bytes second = secondLookupName(name);
  for (const Bytes* wanted : {&name, &second}) {
    auto row = std::find_if(processTable_.begin(), processTable_.end(),
                            [&](const Uprctbl& r) { return r.isNamed(*wanted); });
    if (row != processTable_.end()) {
      selectedProcessId = row->process.id;
      foundValid_ = true;
      foundName_ = name;
      found_ = row->process;
      return 0;
    }
  }
  show(msg::kTargetExeNotFound);
  return 1;
}

// The target is looked up by name for every operation. Listing every process
// for each probed page would cost a walk of all processes per page, so a
// process found before by the same name is taken again while it still runs
// the program it was found with; one that has exited, been restarted or
// replaced its program (and with it, maybe, its name) is looked up afresh. The
// first match stays the first: a process started later gets a higher id.
int QBMio::locateTarget() {
  if (foundValid_ && foundName_ == targetExeName_ && processes() != nullptr && processes()->stillRunning(found_)) {
    selectedProcessId = found_.id;
    return 0;
  }
  if (buildProcessTable() != 0) return 1;
  return findTarget(targetExeName_);
}

int QBMio::openTarget() {
  int handle = processes()->openMemory(selectedProcessId);
  if (handle < 0) show(msg::kOpenMemoryError);
  return handle;
}

int QBMio::openTargetForWalk() {
  targetReached_ = false;
  if (locateTarget() != 0) return -1;
  int handle = openTarget();
  targetReached_ = handle >= 0;
  return handle;
}

bool QBMio::releaseTarget(int handle) { return processes()->closeMemory(handle); }

void QBMio::closeTarget(int handle) {
  if (!processes()->closeMemory(handle)) show(msg::kCloseMemoryError);
}

// One read into the front of the transfer buffer. A range that passes 4 GiB
// does not exist in a 32-bit target and fails like any unreadable range.
int QBMio::readInto(int handle, std::uint64_t address, int size) {
  lastReadFailed = 0;
  bool inside = address + static_cast<std::uint64_t>(size) <= kAddressSpaceEnd;
  if (!inside || !processes()->readMemory(handle, static_cast<std::uint32_t>(address), transferBuffer.data(),
                                          static_cast<std::size_t>(size))) {
    if (quietReadErrors != 1) show(msg::kReadMemoryError);
    lastReadFailed = 1;
  }
  return lastReadFailed;
}

// A size the transfer buffer cannot take is refused before the target is
// touched (and says nothing about whether the target is there).
int QBMio::readBlock(std::uint32_t address, int size) {
  targetReached_ = true;
  if (size < 0 || size > kTransferBufferSize) {
    show(size < 0 ? msg::kMemorySizeNegative + std::to_string(size) : Bytes(msg::kMemorySizeIsOverError));
    lastReadFailed = 1;
    return 1;
  }
  targetReached_ = false;
  if (locateTarget() != 0) return 1;
  int handle = openTarget();
  if (handle < 0) return 1;
  targetReached_ = true;
  int result = readInto(handle, address, size);
  closeTarget(handle);
  return result;
}

// Writes the first size bytes of the buffer page by page after a whole chunk
// could not be written; every page is tried. The result is the last page's.
int QBMio::writeChunkPagewise(int handle, std::uint64_t address, int size) {
  int result = 0;
  for (int offset = 0; offset < size; offset += kMemoryPageSize) {
    int n = std::min(kMemoryPageSize, size - offset);
    std::uint64_t at = address + static_cast<std::uint64_t>(offset);
    bool inside = at + static_cast<std::uint64_t>(n) <= kAddressSpaceEnd;
    result = inside && processes()->writeMemory(handle, static_cast<std::uint32_t>(at),
                                                transferBuffer.data() + offset, static_cast<std::size_t>(n))
                 ? 0
                 : 1;
    if (result != 0) show(msg::kWriteMemoryError);
  }
  return result;
}

// The memory file is opened with the file layer's rules and messages, but on
// its own handle, so that a transfer never takes the data file of a scan.
int QBMio::openMemoryFile() {
  memoryFileHandle_ = files().openExisting(memoryInfo.memoryFileName);
  if (memoryFileHandle_ < 0) {
    showOpenError(memoryInfo.memoryFileName);
    return 1;
  }
  return 0;
}

void QBMio::closeMemoryFile() {
  files().close(memoryFileHandle_);
  memoryFileHandle_ = -1;
}

// A chunk that cannot be written whole (one of its pages is not writable) is
// written again page by page.
int QBMio::restoreChunk(int handle, std::uint64_t address, int n) {
  if (files().read(memoryFileHandle_, transferBuffer.data(), n) != n) {
    show(msg::kReadError);
    return 1;
  }
  bool inside = address + static_cast<std::uint64_t>(n) <= kAddressSpaceEnd;
  if (inside && processes()->writeMemory(handle, static_cast<std::uint32_t>(address), transferBuffer.data(),
                                         static_cast<std::size_t>(n)))
    return 0;
  return writeChunkPagewise(handle, address, n);
}

// Chunks of 61440 bytes follow one another from the start address; they are
// counted out as the transfer goes, so a transfer of any length fits. The
// transfer stops at the first chunk that fails.
int QBMio::transfer(bool toFile) {
  if (memoryInfo.length < 0) {
    // A negative range moves nothing, which is no success.
    show(msg::kLengthNegative + ("memory range " + std::to_string(memoryInfo.length)));
    return 1;
  }
  if (locateTarget() != 0) return 1;
  int handle = openTarget();
  if (handle < 0) return 1;
  int result = toFile ? dumpToFile(handle) : restoreFromFile(handle);
  closeTarget(handle);
  return result;
}

int QBMio::restoreFromFile(int handle) {
  removeLeftoverBeside(files(), memoryInfo.memoryFileName);
  int result = openMemoryFile();
  if (result != 0) return result;
  std::uint64_t address = memoryInfo.startAddress;
  for (std::int64_t left = memoryInfo.length; left > 0 && result == 0; left -= kTransferBufferSize) {
    int n = static_cast<int>(std::min<std::int64_t>(left, kTransferBufferSize));
    result = restoreChunk(handle, address, n);
    address += static_cast<std::uint64_t>(n);
  }
  closeMemoryFile();
  return result;
}

// The image is laid over the file's bytes in memory and replaces the file in
// one step (fileio/replace_whole.h), so that a stop leaves the file as it was
// or with the whole image; the chunks read before a failing one are kept, as
// they were when each chunk was written as it came. A file that holds the
// image already is not written, so that no copy is kept of it.
int QBMio::dumpToFile(int handle) {
  const Bytes& name = memoryInfo.memoryFileName;
  removeLeftoverBeside(files(), name);
  Bytes old;
  if (!files().readWholeFile(name, old)) {
    showOpenError(name);
    return 1;
  }
  Bytes image = old;
  int result = 0;
  std::size_t at = 0;
  for (std::int64_t left = memoryInfo.length; left > 0 && result == 0; left -= kTransferBufferSize) {
    const int n = static_cast<int>(std::min<std::int64_t>(left, kTransferBufferSize));
    result = readInto(handle, memoryInfo.startAddress + at, n);
    if (result != 0) break;
    if (image.size() < at + static_cast<std::size_t>(n)) image.resize(at + static_cast<std::size_t>(n));
    std::copy_n(transferBuffer.begin(), n, image.begin() + static_cast<std::ptrdiff_t>(at));
    at += static_cast<std::size_t>(n);
  }
  if (image == old || replaceWhole(files(), name, image)) return result;
  if (!files().changeRefused()) show(msg::kWriteError);
  return 1;
}

int QBMio::memoryToFile() { return transfer(true); }
int QBMio::fileToMemory() { return transfer(false); }

}  // namespace kirimine
