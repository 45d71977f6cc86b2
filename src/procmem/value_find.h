// The value search of a memory editor, over the game's memory: a first scan
// for a value in every region the game can write (or every readable one),
// then next scans that keep the candidates whose value meets a condition.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/platform.h"
#include "procmem/candidate_set.h"

namespace kirimine {

// The game's memory is read in pieces of this size: small enough that a
// piece is still in the cache when it is searched (measured against 1 MiB
// pieces: the scan of 1 GiB went from 0.69 to about 0.78 of a bare read).
inline constexpr std::size_t kScanPieceSize = std::size_t{1} << 18;

// A first scan shares out the regions among its threads in slices of this
// size, and a next scan the candidates in parts of this many.
inline constexpr std::uint64_t kScanSliceSize = std::uint64_t{16} * kScanPieceSize;
inline constexpr std::size_t kNextScanPart = std::size_t{1} << 16;

struct FirstScan {
  ValueType kind = ValueType::kU32;
  Bytes value;
  bool readOnlyToo = false;  // read-only regions as well as writable ones
  bool everyAddress = false;  // not only addresses aligned to the width
};

enum class ScanOutcome { kDone, kNoMap, kTooMany };

// [start, end) of the game's memory, below 4 GiB.
struct ScanRegion {
  std::uint32_t start = 0;
  std::uint64_t end = 0;
};

// The readable regions below 4 GiB, the read-only ones only when asked;
// nullopt when the system cannot tell.
std::optional<std::vector<ScanRegion>> scanRegions(ProcessService& processes, int handle, bool readOnlyToo);

// Every address of the regions holding the value. A piece that cannot be
// read is passed over; a value across two pieces is found.
ScanOutcome firstScan(ProcessService& processes, int handle, const FirstScan& scan, CandidateSet& found);

enum class Condition { kEquals, kChanged, kUnchanged, kIncreased, kDecreased, kIncreasedBy, kDecreasedBy };

struct NextScan {
  Condition condition = Condition::kChanged;
  Bytes value;  // kEquals: the value; kIncreasedBy and kDecreasedBy: the step (decimal text)
};

// The conditions of a next scan: the word the command line takes, and the
// label the dialog shows, in the order both offer them.
struct ConditionWord {
  std::string_view word;
  Condition condition;
  bool takesValue;   // the value (=) or the step (+, -)
  bool numbersOnly;  // text and byte strings are only asked whether they changed
  const char* label;  // Shift-JIS
};
inline constexpr ConditionWord kConditionWords[] = {
    {"=", Condition::kEquals, true, false, msg::kConditionEquals},
    {"changed", Condition::kChanged, false, false, msg::kConditionChanged},
    {"unchanged", Condition::kUnchanged, false, false, msg::kConditionUnchanged},
    {"increased", Condition::kIncreased, false, true, msg::kConditionIncreased},
    {"decreased", Condition::kDecreased, false, true, msg::kConditionDecreased},
    {"+", Condition::kIncreasedBy, true, true, msg::kConditionIncreasedBy},
    {"-", Condition::kDecreasedBy, true, true, msg::kConditionDecreasedBy},
};

// The scan of one condition with its value or step (ignored when it takes
// none); nullopt when the value is no value of the kind, or the condition
// compares numbers and the kind is text or bytes.
std::optional<NextScan> conditionOf(const ConditionWord& condition, std::string_view value, ValueType kind);

// "= VALUE", "changed", "unchanged", "increased", "decreased", "+ N", "- N"
// (the words as given on the command line) for candidates of this kind;
// nullopt for anything else, or a comparison text and byte strings have not.
std::optional<NextScan> parseCondition(const std::vector<std::string_view>& words, ValueType kind);

// The candidates that meet the condition now, with the values they show now.
// A candidate that can no longer be read is dropped.
CandidateSet nextScan(ProcessService& processes, int handle, const CandidateSet& before, const NextScan& scan);

// The value each candidate shows now, read in few pieces; nullopt where it
// cannot be read.
std::vector<std::optional<Bytes>> currentValues(ProcessService& processes, int handle,
                                                const std::vector<std::uint32_t>& addresses, std::size_t width);

}  // namespace kirimine
