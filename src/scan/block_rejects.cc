// Most blocks of a scan are turned down by the chain's first byte tests, and
// such a block's step changes nothing but the walk's last operands: nothing
// is written, listed or counted. A counted run therefore tests the whole
// blocks ahead in the file's window in place, and takes the full block step
// only for a block that a match, an action or a test of another kind needs.
// What a program can see afterwards is what the block steps would have left.
#include <algorithm>

#include "scan/qbfio1.h"

namespace kirimine {

// The modes under which a turned-down block's step does no more than read
// the block and walk the chain.
bool QBFio1::blocksRejectableInPlace() const {
  const bool hitLimitReached = maximumHitCount > 0 && hitCount >= maximumHitCount;
  const bool everyBlockWritten = writeWindowState != 0 && scan.writeWindowFlag == 1;
  return rejectsInPlace && scanType == kCountedRun && noReadMode != 1 && separateOutputMode != 1 &&
         !stepModes.beforeEdits && !stepModes.anyEdit && !hitLimitReached && !everyBlockWritten &&
         scan.stopFlag == 0 && blockLength() >= 1;
}

int QBFio1::rejectBlocksInPlace(int limit) {
  if (inPlaceSkip > 0) {
    --inPlaceSkip;
    return 0;
  }
  if (!blocksRejectableInPlace()) return 0;
  if (inPlaceChain.blockLength() != blockLength()) inPlaceChain.take(chain.cells, blockLength());
  if (!inPlaceChain.mayReject()) return 0;
  int ahead = 0;
  const std::uint8_t* blocks = blocksAhead(ahead);
  // A stretch ends at the next progress point, where the player may stop.
  const auto toProgressPoint = static_cast<int>(kProgressEvery - blocksThisRun % kProgressEvery);
  const int most = std::min({limit, ahead, toProgressPoint});
  InPlaceChain::Operands last;
  const int taken = inPlaceChain.rejectedInARow(blocks, most, last);
  if (taken == 0) {
    backOffInPlace();
    return 0;
  }
  inPlaceBackoff = 0;
  // What the last block's step would have left.
  passBlocks(taken);
  setWriteLength(blockLength());
  writeBuffer.copyFrom(readBuffer, static_cast<std::size_t>(blockLength()));
  fileSwitched = false;
  chainCursor = 0;
  operandA = last.a;
  operandB = last.b;
  lastTestResult = actionRan = 0;
  countBlockSteps(taken);
  return taken;
}

// Blocks that the walk in place could not turn down, one stretch after
// another, are stepped without it for twice as many blocks each time, up to
// kMostSkippedInPlace: when most blocks need the full step, they are not
// walked twice.
void QBFio1::backOffInPlace() {
  inPlaceBackoff = std::min(std::max(1, 2 * inPlaceBackoff), kMostSkippedInPlace);
  inPlaceSkip = inPlaceBackoff;
}

}  // namespace kirimine
