/*
 * Implements how a block buffer moves between showing lent window bytes and holding its own. Each
 * mutating step copies the lent bytes it would otherwise lose into own_ before lentLength_
 * shrinks, so byte() always sees the same values.
 */
#include "fileio/block_buffer.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kirimine {

void BlockBuffer::settle() const {
  if (lentLength_ == 0) return;
  std::memcpy(own_.data(), lent_, lentLength_);
  lentLength_ = 0;
}

void BlockBuffer::copyOut(std::size_t from, std::size_t n, std::uint8_t* dst) const {
  // Bytes below lentLength_ come from the window, the rest from own_: with 10 lent, from 6 and n
  // 8, four come from lent_ and four from own_[10..14).
  const std::size_t lentPart = from < lentLength_ ? std::min(n, lentLength_ - from) : 0;
  if (lentPart > 0) std::memcpy(dst, lent_ + from, lentPart);
  if (n > lentPart) std::memcpy(dst + lentPart, own_.data() + from + lentPart, n - lentPart);
}

void BlockBuffer::store(const std::uint8_t* src, std::size_t n) {
  // Lent bytes past the stored ones keep their value.
  if (lentLength_ > n) std::memcpy(own_.data() + n, lent_ + n, lentLength_ - n);
  lentLength_ = 0;
  if (n > 0) std::memmove(own_.data(), src, n);
}

void BlockBuffer::copyHeld(const BlockBuffer& other, std::size_t n) {
  if (&other == this) return;
  // Settling keeps lent bytes past n, which the copy below would not cover.
  settle();
  other.copyOut(0, n, own_.data());
}

void BlockBuffer::keepLentFrom(std::size_t n) {
  std::memcpy(own_.data() + n, lent_ + n, lentLength_ - n);
  lentLength_ = n;
}

void BlockBuffer::windowChanging(const std::uint8_t* begin, const std::uint8_t* end) const {
  if (lentLength_ == 0) return;
  // Pointers into different arrays are ordered with std::less only.
  const std::less<const std::uint8_t*> before;
  // The lent range and [begin, end) overlap.
  if (before(lent_, end) && before(begin, lent_ + lentLength_)) settle();
}

}  // namespace kirimine
