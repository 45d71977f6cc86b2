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

void QBFio1::takeInPlaceTests() {
  const std::int32_t length = blockLength();
  for (std::size_t i = 0; i < inPlaceTests.size(); ++i) {
    const ChainEntry& e = chain.cells[i];
    InPlaceTest& t = inPlaceTests[i];
    t = {};
    t.usable = e.code != 0 && isByteTest(e) && e.position >= 0 && e.position < length;
    if (!t.usable) continue;
    t.position = e.position;
    t.value = e.value;
    t.next = {e.falseLink, e.trueLink};
    const std::uint8_t v = e.value;
    switch (e.code) {
      case 1: case 2: t.low = v, t.span = 0; break;                      // EQ, NE
      case 3: case 6: t.low = 0, t.span = v; break;                      // LE, GT
      default: t.low = v, t.span = static_cast<std::uint8_t>(255 - v); break;  // GE, LT
    }
    t.inverted = e.code == 2 || e.code == 5 || e.code == 6;
  }
  inPlaceBlockLength = length;
}

// Walks the chain as walkChain does, as long as every entry it reaches is a
// byte test inside the block. True when the walk ends on a failed test: the
// block is turned down. False for anything else (a match, an action, another
// kind of test, a link outside the chain, a loop), which the full step walks.
bool QBFio1::rejectedInPlace(const std::uint8_t* block, InPlaceWalk& last) const {
  std::int32_t at = 1;
  for (int visited = 0; visited < kChainEntryCount; ++visited) {
    if (at < 0 || at >= kChainEntryCount) return false;
    const InPlaceTest& t = inPlaceTests[static_cast<std::size_t>(at)];
    if (!t.usable) return false;
    const std::uint8_t a = block[t.position];
    const bool passed = (static_cast<std::uint8_t>(a - t.low) <= t.span) != t.inverted;
    at = t.next[passed ? 1 : 0];
    if (at == 0) {
      last = {a, t.value};
      return !passed;
    }
  }
  return false;
}

int QBFio1::rejectBlocksInPlace(int limit) {
  if (!blocksRejectableInPlace()) return 0;
  if (inPlaceBlockLength != blockLength()) takeInPlaceTests();
  int ahead = 0;
  const std::uint8_t* blocks = blocksAhead(ahead);
  // A stretch ends at the next progress point, where the player may stop.
  const auto toProgressPoint = static_cast<int>(kProgressEvery - blocksThisRun % kProgressEvery);
  const int most = std::min({limit, ahead, toProgressPoint});
  const std::size_t length = static_cast<std::size_t>(blockLength());
  InPlaceWalk last;
  int taken = 0;
  while (taken < most && rejectedInPlace(blocks + taken * length, last)) ++taken;
  if (taken == 0) return 0;
  // What the last block's step would have left.
  passBlocks(taken);
  setWriteLength(blockLength());
  writeBuffer.copyFrom(readBuffer, length);
  fileSwitched = false;
  chainCursor = 0;
  operandA = last.operandA;
  operandB = last.operandB;
  lastTestResult = actionRan = 0;
  countBlockSteps(taken);
  return taken;
}

}  // namespace kirimine
