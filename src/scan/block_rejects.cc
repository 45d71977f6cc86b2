// Most blocks of a scan are turned down by the chain's first byte tests, and
// such a block's step changes nothing but the walk's last operands: nothing
// is written, listed or counted. A counted run therefore tests the whole
// blocks ahead in the file's window in place, and takes the full block step
// only for a block that a match, an action or a test of another kind needs.
// What a program can see afterwards is what the block steps would have left.
#include <algorithm>
#include <limits>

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
  if (!inPlaceChain.mayReject()) {
    // Nor will it later in the run: the chain stays as it is while blocks step.
    inPlaceSkip = std::numeric_limits<int>::max();
    return 0;
  }
  int ahead = 0;
  const std::uint8_t* blocks = blocksAhead(ahead);
  // A stretch ends at the next progress point, where the player may stop.
  const auto toProgressPoint = static_cast<int>(kProgressEvery - blocksThisRun % kProgressEvery);
  const int most = std::min({limit, ahead, toProgressPoint});
  InPlaceChain::Operands last;
  const int taken = inPlaceChain.rejectedInARow(blocks, most, last);
  // A block that needs the full step soon after the first one shows a
  // chain that turns few blocks down in a row: trying in place costs more
  // than it saves.
  if (taken < most && taken < kShortStretch) backOffInPlace();
  else inPlaceBackoff = 0;
  if (taken == 0) return 0;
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

// After each short stretch in a row the blocks are stepped without a try in
// place for twice as many blocks as the last time, up to
// kMostSkippedInPlace: when most blocks need the full step, they are not
// walked twice.
void QBFio1::backOffInPlace() {
  inPlaceBackoff = std::min(std::max(1, 2 * inPlaceBackoff), kMostSkippedInPlace);
  inPlaceSkip = inPlaceBackoff;
}

}  // namespace kirimine
