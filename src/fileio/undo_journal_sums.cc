/*
 * Computes the sums that end a side file. fnv1aSum mixes one byte at a time and serves form 3.
 * laneSum serves form 4: it runs 32-byte blocks through four lanes, then folds the lanes together
 * with the length. It then takes the leftover 8-byte words and single bytes, and ends with a final
 * mix.
 */
#include "fileio/undo_journal_sums.h"

#include <bit>
#include <cstring>

namespace kirimine {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9u;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63u;

std::uint64_t littleEndian64(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  // The swap makes the same text give the same sum on any machine.
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped = (swapped << 8) | ((word >> (8 * i)) & 0xFF);
    word = swapped;
  }
  return word;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t word) {
  return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

// Every bit of the sum depends on every bit of the last words.
std::uint64_t avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  return h ^ (h >> 32);
}

}  // namespace

std::uint64_t fnv1aSum(std::string_view text) {
  std::uint64_t sum = 0xCBF29CE484222325u;
  for (char c : text) sum = (sum ^ static_cast<std::uint8_t>(c)) * 0x100000001B3u;
  return sum;
}

std::uint64_t laneSum(std::string_view text) {
  const char* p = text.data();
  const std::size_t n = text.size();
  // A text under 32 bytes skips the block loop, so these starting values go straight into the
  // fold.
  std::uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  std::size_t at = 0;
  // With 45 bytes, there is one block (bytes 0..31), one word (bytes 32..39) and five single
  // bytes.
  for (; at + 32 <= n; at += 32) {
    for (int k = 0; k < 4; ++k) lanes[k] = round(lanes[k], littleEndian64(p + at + 8 * k));
  }
  std::uint64_t h = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                    std::rotl(lanes[3], 18) + static_cast<std::uint64_t>(n);
  for (; at + 8 <= n; at += 8) h = std::rotl(h ^ round(0, littleEndian64(p + at)), 27) * kPrime1 + kPrime4;
  for (; at < n; ++at) h = std::rotl(h ^ (static_cast<std::uint8_t>(p[at]) * kPrime3), 11) * kPrime1;
  return avalanche(h);
}

}  // namespace kirimine
