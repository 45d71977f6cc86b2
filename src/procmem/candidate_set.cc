#include "procmem/candidate_set.h"

#include <cstring>

#include "procmem/byte_record.h"

namespace kirimine {
namespace {

// FNV-1a: text that changed is told from text that did not but by chance
// one time in four thousand million.
std::uint32_t digest(const Bytes& bytes) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

std::size_t CandidateSet::keyWidth() const { return isNumber(kind_) ? widthOf(kind_) : 4; }

Bytes CandidateSet::keyOf(const Bytes& value) const {
  if (isNumber(kind_)) return value;
  Bytes key;
  putNumber(key, digest(value), 4);
  return key;
}

std::size_t CandidateSet::bytesPerCandidate() const { return 4 + (shared_ ? 0 : keyWidth()); }

std::size_t CandidateSet::capacity() const {
  return bytesPerCandidate() > 8 ? kCandidateCap / 3 * 2 : kCandidateCap;
}

void CandidateSet::materializeKeys() {
  const Bytes key = keyOf(*shared_);
  keys_.reserve(addresses_.size() * key.size());
  for (std::size_t i = 0; i < addresses_.size(); ++i) keys_.insert(keys_.end(), key.begin(), key.end());
  shared_.reset();
}

bool CandidateSet::add(std::uint32_t address, const Bytes& value) {
  if (addresses_.empty() && keys_.empty()) shared_ = value;
  else if (shared_ && *shared_ != value) materializeKeys();
  if (addresses_.size() >= capacity()) return false;
  addresses_.push_back(address);
  if (!shared_) {
    const Bytes key = keyOf(value);
    keys_.insert(keys_.end(), key.begin(), key.end());
  }
  return true;
}

Bytes CandidateSet::valueBefore(std::size_t i) const {
  if (shared_) return *shared_;
  const std::size_t w = keyWidth();
  return Bytes(reinterpret_cast<const char*>(keys_.data() + i * w), w);
}

bool CandidateSet::sameAsBefore(std::size_t i, const Bytes& now) const {
  if (shared_) return *shared_ == now;
  return valueBefore(i) == keyOf(now);
}

void CandidateSet::serialize(Bytes& out) const {
  putNumber(out, static_cast<std::uint64_t>(kind_), 1);
  putNumber(out, width_, 4);
  putNumber(out, shared_ ? 1 : 0, 1);
  putString(out, shared_ ? *shared_ : Bytes());
  putNumber(out, addresses_.size(), 8);
  for (std::uint32_t a : addresses_) putNumber(out, a, 4);
  out.append(reinterpret_cast<const char*>(keys_.data()), keys_.size());
}

std::optional<CandidateSet> CandidateSet::deserialize(const Bytes& in, std::size_t& at) {
  RecordReader r(in, at);
  std::uint64_t kind = 0, width = 0, shared = 0, count = 0;
  Bytes value;
  if (!r.number(kind, 1) || kind > static_cast<std::uint64_t>(ValueType::kBytes) || !r.number(width, 4) ||
      !r.number(shared, 1) || shared > 1 || !r.string(value, 1u << 20) || !r.number(count, 8) || count > kCandidateCap)
    return std::nullopt;
  CandidateSet set(static_cast<ValueType>(kind), width);
  if (width == 0 || width > kLongestValue || (isNumber(set.kind_) && width != widthOf(set.kind_))) return std::nullopt;
  // A kept value is one the candidates showed: as wide as they are.
  if (shared && value.size() != width) return std::nullopt;
  if (shared) set.shared_ = value;
  if (!r.room(count * 4)) return std::nullopt;
  set.addresses_.resize(count);
  for (std::uint64_t i = 0, a = 0; i < count; ++i) {
    r.number(a, 4);
    if (i > 0 && a <= set.addresses_[i - 1]) return std::nullopt;
    set.addresses_[i] = static_cast<std::uint32_t>(a);
  }
  if (!shared) {
    set.keys_.resize(count * set.keyWidth());
    if (!r.raw(set.keys_.data(), set.keys_.size())) return std::nullopt;
  }
  return set;
}

}  // namespace kirimine
