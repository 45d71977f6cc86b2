// The next scans of a value search, and the reads of candidates' values now.
#include <algorithm>

#include "procmem/qbmio.h"
#include "procmem/value_find.h"

namespace kirimine {
namespace {

// The runs of readable pages, to keep a read of many candidates inside one.
std::vector<MappedRun> readableMap(ProcessService& processes, int handle) {
  std::vector<MappedRun> runs;
  if (!processes.readableRuns(handle, 0, kAddressSpaceEnd, runs)) runs.clear();
  return runs;
}

// The end of the run holding the address; the address itself when none does.
std::uint64_t runEndAt(const std::vector<MappedRun>& runs, std::uint64_t address) {
  auto run = std::upper_bound(runs.begin(), runs.end(), address,
                              [](std::uint64_t a, const MappedRun& r) { return a < r.end; });
  return run != runs.end() && run->start <= address ? run->end : address;
}

bool meets(const CandidateSet& before, std::size_t i, const Bytes& now, const NextScan& scan) {
  const ValueType kind = before.kind();
  switch (scan.condition) {
    case Condition::kEquals: return now == scan.value;
    case Condition::kChanged: return !before.sameAsBefore(i, now);
    case Condition::kUnchanged: return before.sameAsBefore(i, now);
    case Condition::kIncreased: return compareNumbers(kind, now, before.valueBefore(i)) > 0;
    case Condition::kDecreased: return compareNumbers(kind, now, before.valueBefore(i)) < 0;
    case Condition::kIncreasedBy:
    case Condition::kDecreasedBy:
      return stepNumber(kind, before.valueBefore(i), scan.value, scan.condition == Condition::kIncreasedBy) == now;
  }
  return false;
}

}  // namespace

std::optional<NextScan> parseCondition(const std::vector<std::string_view>& words, ValueType kind) {
  if (words.empty()) return std::nullopt;
  for (const ConditionWord& w : kConditionWords) {
    if (w.word != words[0]) continue;
    if (words.size() != (w.takesValue ? 2u : 1u)) return std::nullopt;
    return conditionOf(w, w.takesValue ? words[1] : std::string_view{}, kind);
  }
  return std::nullopt;
}

std::optional<NextScan> conditionOf(const ConditionWord& w, std::string_view value, ValueType kind) {
  if (w.numbersOnly && !isNumber(kind)) return std::nullopt;
  NextScan scan{w.condition, {}};
  if (w.condition == Condition::kEquals) {
    std::optional<Bytes> bytes = encodeValue(kind, value);
    if (!bytes) return std::nullopt;
    scan.value = *bytes;
  } else if (w.takesValue) {
    if (!encodeValue(ValueType::kF64, value)) return std::nullopt;
    scan.value = Bytes(value);
  }
  return scan;
}

namespace {

// Candidates are read a run at a time, up to this much in one read: a next
// scan compares a few bytes per candidate, so larger reads cost less.
constexpr std::uint64_t kCandidateReadSize = std::uint64_t{1} << 20;

// Calls f(i, value) with the value each readable candidate shows now, read
// a run of candidates at a time (up to kCandidateReadSize, inside one
// readable run).
template <typename F>
void forEachCurrentValue(ProcessService& processes, int handle, const std::vector<std::uint32_t>& addresses,
                         std::size_t width, F&& f) {
  const std::vector<MappedRun> runs = readableMap(processes, handle);
  Bytes piece, one(width, '\0');
  for (std::size_t i = 0; i < addresses.size();) {
    const std::uint64_t start = addresses[i];
    const std::uint64_t limit = std::min(runEndAt(runs, start), start + kCandidateReadSize);
    std::size_t j = i;
    while (j < addresses.size() && addresses[j] + width <= limit) ++j;
    piece.resize(j > i ? static_cast<std::size_t>(addresses[j - 1] + width - start) : 0);
    const bool read = j > i && processes.readMemory(handle, addresses[i], piece.data(), piece.size());
    if (!read) j = i + 1;  // alone, the candidate may still be read
    for (std::size_t k = i; k < j; ++k) {
      if (read) f(k, std::string_view(piece).substr(static_cast<std::size_t>(addresses[k] - start), width));
      else if (processes.readMemory(handle, addresses[k], one.data(), width)) f(k, std::string_view(one));
    }
    i = j;
  }
}

}  // namespace

std::vector<std::optional<Bytes>> currentValues(ProcessService& processes, int handle,
                                                const std::vector<std::uint32_t>& addresses, std::size_t width) {
  std::vector<std::optional<Bytes>> values(addresses.size());
  forEachCurrentValue(processes, handle, addresses, width,
                      [&](std::size_t i, std::string_view value) { values[i] = Bytes(value); });
  return values;
}

CandidateSet nextScan(ProcessService& processes, int handle, const CandidateSet& before, const NextScan& scan) {
  CandidateSet after(before.kind(), before.valueWidth());
  Bytes now;
  forEachCurrentValue(processes, handle, before.addresses(), before.valueWidth(),
                      [&](std::size_t i, std::string_view value) {
                        now.assign(value);
                        if (meets(before, i, now, scan)) after.add(before.address(i), now);
                      });
  return after;
}

}  // namespace kirimine
