/*
 * Drives the find dialog's search through one open memory handle of the game, which is reopened
 * only when the process id changes. The kept search is loaded by the constructor, and again by
 * stillOurs when none is held. Each scan that changes the candidates saves them back to the
 * folder, so the command line sees the same file. Candidate and watch rows read their current
 * values through that handle, or show the unreadable text when none is open. Watch list edits
 * write the file first and change the list in memory only when that write succeeds.
 */
#include "app/core/value_search.h"

#include <algorithm>
#include <string>

#include "app/core/grouped_number.h"
#include "platform/messages.h"
#include "procmem/hex_text.h"
#include "procmem/value_snippet.h"

namespace kirimine {
namespace {

// Full-width digits, signs and the point, as a Japanese input method types
// them, read as the half-width ones a number is made of.
Bytes halfWidthNumber(const Bytes& text) {
  Bytes out;
  // Each two-byte form consumes its trail byte through ++i; a lead byte at the end pairs with
  // trail 0, which matches no form and is copied as it is.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const unsigned char trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    // The digit forms are consecutive trail bytes, so trail 0x51 gives '0' + 2 = '2'.
    if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) out += static_cast<char>('0' + trail - 0x4F), ++i;
    else if (lead == 0x81 && trail == 0x44) out += '.', ++i;
    else if (lead == 0x81 && trail == 0x7C) out += '-', ++i;
    else if (lead == 0x81 && trail == 0x7B) out += '+', ++i;
    else out += text[i];
  }
  return out;
}

// The typed text as the kind reads it: numbers without the blanks around
// them and in half-width digits; text and bytes as they are.
Bytes typedFor(ValueType kind, const Bytes& text) {
  // Text and byte kinds skip the conversion, so blanks they were typed with stay part of the
  // value.
  if (!isNumber(kind)) return text;
  Bytes half = halfWidthNumber(text);
  const std::size_t first = half.find_first_not_of(" \t");
  // Empty or all-blank text gives empty text.
  if (first == Bytes::npos) return {};
  // Trims spaces and tabs at both ends: "  12 " becomes "12".
  return half.substr(first, half.find_last_not_of(" \t") - first + 1);
}

Bytes addressText(std::uint32_t address) { return "0x" + hex8(address); }

}  // namespace

// The watch list is read first, so it shows even when no saved search exists or decodes.
ValueSearch::ValueSearch(ProcessService& processes, FileSystem& files) : processes_(processes), files_(files) {
  watched_ = readWatchList(files_);
  Bytes bytes;
  // A missing or unreadable search file leaves no search and no kept game.
  if (!files_.exists(kSavedSearchPath) || !files_.readWholeFile(kSavedSearchPath, bytes)) return;
  const std::optional<SavedSearch> kept = decodeSearch(bytes);
  if (!kept) return;
  keptGame_ = kept->exeName;
  Bytes ignored;
  // Only the same run of the kept game restores the search; an ended or restarted game keeps its
  // name for the dialog but not the search.
  if (gameStateOf(processes_, *kept) == GameState::kSameRun) {
    // The search is kept only when the game's memory could be opened.
    if (openFor(kept->process, ignored)) search_ = kept;
  } else if (const std::optional<ProcessEntry> game = findGame(processes_, keptGame_)) {
    openFor(*game, ignored);  // the watch list's values are read from the game running now
  }
}

ValueSearch::~ValueSearch() { closeGame(); }

void ValueSearch::closeGame() {
  // handle_ below 0 means nothing is open; resetting it makes a second close, such as the
  // destructor's, do nothing.
  if (handle_ >= 0) processes_.closeMemory(handle_);
  handle_ = -1;
}

bool ValueSearch::openFor(const ProcessEntry& game, Bytes& status) {
  // A handle already open for the same process id is reused, so refreshes do not reopen it.
  if (handle_ >= 0 && openId_ == game.id) return true;
  closeGame();
  handle_ = processes_.openMemory(game.id);
  // openId_ is recorded even on failure; handle_ of -1 still forces a reopen on the next call.
  openId_ = game.id;
  if (handle_ < 0) status = msg::kOpenMemoryError;
  return handle_ >= 0;
}

bool ValueSearch::stillOurs(Bytes& status) {
  if (!search_) {
    // A search the command line made since the dialog opened is gone on with.
    KeptSearch kept = loadSearch(files_, processes_);
    // With nothing in the folder, the status is the loader's problem and detail joined.
    if (!kept.search) return status = kept.problem + kept.detail, false;
    search_ = std::move(kept.search);
    keptGame_ = search_->exeName;
  }
  // An ended or restarted game falls through to drop the search, so the next call looks in the
  // folder again.
  switch (gameStateOf(processes_, *search_)) {
    case GameState::kEnded: status = msg::kFindGameEnded; break;
    case GameState::kRestarted: status = msg::kFindGameRestarted; break;
    // The same run opens, or reuses, the handle for the recorded process, not one found by name.
    case GameState::kSameRun: return openFor(search_->process, status);
  }
  search_.reset();
  return false;
}

Bytes ValueSearch::countText() const {
  if (!search_) return {};
  // For example, 1500 candidates give "1,500" with the unit, and since 1500 exceeds
  // kShownCandidates the note that only the first ones are shown.
  Bytes text = msg::kFindCandidateCount + groupedNumber(static_cast<std::int64_t>(search_->candidates.size())) +
               msg::kFindCountUnit;
  if (search_->candidates.size() > kShownCandidates) text += msg::kFindFirstShown;
  return text;
}

Bytes ValueSearch::firstScan(const Bytes& exeName, ValueType kind, const Bytes& valueText, bool readOnlyToo,
                             bool everyAddress) {
  // An empty name, or one of only spaces, is refused before anything is read.
  if (exeName.find_first_not_of(' ') == Bytes::npos) return msg::kFindNoGameName;
  // The value is checked before the game is looked for, so a bad number is reported even when the
  // game is not running.
  const std::optional<Bytes> value = encodeValue(kind, typedFor(kind, valueText));
  if (!value) return msg::kFindNotAValue + valueText;
  const std::optional<ProcessEntry> game = findGame(processes_, exeName);
  if (!game) return msg::kTargetExeNotFound + (": " + exeName);
  Bytes status;
  if (!openFor(*game, status)) return status;
  // The new search is built apart and replaces search_ only when the scan finishes, so a failed
  // scan keeps the previous search.
  SavedSearch search{exeName, *game, readOnlyToo, everyAddress, {}};
  switch (kirimine::firstScan(processes_, handle_, {kind, *value, readOnlyToo, everyAddress}, search.candidates)) {
    case ScanOutcome::kNoMap: return msg::kFindNoMemoryMap;
    case ScanOutcome::kTooMany: return msg::kFindTooMany;
    case ScanOutcome::kDone: break;
  }
  search_ = std::move(search);
  keptGame_ = exeName;
  // A failed save still keeps the new search in memory; only the status says the file was not
  // written.
  if (!saveSearch(files_, *search_)) return msg::kFindNotSaved + Bytes(kSavedSearchPath);
  return countText();
}

Bytes ValueSearch::nextScan(std::size_t choice, const Bytes& valueText) {
  // An out-of-range choice is refused before the kept search is checked.
  if (choice >= std::size(kConditionWords)) return msg::kFindNoCondition;
  Bytes status;
  if (!stillOurs(status)) return status;
  const ValueType kind = search_->candidates.kind();
  const ConditionWord& condition = kConditionWords[choice];
  // Equality reads the value in the searched kind, and other conditions that take a value read it
  // as the f64 kind; conditions without a value get empty text.
  const Bytes typed = condition.takesValue ? typedFor(condition.condition == Condition::kEquals ? kind : ValueType::kF64, valueText) : Bytes{};
  const std::optional<NextScan> scan = conditionOf(condition, typed, kind);
  if (!scan) return msg::kFindNotAValue + valueText;
  // The narrowed set replaces the old one before the save, so the dialog shows it even if the save
  // fails.
  search_->candidates = kirimine::nextScan(processes_, handle_, search_->candidates, *scan);
  if (!saveSearch(files_, *search_)) return msg::kFindNotSaved + Bytes(kSavedSearchPath);
  return countText();
}

Bytes ValueSearch::valueOrUnreadable(const WatchedValue& value) {
  // With no handle open nothing is read, and the row shows the unreadable text.
  const std::optional<Bytes> now = handle_ >= 0 ? readWatchedValue(processes_, handle_, value) : std::nullopt;
  return now ? formatValue(value.kind, *now) : Bytes(msg::kFindUnreadable);
}

std::vector<ValueRow> ValueSearch::candidateRows() {
  std::vector<ValueRow> rows;
  if (!search_) return rows;
  const CandidateSet& set = search_->candidates;
  // Only the first min(size, kShownCandidates) addresses are read, so 250 candidates give 100
  // rows.
  const std::vector<std::uint32_t> shown(set.addresses().begin(),
                                         set.addresses().begin() + std::min(set.size(), kShownCandidates));
  // Without an open handle every value is empty, so each row shows the unreadable text.
  const std::vector<std::optional<Bytes>> now =
      handle_ >= 0 ? currentValues(processes_, handle_, shown, set.valueWidth())
                   : std::vector<std::optional<Bytes>>(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ValueRow row{{shown[i], set.kind(), set.valueWidth()}, addressText(shown[i]), Bytes(nameOf(set.kind())), {}, {}, {}};
    row.now = now[i] ? formatValue(set.kind(), *now[i]) : Bytes(msg::kFindUnreadable);
    // The value at the last scan is shown only for number kinds; text and bytes leave it empty.
    if (isNumber(set.kind())) row.before = formatValue(set.kind(), Bytes(set.valueBefore(i)));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ValueRow> ValueSearch::watchRows() {
  std::vector<ValueRow> rows;
  for (const NamedValue& n : watched_) {
    // Watch rows carry the entry's name and leave the earlier value empty.
    ValueRow row{n.value, addressText(n.value.address), Bytes(nameOf(n.value.kind)), {}, {}, n.name};
    row.now = valueOrUnreadable(n.value);
    rows.push_back(std::move(row));
  }
  return rows;
}

Bytes ValueSearch::watch(std::size_t row, const Bytes& name) {
  // The row must be one the candidate list shows, so row 100 of 250 candidates is refused.
  if (!search_ || row >= std::min(search_->candidates.size(), kShownCandidates)) return msg::kFindChooseCandidate;
  const CandidateSet& set = search_->candidates;
  // The list is built apart, and watched_ takes it only after the file is written, so a failed
  // write leaves both as they were.
  const std::vector<NamedValue> list = withValue(watched_, {{set.address(row), set.kind(), set.valueWidth()}, name});
  if (!writeWatchList(files_, list)) return msg::kFindWatchNotSaved + Bytes(kWatchListPath);
  watched_ = list;
  return msg::kFindWatched + watchedValueName({set.address(row), set.kind(), set.valueWidth()});
}

Bytes ValueSearch::unwatch(std::size_t row) {
  if (row >= watched_.size()) return msg::kFindChooseWatch;
  std::vector<NamedValue> list = watched_;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
  if (!writeWatchList(files_, list)) return msg::kFindWatchNotSaved + Bytes(kWatchListPath);
  // The name is taken from the old list before it is replaced, since row indexes that list.
  const Bytes gone = watchedValueName(watched_[row].value);
  watched_ = list;
  return msg::kFindUnwatched + gone;
}

Bytes ValueSearch::setValue(std::size_t row, const Bytes& valueText) {
  if (row >= watched_.size()) return msg::kFindChooseWatch;
  // Writing needs the game's memory open; the status names the kept game, which was not found.
  if (handle_ < 0) return msg::kTargetExeNotFound + (": " + keptGame_);
  const WatchedValue& target = watched_[row].value;
  std::optional<Bytes> bytes = encodeValue(target.kind, typedFor(target.kind, valueText));
  // Short text is padded with zero bytes to the watched width; longer text, or a number of the
  // wrong size, is refused by the next check.
  if (bytes && target.kind == ValueType::kText && bytes->size() < target.width) bytes->resize(target.width, '\0');
  if (!bytes || bytes->size() != target.width) return msg::kFindNotAValue + valueText;
  if (!writeWatchedValue(processes_, handle_, target, *bytes))
    return msg::kWatchNotWritten + watchedValueName(target);
  // The value is read back after the write, so the status shows what the game now holds.
  return msg::kFindValueWritten + watchedValueName(target) + " = " + valueOrUnreadable(target);
}

Bytes ValueSearch::copySnippet(std::size_t row, Clipboard& clipboard) {
  if (row >= watched_.size()) return msg::kFindChooseWatch;
  // With no kept game, the lines name GAME.EXE.
  const std::optional<Bytes> lines = valueSnippet(keptGame_.empty() ? Bytes("GAME.EXE") : keptGame_, watched_[row].value);
  if (!lines) return msg::kFindSnippetKinds;
  return clipboard.putText(*lines) ? msg::kFindSnippetCopied : msg::kFindClipboardRefused;
}

}  // namespace kirimine
