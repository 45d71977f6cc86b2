// Streams that are not equal blocks from a fixed start: packets behind a sync
// byte, records whose header gives their length, and records whose trailer
// gives the length of the next one (with the hit search over the regions).
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// Packets that must carry the sync byte before a position counts as synced.
constexpr int kSyncRepeats = 5;

bool holds(const MemoryInfo& m, std::uint32_t address) {
  return m.length > 0 && address >= m.startAddress &&
         std::uint64_t{address} - m.startAddress < static_cast<std::uint64_t>(m.length);
}

std::int32_t toInt32(std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX)); }

}  // namespace

bool QBFio1::mpinf(const Bytes& dataFile, int length, std::uint8_t syncByte) {
  if (length < 1 || length > kBlockBufferSize) {
    show(Bytes(msg::kBlockLengthRefused) + "mpinf " + std::to_string(length));
    return false;
  }
  setFileName(dataFile);
  setBlockLength(length);
  setWriteLength(length);
  scan.readBlockLength = scan.readWriteLength = length;
  fullReset();
  scanType = kSyncStreamRun;
  scan.syncByte = syncByte;
  return true;
}

bool QBFio1::mpinf2(const Bytes& dataFile, const Bytes& outputFile, int length, std::uint8_t syncByte) {
  Bytes kept = fileName();
  if (!mpinf(dataFile, length, syncByte)) return false;
  setFileName(kept);  // the two-file form names the read and write files only
  scan.readFileName = dataFile;
  scan.writeFileName = outputFile;
  separateOutputMode = 1;
  return true;
}

void QBFio1::vfinf(int start, int length) {
  scan.rangeStart = start;
  scan.recordLengthSetting = length;
}

void QBFio1::vfrec(int position, int shift, int width, int multiplier) {
  scan.lengthFieldPosition = position;
  scan.lengthFieldShift = shift;
  scan.lengthFieldWidth = width;
  scan.lengthMultiplier = multiplier;
}

bool QBFio1::vfec(int position, std::uint8_t value, int length) {
  if (!indexInside(position, kBlockBufferSize, "vfec position")) return false;
  if (length < 1) {
    show(Bytes(msg::kRecordStepRefused) + "vfec " + std::to_string(length));
    return false;
  }
  if (scan.endCodeCount < 0 || scan.endCodeCount >= kSlotCount) {
    show(Bytes(msg::kEndCodesFull) + std::to_string(position));
    return false;
  }
  endCodes[scan.endCodeCount++] = EndCode{position, value, length};
  return true;
}

void QBFio1::vfr(int start, int end) {
  scan.rangeOverrideFlag = 1;
  scan.overrideStart = start;
  scan.overrideEnd = end;
}

// ---- Sync streams ----

// Finds the first position where the sync byte opens five packets in a row
// within the first three buffers of the stream, then runs packet by packet.
bool QBFio1::syncStreamRun() {
  const int packet = blockLength();
  scan.readBlockLength = packet;
  if (separateOutputMode == 1) setHandle(scan.readHandle);
  setBlockLength(kBlockBufferSize);
  seekTo(0);
  // Only bytes that were read take part: a short stream leaves the rest of
  // the window out of the search.
  int filled = 0;
  for (int k = 0; k < 3; ++k) {
    int n = countedRead();
    if (n <= 0) break;
    readBuffer.copyOut(0, static_cast<std::size_t>(n), syncWindow.data() + filled);
    filled += n;
    if (n < kBlockBufferSize) break;
  }
  setBlockLength(packet);
  const std::int64_t span = std::int64_t{packet} * (kSyncRepeats - 1);
  for (std::int64_t s = 0; s + span < filled; ++s) {
    bool synced = true;
    for (int k = 0; k < kSyncRepeats && synced; ++k)
      synced = syncWindow[static_cast<std::size_t>(s + std::int64_t{k} * packet)] == scan.syncByte;
    if (!synced) continue;
    seekTo(s);
    scan.stopFlag = 0;
    stepsUntilStop();
    return true;
  }
  show(msg::kMpeg2SyncroError);
  return false;
}

// ---- Record lengths ----

bool QBFio1::recordLengthUsable(std::int64_t length) {
  if (length >= 1 && length <= kBlockBufferSize) return true;
  faultRun(Bytes(msg::kRecordLengthRefused) + std::to_string(length));
  return false;
}

// Bits [shift, shift + width) of the little-endian word, times the multiplier.
std::int64_t QBFio1::lengthFieldAt(std::int64_t position) {
  if (!positionInside(position, 4)) return -1;
  std::uint64_t x = readLE32(readBuffer, position);
  const std::int64_t top = std::int64_t{scan.lengthFieldShift} + scan.lengthFieldWidth;
  if (top >= 0 && top < 32) x &= (std::uint64_t{1} << top) - 1;
  const std::int32_t shift = scan.lengthFieldShift;
  x = (shift >= 0 && shift < 32) ? x >> shift : 0;
  return static_cast<std::int64_t>(x) * scan.lengthMultiplier;
}

// ---- Header-length records ----

void QBFio1::oaccv() {
  scanType = kRecordStreamRun;
  scan.currentRecordLength = scan.recordLengthSetting;
  scan.rangeEnd = scan.endLimit = toInt32(std::int64_t{scan.rangeStart} + memoryInfo.length);
  if (scan.rangeOverrideFlag == 1) {
    if (scan.overrideStart > 0) scan.rangeStart = scan.overrideStart;
    if (scan.overrideEnd > 0) scan.rangeEnd = scan.overrideEnd;
  }
  if (!openAt(scan.scanFileName, scan.rangeStart)) return;
  runBlocks(0);
  close();
}

void QBFio1::maccv() {
  for (int k = 0; k < std::clamp(infoSlotCount, 0, kSlotCount); ++k) {
    loadInfoSlot(infoSlots[k]);
    scan.scanFileName = memoryInfo.memoryFileName;
    oaccv();
  }
}

void QBFio1::recordStreamRun() {
  scan.stopFlag = 0;
  stepsUntilStop();
}

// Probes at the file position, skips fillers (a length of 0, or an end code
// byte) and reads the record whose header gives its length.
bool QBFio1::recordRead() {
  if (scan.stopFlag != 0) return false;
  std::int64_t start = 0;
  for (;;) {
    if (!recordLengthUsable(scan.currentRecordLength)) return false;
    setBlockLength(scan.currentRecordLength);
    start = tell();
    if (start >= scan.endLimit) break;
    int probe = countedRead();
    if (probe <= 0) break;  // the end of the file
    if (probe < blockLength()) scan.currentRecordLength = probe;
    seekTo(start);
    std::int64_t length = lengthFieldAt(scan.lengthFieldPosition);
    if (length < 0) return false;
    if (length == 0) {
      if (scan.lengthMultiplier < 1) {
        faultRun(Bytes(msg::kRecordStepRefused) + "vfrec " + std::to_string(scan.lengthMultiplier));
        return false;
      }
      seekBy(scan.lengthMultiplier);
      continue;
    }
    const EndCode* skip = nullptr;
    for (int c = 0; c < std::clamp(scan.endCodeCount, 0, kSlotCount) && skip == nullptr; ++c)
      if (readByte(endCodes[c].position) == endCodes[c].value) skip = &endCodes[c];
    if (runFault) return false;
    if (skip != nullptr) {
      seekBy(std::max(skip->length, 1));
      continue;
    }
    if (!recordLengthUsable(length)) return false;
    setBlockLength(static_cast<int>(length));
    scan.foundRecordStart = toInt32(start);
    if (countedRead() != blockLength()) break;
    scan.foundRecordEnd = toInt32(tell());
    return true;
  }
  scan.stopFlag = 1;
  endOfData = true;
  return false;
}

// ---- Trailer-length records ----

bool QBFio1::trailerRecordRead() {
  // The walk ends at the limit before it looks at a length it will not use.
  if (tell() >= scan.endLimit) {
    scan.stopFlag = 1;
    return false;
  }
  if (!recordLengthUsable(scan.currentRecordLength)) return false;
  setBlockLength(scan.currentRecordLength);
  scan.foundRecordStart = toInt32(tell());
  if (countedRead() < blockLength()) {
    scan.stopFlag = 1;
    endOfData = true;
    return false;
  }
  scan.foundRecordEnd = toInt32(tell());
  if (scan.foundRecordEnd >= scan.endLimit) {
    scan.stopFlag = 1;
    return false;
  }
  for (int c = 0; c < std::clamp(scan.endCodeCount, 0, kSlotCount); ++c) {
    const EndCode& code = endCodes[c];
    if (readByte(std::int64_t{blockLength()} - code.position) != code.value) continue;
    if (runFault) return false;
    scan.currentRecordLength = code.length;
    return true;
  }
  if (runFault) return false;
  std::int64_t next = lengthFieldAt(std::int64_t{blockLength()} - scan.lengthFieldPosition);
  if (next < 0) return false;
  scan.currentRecordLength = toInt32(next == 0 ? scan.lengthMultiplier : next);
  return true;
}

void QBFio1::oaccvf() {
  scanType = kHitSearchRun;
  if (scan.restartFlag == 1) {
    scan.restartFlag = 0;
    scan.wrapFlag = 0;
  } else {
    scan.wrapFlag = 1;
  }
  runBlocks(0);
}

void QBFio1::hitSearchRun() {
  const int regions = std::clamp(regionCount(), 0, kMemoryRegionCount);
  if (regions == 0) {
    show(Bytes(msg::kNoRegions) + "oaccvf");
    return;
  }
  selectRegion(0);
  scan.firstRegionStartAddress = memoryInfo.startAddress;
  selectRegion(regions - 1);
  scan.lastRegionEndAddress = memoryInfo.startAddress + static_cast<std::uint32_t>(memoryInfo.length) - 1;
  if (scan.wrapFlag == 0) {
    hitSearch(scan.firstRegionStartAddress, scan.lastRegionEndAddress, false);
  } else if (!hitSearch(scan.foundAddressEnd, scan.lastRegionEndAddress, true) && !runFault) {
    hitSearch(scan.firstRegionStartAddress, scan.foundAddressStart, false);
  }
}

// Region by region over the addresses from..to, up to the first record whose
// chain matched. A resumed search goes on with the length the last hit's
// trailer gave; any other starts with the record length setting.
bool QBFio1::hitSearch(std::uint32_t from, std::uint32_t to, bool resume) {
  for (int i = 0; i < std::clamp(regionCount(), 0, kMemoryRegionCount) && !runFault; ++i) {
    selectRegion(i);
    const std::uint32_t s = memoryInfo.startAddress;
    const std::int64_t n = memoryInfo.length;
    scan.scanFileName = memoryInfo.memoryFileName;
    if (!fileExists(scan.scanFileName)) return false;
    if (n <= 0 || from > s + n - 1 || to < s) continue;
    const bool fromInside = holds(memoryInfo, from);
    scan.rangeStart = fromInside ? toInt32(std::int64_t{from} - s) : 0;
    scan.rangeEnd = holds(memoryInfo, to) ? toInt32(std::int64_t{to} - s) : toInt32(n - 1);
    if (!openAt(scan.scanFileName, scan.rangeStart)) return false;
    scan.stopFlag = scan.foundFlag = 0;
    scan.endLimit = scan.rangeEnd;
    if (!(resume && fromInside && scan.rangeStart > 0)) scan.currentRecordLength = scan.recordLengthSetting;
    endOfData = false;
    stepsUntilStop();
    close();
    if (scan.foundFlag == 1) {
      // Only a hit moves the place the next search resumes from.
      scan.foundAddressStart = static_cast<std::uint32_t>(scan.foundRecordStart) + s;
      scan.foundAddressEnd = static_cast<std::uint32_t>(scan.foundRecordEnd) + s;
      scan.wrapFlag = scan.foundAddressEnd >= scan.lastRegionEndAddress ? 0 : 1;
      return true;
    }
  }
  return false;
}

void QBFio1::oaccvh() {
  if (scan.foundFlag != 1) return;
  bool found = false;
  for (int i = 0; i < std::clamp(regionCount(), 0, kMemoryRegionCount) && !found; ++i) {
    selectRegion(i);
    // Every region looked at must still have its dump file, as in the search.
    if (!fileExists(memoryInfo.memoryFileName)) return;
    found = holds(memoryInfo, scan.foundAddressStart);
  }
  if (!found) {
    show(msg::kIlligalVfhitError);
    return;
  }
  scanType = kHitReprocessRun;
  scan.currentRecordLength = scan.recordLengthSetting;
  scan.rangeEnd = scan.endLimit = toInt32(std::int64_t{scan.rangeStart} + memoryInfo.length);
  scan.scanFileName = memoryInfo.memoryFileName;
  if (!openAt(scan.scanFileName, std::int64_t{scan.foundAddressStart} - memoryInfo.startAddress)) return;
  runBlocks(1);
  close();
}

void QBFio1::hitReprocessRun() {
  scan.stopFlag = 0;
  blockStep();
}

void QBFio1::macv() {
  scanType = kWholeRegionRun;
  runBlocks(0);
}

void QBFio1::wholeRegionRun() {
  for (int i = 0; i < std::clamp(regionCount(), 0, kMemoryRegionCount) && !runFault; ++i) {
    selectRegion(i);
    scan.scanFileName = memoryInfo.memoryFileName;
    scan.currentRecordLength = scan.recordLengthSetting;
    scan.rangeEnd = scan.endLimit = toInt32(std::int64_t{scan.rangeStart} + memoryInfo.length);
    if (!openAt(scan.scanFileName, scan.rangeStart)) continue;
    scan.stopFlag = 0;
    endOfData = false;
    stepsUntilStop();
    close();
  }
}

}  // namespace kirimine
