// The commands that set up runs and start them over data files.
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

namespace {
// The same bounds as mpinf's check: a block must fit the block buffer and hold at least one byte.
bool blockLengthValid(int length) { return length >= 1 && length <= kBlockBufferSize; }
}  // namespace

// The cursor restarts at 1 with entries 0 and 1 ended, and descriptors are numbered again from 1.
void QBFio1::chainReset() {
  chainCursor = 1;
  nextDescriptor = 1;
  chain[0].code = 0;
  chain[1].code = 0;
}

// The file name, block lengths, start position and block count set by finf, rfinf and wfinf are
// kept; only modes, flags, counters and marks go back to their starting values.
void QBFio1::fullReset() {
  // A listing still open (left by oacc12) keeps its lines; the next listed
  // run starts a new file.
  if (scan.listingHeaderWritten == 1) closeListing();
  noReadMode = noWriteMode = positionListMode = dataListMode = mdlcnFlag = separateOutputMode = 0;
  maximumHitCount = 0;
  listEveryHit = 0;
  crcMode = 0;
  writeWindowState = 0;
  for (EditMode& mode : editModes) mode = EditMode{};
  rplUsed = insUsed = delUsed = 0;
  scanType = kCountedRun;
  runningPositionCount = runningDataCount = 0;
  scan.restartFlag = 1;
  scan.listThisBlock = 0;
  scan.listingBlockCounter = 0;
  scan.dataValueWidth = 1;
  scan.listingHeaderWritten = scan.listingAppend = scan.crcThisBlock = scan.crcTableBuilt = 0;
  scan.writeWindowFlag = 0;
  scan.endCodeCount = 0;
  scan.listedTextFieldFlag = 0;
  scan.rangeOverrideFlag = 0;
  scan.blockModified = 0;
  listingMarks.fill(0);
  crcSlotEnabled.cells.fill(0);
  scan.crcSlotThisBlock.fill(0);
  // Only the first 30 pass counters are cleared.
  for (int i = 0; i < 30; ++i) passCounters[i] = PassCounter{};
}

void QBFio1::clr() {
  chainReset();
  fullReset();
}

// A refused length leaves the previous file and settings untouched. Since the call ends in
// fullReset, mode commands such as mdnrd must come after finf, or they are cleared.
bool QBFio1::finf(const Bytes& dataFile, int start, int length, int count) {
  if (!blockLengthValid(length)) {
    show(Bytes(msg::kBlockLengthRefused) + "finf " + std::to_string(length));
    return false;
  }
  setFileName(dataFile);
  setBlockLength(length);
  setWriteLength(length);
  scan.startPosition = start;
  scan.blockCount = count;
  fullReset();
  return true;
}

// Takes the name given earlier by rfile, and resets no modes, unlike finf and wfinf.
bool QBFio1::rfinf(int start, int length, int count) {
  if (!blockLengthValid(length)) {
    show(Bytes(msg::kBlockLengthRefused) + "rfinf " + std::to_string(length));
    return false;
  }
  scan.readFileName = scan.rfileName;
  scan.readBlockLength = scan.readWriteLength = length;
  scan.readFileStart = start;
  scan.blockCount = count;
  return true;
}

// Clears modes given before it, then turns on separate output.
void QBFio1::wfinf(int start) {
  scan.writeFileName = scan.wfileName;
  scan.writeFileStart = start;
  fullReset();
  separateOutputMode = 1;
}

bool QBFio1::openAt(const Bytes& name, std::int64_t position) {
  if (!fileExists(name)) return false;
  // A failed open returns false without a message of its own here.
  if (openWithStatus() != 0) return false;
  seekTo(position);
  return true;
}

void QBFio1::oacc3(const Bytes& dataFile, int start, int count) {
  if (!openAt(dataFile, start)) return;
  runBlocks(count);
  close();
}

void QBFio1::oacc2(int start, int count) {
  if (!openAt(fileName(), start)) return;
  runBlocks(count);
  close();
}

void QBFio1::oacc1(int count) {
  // The first run after a reset starts at startPosition; each later one resumes where the previous
  // run stopped.
  std::int64_t position = scan.restartFlag == 1 ? scan.startPosition : scan.rememberedPosition;
  if (!openAt(fileName(), position)) return;
  scan.restartFlag = 0;
  runBlocks(count);
  scan.rememberedPosition = tell();
  close();
}

int QBFio1::oacc() {
  if (!openAt(scan.scanFileName, scan.startPosition)) return 2;
  scan.stopFlag = 0;
  runBlocks(scan.blockCount);
  close();
  // 2 when the file cannot be opened, 0 after at least one hit, 1 otherwise.
  return hitCount != 0 ? 0 : 1;
}

void QBFio1::oaccw() {
  // The write file is opened first and its handle saved, so a missing read file closes it again
  // before returning.
  if (!openAt(scan.writeFileName, scan.writeFileStart)) return;
  scan.writeHandle = handle();
  if (!openAt(scan.readFileName, scan.readFileStart)) {
    setHandle(scan.writeHandle);
    close();
    return;
  }
  setBlockLength(scan.readBlockLength);
  setWriteLength(scan.readWriteLength);
  scan.readHandle = handle();
  runBlocks(scan.blockCount);
  setHandle(scan.writeHandle);
  close();
  setHandle(scan.readHandle);
  close();
}

int QBFio1::oaccf() {
  scanType = kFindRun;
  bool restart = scan.restartFlag == 1;
  // Like oacc1, a restart begins at startPosition and otherwise resumes at the remembered
  // position.
  if (!openAt(scan.scanFileName, restart ? scan.startPosition : scan.rememberedPosition)) return 2;
  if (restart) scan.restartFlag = scan.resumeFlag = 0;
  runBlocks(scan.blockCount);
  scan.rememberedPosition = tell();
  close();
  // 0 when the find run found its target, else 1.
  return scan.findResult == 1 ? 0 : 1;
}

void QBFio1::oacch() {
  // One block is reprocessed from the start of the file, and the position after it is remembered.
  scanType = kReprocessRun;
  if (!openAt(scan.scanFileName, 0)) return;
  runBlocks(1);
  scan.rememberedPosition = tell();
  close();
}

}  // namespace kirimine
