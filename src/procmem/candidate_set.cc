/*
 * Builds, merges and stores the candidate list declared in candidate_set.h. add and append grow
 * the sorted address vector together with either one shared value or a key array with one key per
 * candidate. Both switch from the shared form to per-candidate keys through materializeKeys as
 * soon as a differing value arrives. Keys are the value's own bytes for numbers and an FNV-1a
 * digest for other kinds, so keyWidth, bytesPerCandidate and capacity all follow from kind_ and
 * from whether shared_ is set. deserialize reads back the field order serialize writes and rejects
 * records that break these rules.
 */
#include "procmem/candidate_set.h"

#include <cstring>

#include "procmem/byte_record.h"

namespace kirimine {
namespace {

// FNV-1a: text that changed is told from text that did not but by chance
// one time in four thousand million.
std::uint32_t digest(std::string_view bytes) {
  // The 32-bit FNV offset basis and prime; unsigned multiplication wraps modulo 2^32, so no mask
  // is needed.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

std::size_t CandidateSet::keyWidth() const { return isNumber(kind_) ? widthOf(kind_) : 4; }

Bytes CandidateSet::keyOf(std::string_view value) const {
  if (isNumber(kind_)) return Bytes(value);
  Bytes key;
  putNumber(key, digest(value), 4);
  return key;
}

// A shared set costs 4 bytes a candidate, a 4-byte number with keys 8, and an 8-byte number with
// keys 4 + 8 = 12.
std::size_t CandidateSet::bytesPerCandidate() const { return 4 + (shared_ ? 0 : keyWidth()); }

std::size_t CandidateSet::capacity() const {
  // Only the 12-byte case exceeds 8: 2^26 / 3 * 2 = 22369621 * 2 = 44739242 candidates, so its
  // keys stay near the same total memory.
  return bytesPerCandidate() > 8 ? kCandidateCap / 3 * 2 : kCandidateCap;
}

void CandidateSet::materializeKeys() {
  // The key is taken before shared_ is reset, and one copy is stored per address already held, so
  // every earlier candidate keeps the value they all showed.
  const Bytes key = keyOf(*shared_);
  keys_.reserve(addresses_.size() * key.size());
  for (std::size_t i = 0; i < addresses_.size(); ++i) keys_.insert(keys_.end(), key.begin(), key.end());
  shared_.reset();
}

bool CandidateSet::add(std::uint32_t address, std::string_view value) {
  // The first candidate of an empty set becomes the shared value; a later differing one turns the
  // set into per-candidate keys.
  if (addresses_.empty() && keys_.empty()) shared_ = Bytes(value);
  else if (shared_ && !sameBytes(*shared_, value)) materializeKeys();
  // The cap is checked after any switch to keys, so a refused add leaves keys and addresses the
  // same length.
  if (addresses_.size() >= capacity()) return false;
  addresses_.push_back(address);
  if (shared_) return true;
  if (isNumber(kind_)) {
    keys_.insert(keys_.end(), value.begin(), value.end());
  } else {
    const Bytes key = keyOf(value);
    keys_.insert(keys_.end(), key.begin(), key.end());
  }
  return true;
}

bool CandidateSet::append(CandidateSet&& above) {
  if (above.empty()) return true;
  // An empty target takes the other set's storage as it stands, shared form included.
  if (addresses_.empty() && keys_.empty()) {
    addresses_ = std::move(above.addresses_);
    keys_ = std::move(above.keys_);
    shared_ = std::move(above.shared_);
  } else {
    // Both sides are brought to one form: per-candidate keys unless both share the same value.
    if (shared_ && (!above.shared_ || *above.shared_ != *shared_)) materializeKeys();
    if (!shared_ && above.shared_) above.materializeKeys();
    addresses_.insert(addresses_.end(), above.addresses_.begin(), above.addresses_.end());
    keys_.insert(keys_.end(), above.keys_.begin(), above.keys_.end());
  }
  // The moved-from set is left empty with this set's kind and width.
  above = CandidateSet(kind_, width_);
  if (addresses_.size() <= capacity()) return true;
  addresses_.resize(capacity());
  // Keys are cut to match the trimmed addresses, so key i still belongs to address i.
  if (!shared_) keys_.resize(addresses_.size() * keyWidth());
  return false;
}

void CandidateSet::serialize(Bytes& out) const {
  // Field order: kind (1 byte), width (4), shared flag (1), shared value as a length-prefixed
  // string, count (8), addresses (4 each), then the raw keys.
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
  // Room for all addresses is checked once, so the reads in the loop cannot run short; count is at
  // most 2^26, so count * 4 cannot overflow.
  if (!r.room(count * 4)) return std::nullopt;
  set.addresses_.resize(count);
  for (std::uint64_t i = 0, a = 0; i < count; ++i) {
    r.number(a, 4);
    // Addresses must rise strictly, which rejects duplicates as well as unsorted records.
    if (i > 0 && a <= set.addresses_[i - 1]) return std::nullopt;
    set.addresses_[i] = static_cast<std::uint32_t>(a);
  }
  // A shared set stores no keys, so there is nothing further to read.
  if (!shared) {
    set.keys_.resize(count * set.keyWidth());
    if (!r.raw(set.keys_.data(), set.keys_.size())) return std::nullopt;
  }
  return set;
}

}  // namespace kirimine
