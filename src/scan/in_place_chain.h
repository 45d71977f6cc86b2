// The condition chain as a walk over blocks in place reads it: only byte
// tests inside the block, each decoded once so that a block costs a few
// instructions per test. A block the walk turns down is one whose full step
// would do nothing but read it and walk the chain to a failed test.
#pragma once

#include <array>
#include <cstdint>

#include "script/qbcmn0.h"

namespace kirimine {

class InPlaceChain {
 public:
  // The operands of the last test walked, as the full walk leaves them.
  struct Operands {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
  };

  // Decodes the chain for blocks of blockLength bytes.
  void take(const std::array<ChainEntry, kChainEntryCount>& chain, int blockLength);
  // The block length it was taken for; -1 before the first take.
  int blockLength() const { return blockLength_; }
  void forget() { blockLength_ = -1; }
  // Whether a walk in place can end on a failed test at all: a chain whose
  // first tests always pass, or lead to another kind of test, cannot, and
  // its blocks need not be looked at twice.
  bool mayReject() const { return mayReject_; }

  // How many of count blocks, laid one after another from `blocks` on, the
  // chain turns down in a row from the first; last gets the operands of the
  // last of them. With a count of 0, blocks may be null.
  int rejectedInARow(const std::uint8_t* blocks, int count, Operands& last) const;

 private:
  // A byte test passes when (byte - low) mod 256 <= span, or when it does
  // not if inverted, so that all six comparisons take the same instructions.
  struct Test {
    std::int32_t position = 0;
    std::uint8_t value = 0;
    std::uint8_t low = 0;
    std::uint8_t span = 0;
    bool inverted = false;
    // A byte test inside the block: any other entry ends the walk in place.
    bool usable = false;
    std::array<std::int32_t, 2> next{};  // after a failed test, after a passed one
    bool passes(std::uint8_t a) const { return (static_cast<std::uint8_t>(a - low) <= span) != inverted; }
    // A span of all 256 values decides the test whatever the byte.
    bool mayPass() const { return span != 255 || !inverted; }
    bool mayFail() const { return span != 255 || inverted; }
  };
  bool rejected(const std::uint8_t* block, Operands& last) const;
  int countRejected(const std::uint8_t* blocks, int count) const;
  bool findMayReject() const;

  std::array<Test, kChainEntryCount> tests_{};
  int blockLength_ = -1;
  bool mayReject_ = false;
};

}  // namespace kirimine
