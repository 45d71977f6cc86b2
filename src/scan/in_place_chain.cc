#include "scan/in_place_chain.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "script/keywords.h"

namespace kirimine {

void InPlaceChain::take(const std::array<ChainEntry, kChainEntryCount>& chain, int blockLength) {
  for (std::size_t i = 0; i < tests_.size(); ++i) {
    const ChainEntry& e = chain[i];
    Test& t = tests_[i];
    t = {};
    // EQ to GT without a descriptor are the plain byte tests; code 0 ends
    // the walk as a match.
    t.usable = e.code >= chainCode("EQ") && e.code <= chainCode("GT") && e.descriptor == 0 && e.position >= 0 && e.position < blockLength;
    if (!t.usable) continue;
    t.position = e.position;
    t.value = e.value;
    t.next = {e.falseLink, e.trueLink};
    const std::uint8_t v = e.value;
    switch (e.code) {
      case chainCode("EQ"): case chainCode("NE"): t.low = v, t.span = 0; break;
      case chainCode("LE"): case chainCode("GT"): t.low = 0, t.span = v; break;
      default: t.low = v, t.span = static_cast<std::uint8_t>(255 - v); break;  // GE, LT
    }
    t.inverted = e.code == chainCode("NE") || e.code == chainCode("LT") || e.code == chainCode("GT");
  }
  blockLength_ = blockLength;
  mayReject_ = findMayReject();
}

// Follows every outcome a test can have from entry 1 on, each entry once: a
// reachable test that can fail with nothing after its failure can reject.
bool InPlaceChain::findMayReject() const {
  std::array<bool, kChainEntryCount> seen{};
  std::array<std::int32_t, kChainEntryCount> toVisit{};
  int pending = 0;
  toVisit[pending++] = 1;
  seen[1] = true;
  while (pending > 0) {
    const Test& t = tests_[static_cast<std::size_t>(toVisit[--pending])];
    if (!t.usable) continue;
    if (t.mayFail() && t.next[0] == 0) return true;
    for (const bool passed : {false, true}) {
      const std::int32_t next = t.next[passed ? 1 : 0];
      const bool possible = passed ? t.mayPass() : t.mayFail();
      if (!possible || next <= 0 || next >= kChainEntryCount || seen[static_cast<std::size_t>(next)]) continue;
      seen[static_cast<std::size_t>(next)] = true;
      toVisit[pending++] = next;
    }
  }
  return false;
}

// Walks as the full walk does, from entry 1, while every entry reached is a
// usable byte test. True when the walk ends on a failed test. False for
// anything else (a match, an action, another kind of test, a link outside
// the chain, a loop), which the full step walks.
inline bool InPlaceChain::rejected(const std::uint8_t* block, Operands& last) const {
  std::int32_t at = 1;
  for (int visited = 0; visited < kChainEntryCount; ++visited) {
    if (at < 0 || at >= kChainEntryCount) return false;
    const Test& t = tests_[static_cast<std::size_t>(at)];
    if (!t.usable) return false;
    const std::uint8_t a = block[t.position];
    const bool passed = t.passes(a);
    at = t.next[passed ? 1 : 0];
    if (at == 0) {
      last = {a, t.value};
      return !passed;
    }
  }
  return false;
}

int InPlaceChain::rejectedInARow(const std::uint8_t* blocks, int count, Operands& last) const {
  // With no blocks there may be no bytes either: not even their address is taken.
  if (count <= 0) return 0;
  const int n = countRejected(blocks, count);
  // The last one is walked again for its operands, so that the count keeps
  // none of its own.
  if (n > 0) rejected(blocks + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(blockLength_), last);
  return n;
}

int InPlaceChain::countRejected(const std::uint8_t* blocks, int count) const {
  const auto length = static_cast<std::size_t>(blockLength_);
  Operands ignored;
  const Test& first = tests_[1];
  // A first block that the walk cannot turn down ends the count before the
  // bytes of 64 blocks are looked at: when most blocks pass the first test,
  // the call after each full step stops here.
  if (!rejected(blocks, ignored)) return 0;
  if (!first.usable || first.next[0] != 0) {
    int n = 1;
    while (n < count && rejected(blocks + static_cast<std::size_t>(n) * length, ignored)) ++n;
    return n;
  }
  // Most blocks fail the first test and end there. Which of 64 blocks pass it
  // is found without a branch per block, so that the processor neither
  // guesses each outcome nor waits for one block's byte before it loads the
  // next; only the blocks that pass are walked further.
  const std::uint8_t* firstBytes = blocks + first.position;
  int n = 1;
  // Groups grow from 8 blocks, so that a stretch that ends soon does not
  // pay for the first bytes of 64 blocks.
  for (int most = 8; n < count; most = std::min(64, 2 * most)) {
    const int group = std::min(most, count - n);
    std::uint64_t passing = 0;
    for (int i = 0; i < group; ++i)
      passing |= std::uint64_t{first.passes(firstBytes[static_cast<std::size_t>(n + i) * length])} << i;
    for (; passing != 0; passing &= passing - 1) {
      const int k = n + std::countr_zero(passing);
      if (!rejected(blocks + static_cast<std::size_t>(k) * length, ignored)) return k;
    }
    n += group;
  }
  return n;
}

}  // namespace kirimine
