// What the find dialog of either window does, without a toolkit: a first
// scan of the game's memory for a value and next scans that narrow it, kept
// in the game folder's find\search.cand exactly as the command line keeps
// them (so either can go on with the other's search); the candidates with
// their values now; a watch list kept in find\watch.txt; a value written
// through the guarded write; and the program lines for a watched value put
// on the clipboard. Every call gives the dialog's status line; texts are
// Shift-JIS.
//
// The dialog owns one for as long as it is open:
//   ValueSearch search(processes, files);
//   status = search.firstScan("GAME.EXE", ValueType::kU32, "1200", false, false);
//   rows = search.candidateRows();   // again on every refresh
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "procmem/saved_search.h"
#include "procmem/value_find.h"
#include "procmem/watch_list.h"

namespace kirimine {

// The kinds the dialog offers, in its order, by their names ("u32" ...).
inline constexpr std::array<ValueType, 9> kOfferedKinds = {
    ValueType::kU32, ValueType::kI32, ValueType::kU16, ValueType::kU8,  ValueType::kU64,
    ValueType::kF32, ValueType::kF64, ValueType::kText, ValueType::kBytes};

// The candidate list shows this many; the count says how many there are.
inline constexpr std::size_t kShownCandidates = 100;

// One line of the candidate list or the watch list, as shown.
struct ValueRow {
  WatchedValue value;
  Bytes address;  // "0x10001024"
  Bytes kind;     // "u32"
  Bytes now;      // the value now, or kFindUnreadable
  Bytes before;   // candidates: the value at the last scan (numbers only)
  Bytes name;     // watch list: the author's name for it
};

class ValueSearch {
 public:
  ValueSearch(ProcessService& processes, FileSystem& files);
  ~ValueSearch();
  ValueSearch(const ValueSearch&) = delete;
  ValueSearch& operator=(const ValueSearch&) = delete;

  // The game of the search kept in the folder (empty when none), which the
  // dialog offers first, and whether that search can be gone on with. When
  // the game has ended or restarted since, the search is not gone on with,
  // but the watch list shows the values of the game running now.
  Bytes keptGame() const { return keptGame_; }
  bool hasSearch() const { return search_.has_value(); }
  std::size_t candidateCount() const { return search_ ? search_->candidates.size() : 0; }
  // The kind searched for; u32 before any search.
  ValueType searchedKind() const { return search_ ? search_->candidates.kind() : ValueType::kU32; }
  // Its place in kOfferedKinds, for the dialog's list of kinds.
  std::size_t searchedKindChoice() const {
    return static_cast<std::size_t>(std::find(kOfferedKinds.begin(), kOfferedKinds.end(), searchedKind()) -
                                    kOfferedKinds.begin());
  }

  // The value text is a number as typed (full-width digits taken as half-width),
  // Shift-JIS text, or hexadecimal pairs.
  Bytes firstScan(const Bytes& exeName, ValueType kind, const Bytes& valueText, bool readOnlyToo, bool everyAddress);
  // `choice` indexes kConditionWords; the value box's text when it takes one.
  Bytes nextScan(std::size_t choice, const Bytes& valueText);
  // The status line for the search as it stands: the count of candidates.
  Bytes countText() const;

  // The first kShownCandidates candidates with their values now.
  std::vector<ValueRow> candidateRows();
  // The watch list with the values now.
  std::vector<ValueRow> watchRows();

  // Adds candidate row `row` (of candidateRows()) under `name`, kept in the
  // folder's watch list.
  Bytes watch(std::size_t row, const Bytes& name);
  Bytes unwatch(std::size_t row);
  // Writes the value typed for watch row `row` into the game.
  Bytes setValue(std::size_t row, const Bytes& valueText);
  // Puts the program lines for watch row `row` on the clipboard.
  Bytes copySnippet(std::size_t row, Clipboard& clipboard);

 private:
  // The game's memory open for the search's process; false with the status.
  bool openFor(const ProcessEntry& game, Bytes& status);
  // Whether the search still belongs to the running game; the status when not.
  bool stillOurs(Bytes& status);
  Bytes valueOrUnreadable(const WatchedValue& value);
  void closeGame();

  ProcessService& processes_;
  FileSystem& files_;
  std::optional<SavedSearch> search_;
  Bytes keptGame_;
  int handle_ = -1;
  std::uint32_t openId_ = 0;
  std::vector<NamedValue> watched_;
};

}  // namespace kirimine
