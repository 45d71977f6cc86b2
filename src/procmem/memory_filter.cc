// Filtering the region table: by length, by the bytes at a region's start
// against the byte pattern, by the low bits of the start address; moving
// starts past headers; compacting; and setting regions by hand.
#include <algorithm>
#include <limits>
#include <string>

#include "platform/messages.h"
#include "procmem/hex_text.h"
#include "procmem/qbmio1.h"

namespace kirimine {

// Only regions still included are marked excluded; a region of exactly n bytes is kept.
void QBMio1::mtecl(int n) {
  for (int i = 0; i < regionCount_; ++i) {
    UBMRGT& r = regions_[static_cast<std::size_t>(i)];
    if (r.excluded == 0 && r.length < n) r.excluded = 1;
  }
}

// A negative length is refused before any region is touched.
void QBMio1::mteclx(int n) {
  if (n < 0) {
    show(msg::kLengthNegative + ("mteclx " + std::to_string(n)));
    return;
  }
  for (int i = 0; i < regionCount_; ++i) {
    UBMRGT& r = regions_[static_cast<std::size_t>(i)];
    if (r.excluded != 0 || r.length <= n) continue;
    // Example: a region of 0x300 bytes with n = 0x100 keeps its start, and its end moves to start
    // + 0x100.
    r.end = r.start + static_cast<std::uint32_t>(n);
    r.length = n;
  }
}

void QBMio1::mtecclr() {
  // Only the set flags are cleared; the stored byte values stay until overwritten.
  for (BytePattern& b : pattern_) b.set = 0;
}

int QBMio1::mtecbr(int from, int to, std::uint8_t value) {
  // An empty range (from > to) is accepted and changes nothing.
  if (from > to) return 0;
  if (!indexInside(from, kBytePatternSize, "pattern position") || !indexInside(to, kBytePatternSize, "pattern position"))
    return 1;
  for (int i = from; i <= to; ++i) pattern_[static_cast<std::size_t>(i)] = {value, 1};
  return 0;
}

int QBMio1::mtecb(int p, std::span<const std::uint8_t> bytes) {
  const int count = static_cast<int>(bytes.size());
  // The limit is shortened by count - 1 so that the last byte written, p + count - 1, also falls
  // below kBytePatternSize.
  if (!indexInside(p, kBytePatternSize - count + 1, "pattern position")) return 1;
  for (int k = 0; k < count; ++k) pattern_[static_cast<std::size_t>(p + k)] = {bytes[static_cast<std::size_t>(k)], 1};
  return 0;
}

// The first n bytes of each region in state key are compared with the set
// pattern positions; a difference moves the region to state 1. A region that
// cannot be read ends the whole check.
void QBMio1::mtecchk(int n, int key) {
  // Only positions covered by both the read and the pattern are compared, though readBlock still
  // reads all n bytes into transferBuffer.
  const int compared = std::min(n, kBytePatternSize);
  for (int i = 0; i < regionCount_; ++i) {
    UBMRGT& r = regions_[static_cast<std::size_t>(i)];
    if (r.excluded != 0 || r.checkState != key) continue;
    if (readBlock(r.start, n) != 0) {
      show(msg::kGetmem3Error);
      return;
    }
    for (int j = 0; j < compared; ++j) {
      const BytePattern& b = pattern_[static_cast<std::size_t>(j)];
      // The first mismatching set position decides; positions without the set flag match any byte.
      if (b.set == 1 && transferBuffer[static_cast<std::size_t>(j)] != b.value) {
        r.checkState = 1;
        break;
      }
    }
  }
}

// A start that would leave the 32-bit space is not moved.
void QBMio1::mtecadd(int n, int fromState) {
  for (int i = 0; i < regionCount_; ++i) {
    UBMRGT& r = regions_[static_cast<std::size_t>(i)];
    if (r.excluded != 0 || r.checkState != fromState) continue;
    // The sums are done in 64 bits so that both a negative n and a move past 4 GiB show up as out
    // of range: start 0xFFFFFF00 + 0x200 gives 0x100000100, which is refused, and the region is
    // left unchanged.
    const std::int64_t start = static_cast<std::int64_t>(r.start) + n;
    const std::int64_t length = static_cast<std::int64_t>(r.length) - n;
    if (start < 0 || start >= static_cast<std::int64_t>(kAddressSpaceEnd) || length < std::numeric_limits<std::int32_t>::min()) {
      show(msg::kPastFourGiB + ("0x" + hex8(r.start)) + " + " + std::to_string(n));
      continue;
    }
    r.start = static_cast<std::uint32_t>(start);
    r.length = static_cast<std::int32_t>(length);
    // Only start and length move; end stays where it was, and state 2 marks the region as moved.
    r.checkState = 2;
  }
}

void QBMio1::mtecng(int key) {
  for (int i = 0; i < regionCount_; ++i) {
    UBMRGT& r = regions_[static_cast<std::size_t>(i)];
    if (r.excluded == 0 && r.checkState == key) r.excluded = 1;
  }
}

void QBMio1::mtecst(int key) {
  for (int i = 0; i < regionCount_; ++i) {
    UBMRGT& r = regions_[static_cast<std::size_t>(i)];
    // Excluded regions are checked too. Example with key 0: a start of 0x01F40000 stays, while
    // 0x01F41000 is excluded; a key outside 0..0xFFFF excludes every region.
    if (static_cast<std::int64_t>(r.start & 0xFFFF) != key) r.excluded = 1;
  }
}

// Keeps the remaining regions in their original order, copying each down over the excluded ones.
void QBMio1::mtprs() {
  int kept = 0;
  for (int i = 0; i < regionCount_; ++i) {
    if (regions_[static_cast<std::size_t>(i)].excluded != 0) continue;
    if (kept != i) regions_[static_cast<std::size_t>(kept)] = regions_[static_cast<std::size_t>(i)];
    ++kept;
  }
  regionCount_ = kept;
}

int QBMio1::mkmtrg(int n) {
  // The limit is kMemoryRegionCount + 1, so n may equal the table size; only the count changes,
  // and entries past it are not cleared.
  if (!indexInside(n, kMemoryRegionCount + 1, "region count")) return 1;
  regionCount_ = n;
  return 0;
}

int QBMio1::mkmtd(int index, std::uint32_t start, int length, const Bytes& name) {
  if (!indexInside(index, kMemoryRegionCount, "region")) return 1;
  if (length < 0) {
    show(msg::kLengthNegative + ("mkmtd " + std::to_string(length)));
    return 1;
  }
  if (static_cast<std::uint64_t>(start) + static_cast<std::uint64_t>(length) > kAddressSpaceEnd) {
    show(msg::kPastFourGiB + ("0x" + hex8(start)) + " + " + std::to_string(length));
    return 1;
  }
  // The end is derived from start + length, and the two trailing fields start at 0.
  regions_[static_cast<std::size_t>(index)] = {start, start + static_cast<std::uint32_t>(length), length, name, 0, 0};
  return 0;
}

}  // namespace kirimine
