// The next scans of a value search, and the reads of candidates' values now.
#include <algorithm>
#include <cstring>
#include <memory>

#include "procmem/parallel_parts.h"
#include "procmem/qbmio.h"
#include "procmem/value_find.h"

namespace kirimine {
namespace {

// The runs of readable pages the candidates lie in, to keep a read of many
// candidates inside one. Only their pages are asked for: the system's look
// at the whole address space would cost more than a small next scan.
std::vector<MappedRun> readableMap(ProcessService& processes, int handle, const std::vector<std::uint32_t>& addresses,
                                   std::size_t width) {
  std::vector<MappedRun> runs;
  if (addresses.empty()) return runs;
  const std::uint64_t page = kMemoryPageSize;
  const std::uint64_t start = addresses.front() / page * page;
  const std::uint64_t end = std::min((addresses.back() + width + page - 1) / page * page, kAddressSpaceEnd);
  if (!processes.readableRuns(handle, start, end, runs)) runs.clear();
  return runs;
}

// The end of the run holding the address; the address itself when none does.
std::uint64_t runEndAt(const std::vector<MappedRun>& runs, std::uint64_t address) {
  auto run = std::upper_bound(runs.begin(), runs.end(), address,
                              [](std::uint64_t a, const MappedRun& r) { return a < r.end; });
  return run != runs.end() && run->start <= address ? run->end : address;
}

// A next scan's condition made ready once, so that a candidate costs a
// compare of the bytes it shows now with those it showed before.
class CandidateTest {
 public:
  CandidateTest(const CandidateSet& before, const NextScan& scan)
      : before_(before), scan_(scan), kind_(before.kind()) {
    if (scan.condition == Condition::kIncreasedBy || scan.condition == Condition::kDecreasedBy)
      step_ = parseStep(kind_, scan.value);
  }

  bool meets(std::size_t i, std::string_view now) const {
    switch (scan_.condition) {
      case Condition::kEquals: return sameBytes(now, scan_.value);
      case Condition::kChanged: return !before_.sameAsBefore(i, now);
      case Condition::kUnchanged: return before_.sameAsBefore(i, now);
      case Condition::kIncreased: return compareNumbers(kind_, now, before_.valueBefore(i)) > 0;
      case Condition::kDecreased: return compareNumbers(kind_, now, before_.valueBefore(i)) < 0;
      case Condition::kIncreasedBy:
      case Condition::kDecreasedBy:
        return step_ && stepNumber(kind_, before_.valueBefore(i), *step_,
                                   scan_.condition == Condition::kIncreasedBy) == now;
    }
    return false;
  }

 private:
  const CandidateSet& before_;
  const NextScan& scan_;
  ValueType kind_;
  std::optional<NumberStep> step_;
};

// The common next scans of numbers, "= V", "changed" and "unchanged", with
// the values compared as whole numbers of the width: a load and a compare
// for each candidate.
template <typename T>
class SameNumberTest {
 public:
  SameNumberTest(const CandidateSet& before, const NextScan& scan)
      : before_(before), given_(scan.condition == Condition::kEquals),
        wantSame_(scan.condition != Condition::kChanged), value_(given_ ? numberAt(scan.value.data()) : T{}) {}

  bool meets(std::size_t i, std::string_view now) const {
    const T then = given_ ? value_ : numberAt(before_.valueBefore(i).data());
    return (numberAt(now.data()) == then) == wantSame_;
  }

 private:
  static T numberAt(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  const CandidateSet& before_;
  bool given_;     // compared with the value given, not the one before
  bool wantSame_;  // kept when equal, not when different
  T value_;
};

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

// Calls f(i, value) for each candidate i in [from, to) with the value it
// shows now, when it can be read: a run of candidates at a time (up to
// kCandidateReadSize, inside one readable run).
template <typename F>
void forEachCurrentValue(ProcessService& processes, int handle, const std::vector<MappedRun>& runs,
                         const std::vector<std::uint32_t>& addresses, std::size_t from, std::size_t to,
                         std::size_t width, F&& f) {
  // Not a string: a string's bytes would be cleared before every read.
  const std::unique_ptr<char[]> piece(new char[kCandidateReadSize]);
  Bytes one(width, '\0');
  for (std::size_t i = from; i < to;) {
    const std::uint64_t start = addresses[i];
    const std::uint64_t limit = std::min(runEndAt(runs, start), start + kCandidateReadSize);
    std::size_t j = i;
    while (j < to && addresses[j] + width <= limit) ++j;
    const std::size_t size = j > i ? static_cast<std::size_t>(addresses[j - 1] + width - start) : 0;
    const bool read = j > i && processes.readMemory(handle, addresses[i], piece.get(), size);
    if (!read) j = i + 1;  // alone, the candidate may still be read
    for (std::size_t k = i; k < j; ++k) {
      if (read) f(k, std::string_view(piece.get() + (addresses[k] - start), width));
      else if (processes.readMemory(handle, addresses[k], one.data(), width)) f(k, std::string_view(one));
    }
    i = j;
  }
}

}  // namespace

std::vector<std::optional<Bytes>> currentValues(ProcessService& processes, int handle,
                                                const std::vector<std::uint32_t>& addresses, std::size_t width) {
  std::vector<std::optional<Bytes>> values(addresses.size());
  forEachCurrentValue(processes, handle, readableMap(processes, handle, addresses, width), addresses, 0,
                      addresses.size(), width, [&](std::size_t i, std::string_view value) { values[i] = Bytes(value); });
  return values;
}

namespace {

// Each part of the candidates is narrowed into a set of its own, and the
// parts' sets are joined in address order.
template <typename Test>
CandidateSet narrow(ProcessService& processes, int handle, const CandidateSet& before, const Test& test) {
  const std::size_t width = before.valueWidth();
  const std::vector<MappedRun> runs = readableMap(processes, handle, before.addresses(), width);
  const std::size_t parts = (before.size() + kNextScanPart - 1) / kNextScanPart;
  std::vector<CandidateSet> kept(parts, CandidateSet(before.kind(), width));
  runParts(parts, readWorkers(processes), [&](std::size_t part) {
    const std::size_t from = part * kNextScanPart;
    const std::size_t to = std::min(before.size(), from + kNextScanPart);
    forEachCurrentValue(processes, handle, runs, before.addresses(), from, to, width,
                        [&](std::size_t i, std::string_view now) {
                          if (test.meets(i, now)) kept[part].add(before.address(i), now);
                        });
  });
  CandidateSet after(before.kind(), width);
  for (CandidateSet& part : kept) after.append(std::move(part));
  return after;
}

template <typename T>
CandidateSet narrowNumbers(ProcessService& processes, int handle, const CandidateSet& before, const NextScan& scan) {
  return narrow(processes, handle, before, SameNumberTest<T>(before, scan));
}

}  // namespace

CandidateSet nextScan(ProcessService& processes, int handle, const CandidateSet& before, const NextScan& scan) {
  const bool sameOrNot = scan.condition == Condition::kEquals || scan.condition == Condition::kChanged ||
                         scan.condition == Condition::kUnchanged;
  if (sameOrNot && isNumber(before.kind())) {
    switch (before.valueWidth()) {
      case 1: return narrowNumbers<std::uint8_t>(processes, handle, before, scan);
      case 2: return narrowNumbers<std::uint16_t>(processes, handle, before, scan);
      case 4: return narrowNumbers<std::uint32_t>(processes, handle, before, scan);
      case 8: return narrowNumbers<std::uint64_t>(processes, handle, before, scan);
      default: break;
    }
  }
  return narrow(processes, handle, before, CandidateTest(before, scan));
}

}  // namespace kirimine
