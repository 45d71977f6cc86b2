// The addresses a value search still holds, and the value each showed at the
// last scan, kept small enough for tens of millions of them.
//
// Layout, in memory and on disk: the addresses as sorted 32-bit numbers
// (4 bytes each), then one key per address: the value's own bytes for a
// number of up to 4 bytes, and a 32-bit digest of the bytes for text and
// byte strings, which are only asked whether they changed. While every
// candidate shows the same value (after a first scan, or a scan for "= V")
// that value is kept once and the keys are not kept at all, so a fresh
// search costs 4 bytes a candidate and a narrowed one at most 8. The one
// exception is an 8-byte number after a scan that compared values
// (changed, increased ...): its keys are the 8 bytes, 12 bytes a candidate,
// and the cap below counts those as one and a half.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "procmem/value_type.h"

namespace kirimine {

// A search stops at this many candidates instead of taking more memory
// (256 MiB of addresses and up to 256 MiB of keys).
inline constexpr std::size_t kCandidateCap = std::size_t{1} << 26;

class CandidateSet {
 public:
  CandidateSet() = default;
  CandidateSet(ValueType kind, std::size_t valueWidth) : kind_(kind), width_(valueWidth) {}

  ValueType kind() const { return kind_; }
  // The bytes a candidate's value spans in the game.
  std::size_t valueWidth() const { return width_; }
  std::size_t size() const { return addresses_.size(); }
  bool empty() const { return addresses_.empty(); }
  std::uint32_t address(std::size_t i) const { return addresses_[i]; }
  const std::vector<std::uint32_t>& addresses() const { return addresses_; }

  // Adds a candidate (addresses ascending) with the value it shows now; false
  // once the cap is reached, and the candidate is not added. The keys are
  // made only when a value differs from the ones before it.
  bool add(std::uint32_t address, std::string_view value);
  // Adds the candidates of a set of the same kind found above this one's, up
  // to the cap; false when some did not fit.
  bool append(CandidateSet&& above);
  // Whether the value now equals the one the candidate showed at the last scan.
  bool sameAsBefore(std::size_t i, std::string_view now) const {
    if (shared_) return sameBytes(*shared_, now);
    if (isNumber(kind_)) return sameBytes(valueBefore(i), now);
    return valueBefore(i) == keyOf(now);
  }
  // The value the candidate showed at the last scan (numbers only), as long
  // as the set is not changed.
  std::string_view valueBefore(std::size_t i) const {
    if (shared_) return *shared_;
    const std::size_t w = keyWidth();
    return std::string_view(reinterpret_cast<const char*>(keys_.data() + i * w), w);
  }

  // The bytes a value is remembered by.
  Bytes keyOf(std::string_view value) const;
  std::size_t keyWidth() const;
  std::size_t bytesPerCandidate() const;
  std::size_t capacity() const;

  // The set as stored, appended to `out`; and read back from `in` at `at`
  // (moved past it), nullopt for bytes that are no whole set.
  void serialize(Bytes& out) const;
  static std::optional<CandidateSet> deserialize(const Bytes& in, std::size_t& at);

 private:
  ValueType kind_ = ValueType::kU32;
  std::size_t width_ = 4;
  std::vector<std::uint32_t> addresses_;
  std::optional<Bytes> shared_;  // the one value while all show it
  void materializeKeys();
  std::vector<std::uint8_t> keys_;  // keyWidth() per candidate, when not shared
};

}  // namespace kirimine
