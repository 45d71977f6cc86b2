// One block: read, walk the chain, record what matched, write back; and the
// run driver around it.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "scan/qbfio1.h"

namespace kirimine {

void QBFio1::startRun() {
  hitCount = 0;
  clearRunFaults();
  inPlaceChain.forget();  // the chain may have changed since the last run
  inPlaceSkip = inPlaceBackoff = 0;
  if (writeWindowState == 2) scan.writeWindowFlag = 1;
}

void QBFio1::clearRunFaults() {
  runFault = faultShown = addressMessageShown = endOfData = fileSwitched = false;
  blocksThisRun = blocksKnownThisRun = 0;
  stepModes = {anyBeforeMode(), anyEditMode()};
}

void QBFio1::runBlocks(int n) {
  startRun();
  switch (scanType) {
    case kCountedRun:
      blocksKnownThisRun = countedRunBlocks(n);
      // The stop flag does not end a counted run: later blocks are only read.
      // The end of the file does.
      for (int i = 0; i < n && !runFault && !endOfData;) {
        i += rejectBlocksInPlace(n - i);
        if (i < n && !runFault) blockStep(), ++i;
      }
      break;
    case kDataListRun: dataListRun(); break;
    case kFindRun: findRun(n); break;
    case kReprocessRun:
      scan.stopFlag = 0;
      // Without a block found before, the block would lie in front of the
      // file's start: the seek would fail and block 0 would be changed.
      if (scan.rememberedPosition < blockLength()) {
        faultRun(Bytes(msg::kNoFoundBlock) + std::to_string(std::int64_t{scan.rememberedPosition} - blockLength()));
        break;
      }
      seekTo(scan.rememberedPosition - blockLength());
      blockStep();
      break;
    case kSyncStreamRun:
      if (!syncStreamRun()) return;  // no sync: nothing ran, nothing to close
      break;
    case kRecordStreamRun: recordStreamRun(); break;
    case kHitSearchRun: hitSearchRun(); break;
    case kHitReprocessRun: hitReprocessRun(); break;
    case kAddressTableRun: addressTableRun(); break;
    case kWholeRegionRun: wholeRegionRun(); break;
    case kTaggedEntryRun: taggedEntryRun(); break;
    default:
      show(Bytes(msg::kNotAvailable) + "scan type " + std::to_string(scanType));
      return;
  }
  endOfRun();
}

void QBFio1::endOfRun() {
  if (scan.listingHeaderWritten == 1) closeListing();
  if (dataListMode == 1) {
    finalDataCount = runningDataCount;
    runningDataCount = 0;
  }
  if (positionListMode == 1) {
    finalPositionCount = runningPositionCount;
    runningPositionCount = 0;
  }
}

void QBFio1::blockStep() {
  fileSwitched = false;
  if (!readStage() || scan.stopFlag != 0) return;
  walkChain();
  if (runFault) return;
  if (fileSwitched) {
    // The chain jumped into another region's file: this block's bytes belong
    // to the file that was closed, so they are not written into the new one.
    if (lastTestResult + actionRan != 0) matchedBlock();
    return;
  }
  if (lastTestResult + actionRan == 0) {
    if (stepModes.beforeEdits) {
      writeBuffer.store(savedBlock.data(), static_cast<std::size_t>(savedBlockLength));
      setWriteLength(savedBlockLength);
    }
    if (stepModes.anyEdit) actionRan = 1;
  } else {
    matchedBlock();
    if (runFault) return;  // a block whose after-work failed is not written
  }
  writeBack();
  countBlockSteps(1);
}

void QBFio1::countBlockSteps(int n) {
  blocksThisRun += n;
  // A change refused because its file could not be copied first ends the run
  // at once: every later block would be refused alike, each after the file
  // was read again.
  if (files().changeRefused()) return stopRunByPlayer();
  if (blocksThisRun % kProgressEvery != 0) return;
  advanceProgress(blocksThisRun, blocksKnownThisRun);
  if (stopRequested()) stopRunByPlayer();
}

std::int64_t QBFio1::countedRunBlocks(int n) {
  if (n <= 0 || blockLength() < 1) return 0;
  const std::int64_t length = buffers().length(files(), handle());
  const std::int64_t position = tell();
  if (length < 0 || position < 0) return n;
  return std::clamp<std::int64_t>((length - position) / blockLength(), 0, n);
}

// False when the step ends here: the end of the data, or nothing to walk.
bool QBFio1::readStage() {
  // The block file is reached once, not per field.
  QBFio& file = *this;
  const bool plainRead = scanType != kRecordStreamRun && scanType != kHitSearchRun &&
                         scanType != kHitReprocessRun && scanType != kWholeRegionRun;
  if (plainRead && file.blockLength() < 1) {
    // A block of no bytes never meets the end of the file: the run would
    // take its whole count over nothing.
    faultRun(Bytes(msg::kRunBlockLengthUnset) + std::to_string(blockLength()));
    return false;
  }
  if (separateOutputMode == 1) setHandle(scan.readHandle);
  if (noReadMode == 1) return noReadStage();
  if (maximumHitCount > 0 && hitCount >= maximumHitCount) scan.stopFlag = 1;
  if (scanType == kRecordStreamRun) {
    if (!recordRead()) return false;
  } else if (scanType == kHitSearchRun || scanType == kHitReprocessRun || scanType == kWholeRegionRun) {
    if (!trailerRecordRead()) return false;
  } else if (int n = file.countedRead(); n < file.blockLength()) {
    // A block cut short by the end of the file is not processed: writing it
    // back whole would add stale bytes to the file.
    if (scanType == kSyncStreamRun) scan.stopFlag = 1;
    endOfData = true;
    return false;
  }
  file.setWriteLength(file.blockLength());
  if (stepModes.beforeEdits) applyBeforeEdits();
  // The write buffer is lent the block's bytes; a store copies them in.
  file.writeBuffer.copyFrom(file.readBuffer, static_cast<std::size_t>(file.writeLength()));
  return true;
}

void QBFio1::applyBeforeEdits() {
  savedBlockLength = writeLength();
  readBuffer.copyOut(0, static_cast<std::size_t>(savedBlockLength), savedBlock.data());
  applyEdits(true, readBuffer);
}

// Nothing is read: the chain's actions build the write buffer afresh. As a
// read would, the step ends the run where the file holds no whole block, so
// that a large count cannot grow the file block by block.
bool QBFio1::noReadStage() {
  const std::int64_t length = fileLength();
  if (length < 0 || tell() + blockLength() > length) {
    endOfData = true;
    return false;
  }
  seekBy(blockLength());
  return true;
}

void QBFio1::matchedBlock() {
  ++hitCount;
  countPassCounters();
  applyEdits(false, writeBuffer);
  computeCrcSlots();
  if (positionListMode == 1) appendBlockPosition();
  if (dataListMode == 1) addDataValue();
  if (listEveryHit == 1) writeListingLine();
  if (scan.listThisBlock == 1) {
    scan.listThisBlock = 0;
    writeListingLine();
  }
  if ((crcMode == 1 || separateOutputMode == 1) && lastTestResult == 1) actionRan = 1;
  if (scanType == kFindRun) scan.stopFlag = 1;
  if (scanType == kHitSearchRun) scan.stopFlag = scan.foundFlag = 1;
}

void QBFio1::writeBack() {
  if (noWriteMode == 1) return;
  if (separateOutputMode == 1) {
    setHandle(scan.writeHandle);
    writeBlock();
  } else if (writeWindowState == 0) {
    if (actionRan != 1 || scan.blockModified != 1) return;
    scan.blockModified = 0;
    writeInFront();
  } else if (scan.writeWindowFlag == 1) {
    writeInFront();
  }
}

// Writes the block just in front of the file position: where it was read, or
// in front of a jump target. A jump target nearer the start of the file than
// one block would put the block before the file's first byte: refused.
void QBFio1::writeInFront() {
  if (tell() < blockLength()) {
    faultRun(Bytes(msg::kBeforeFileStart) + "write back at " + std::to_string(tell() - blockLength()));
    return;
  }
  seekBy(-blockLength());
  writeBlock();
}

// Walks k0 .. k1 - 1 and stops at the first matching block; the next walk
// resumes behind it and wraps round to the start.
void QBFio1::findRun(int n) {
  scan.findLimit = n;
  scan.stopFlag = 0;
  if (scan.resumeFlag == 0) {
    scan.findResult = findWalk(0, n);
    return;
  }
  int oldResume = scan.resumeIndex;
  scan.findResult = findWalk(oldResume, n);
  if (scan.findResult == 0 && !runFault) scan.findResult = findWalk(0, oldResume);
}

int QBFio1::findWalk(int from, int to) {
  endOfData = false;
  if (from == 0) seekTo(scan.startPosition);
  for (int k = from; k < to && !runFault && !endOfData; ++k) {
    blockStep();
    if (scan.stopFlag != 0) {
      scan.resumeIndex = k + 1;
      scan.resumeFlag = (k + 1 < scan.findLimit) ? 1 : 0;
      return 1;
    }
  }
  return 0;
}

}  // namespace kirimine
