// The in-place walk's six byte comparisons, at the values where a range
// check folded into one form could wrap round: every byte against the edges.
#include <gtest/gtest.h>

#include <array>

#include "scan/in_place_chain.h"

namespace kirimine {
namespace {

bool compare(int code, int a, int v) {
  switch (code) {
    case 1: return a == v;
    case 2: return a != v;
    case 3: return a <= v;
    case 4: return a >= v;
    case 5: return a < v;
    default: return a > v;
  }
}

TEST(InPlaceChain, TurnsDownExactlyTheBytesItsTestFails) {
  for (int code = 1; code <= 6; ++code) {
    for (int v : {0, 1, 127, 254, 255}) {
      std::array<ChainEntry, kChainEntryCount> chain{};
      chain[1] = ChainEntry{static_cast<std::uint8_t>(code), 0, static_cast<std::uint8_t>(v), 0, 0, 0};
      InPlaceChain walk;
      walk.take(chain, 1);
      for (int a = 0; a < 256; ++a) {
        const std::uint8_t block = static_cast<std::uint8_t>(a);
        InPlaceChain::Operands last;
        EXPECT_EQ(walk.rejectedInARow(&block, 1, last), compare(code, a, v) ? 0 : 1)
            << "code " << code << ", value " << v << ", byte " << a;
      }
    }
  }
}

}  // namespace
}  // namespace kirimine
