#include "fileio/undo_journal.h"

#include <algorithm>

#include "fileio/backup_copies.h"
#include "fileio/undo_journal_text.h"
#include "platform/sjis_bytes.h"

namespace kirimine {

namespace {

constexpr int kAsideChoices = 100;

bool readAt(FileSystem& fs, int handle, std::int64_t offset, void* dst, int n) {
  return fs.seek(handle, offset, SeekFrom::Start) >= 0 && fs.read(handle, dst, n) == n;
}

// Writes old[0..oldN) back at offset where the file no longer holds it. Only
// the bytes that differ are written again: where the disk refused the write,
// it would likely refuse their old value too.
bool putOldBytesBack(FileSystem& fs, int handle, std::int64_t offset, const char* old, int oldN) {
  std::vector<char> now(static_cast<std::size_t>(oldN));
  int from = 0, to = oldN;
  if (readAt(fs, handle, offset, now.data(), oldN)) {
    while (from < to && now[static_cast<std::size_t>(from)] == old[from]) ++from;
    while (to > from && now[static_cast<std::size_t>(to - 1)] == old[to - 1]) --to;
  }
  return from == to || (fs.seek(handle, offset + from, SeekFrom::Start) >= 0 &&
                        fs.write(handle, old + from, to - from) == to - from);
}

bool startsAbsolute(const Bytes& path) {
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
  const char drive = path.size() >= 2 ? static_cast<char>(path[0] | 0x20) : 0;
  return drive >= 'a' && drive <= 'z' && path[1] == ':';
}

bool putOldLengthBack(FileSystem& fs, int handle, std::int64_t oldLength) {
  const std::int64_t length = fs.length(handle);
  return length >= 0 && (length == oldLength || fs.setSize(handle, oldLength) == 0);
}

}  // namespace

Bytes fullPathOf(FileSystem& fs, const Bytes& name) {
  return name.empty() || startsAbsolute(name) ? name : fs.currentFolder() + "\\" + name;
}

bool recordedNameIsFile(FileSystem& fs, const Bytes& recorded, const Bytes& name) {
  const Bytes key = fs.fileKey(name);
  if (fileNameOf(recorded) != recorded) return fs.fileKey(recorded) == key;
  return fs.fileKey(name.substr(0, name.size() - fileNameOf(name).size()) + recorded) == key;
}

Bytes undoJournalName(const Bytes& name, int choice) {
  return choice == 0 ? name + ".kmj" : name + "." + std::to_string(choice) + ".kmj";
}

UndoRecord::UndoRecord(const Bytes& name, std::uint64_t identity, std::int64_t oldLength) {
  reset(name, identity, oldLength);
}

void UndoRecord::reset(const Bytes& name, const Bytes& fullPath, std::uint64_t identity, std::int64_t oldLength) {
  name_ = name;
  oldLength_ = oldLength;
  places_.clear();
  keptAs_.clear();
  beginSideFile(text_, fullPath, identity, oldLength);
}

void UndoRecord::add(std::int64_t offset, const std::uint8_t* old, int oldN, const std::uint8_t* now, int n) {
  if (n <= 0) return;
  places_.push_back({offset, oldN, appendPlace(text_, offset, old, oldN, now, n)});
}

bool UndoRecord::keep(FileSystem& fs) {
  if (name_.empty()) return false;
  endSideFile(text_, static_cast<std::uint32_t>(places_.size()));
  for (int choice = 0; choice < kUndoJournalNameChoices; ++choice) {
    const Bytes journal = undoJournalName(name_, choice);
    switch (fs.createNew(journal, text_)) {
      case CreateResult::kMade:
        keptAs_ = journal;
        return true;
      case CreateResult::kNameTaken:
        continue;
      case CreateResult::kFailed:
        return false;
    }
  }
  return false;
}

void UndoRecord::drop(FileSystem& fs) {
  if (!keptAs_.empty()) fs.removeFile(keptAs_);
  keptAs_.clear();
}

bool UndoRecord::playBack(FileSystem& fs, int handle) const {
  for (const Place& p : places_) {
    if (p.oldN > 0 && !putOldBytesBack(fs, handle, p.offset, text_.data() + p.oldAt, p.oldN)) return false;
  }
  return putOldLengthBack(fs, handle, oldLength_);
}

namespace {

enum class FileState { kAsBefore, kInterrupted, kChanged, kUnreadable };

// Whether the file still holds the write the side file guards: every byte of
// every place as it was or as it was being written, and a length between the
// old one and the one the write was making.
FileState stateOf(FileSystem& fs, int handle, const KeptWrite& kept) {
  const std::uint64_t identity = fs.identity(handle);
  if (kept.identity != 0 && identity != 0 && kept.identity != identity) return FileState::kChanged;
  const std::int64_t length = fs.length(handle);
  if (length < 0) return FileState::kUnreadable;
  std::int64_t newEnd = kept.oldLength;
  for (const KeptWrite::Place& p : kept.places) newEnd = std::max(newEnd, p.offset + p.n);
  if (length < kept.oldLength || length > newEnd) return FileState::kChanged;
  bool asBefore = length == kept.oldLength;
  std::vector<char> now;
  for (const KeptWrite::Place& p : kept.places) {
    const int landed = static_cast<int>(std::clamp<std::int64_t>(length - p.offset, 0, p.n));
    now.resize(static_cast<std::size_t>(landed));
    if (landed > 0 && !readAt(fs, handle, p.offset, now.data(), landed)) return FileState::kUnreadable;
    const char* old = kept.bytes.data() + p.oldAt;
    const char* written = kept.bytes.data() + p.newAt;
    for (int i = 0; i < landed; ++i) {
      const bool isOld = i < p.oldN && now[static_cast<std::size_t>(i)] == old[i];
      if (!isOld && now[static_cast<std::size_t>(i)] != written[i]) return FileState::kChanged;
      if (!isOld) asBefore = false;
    }
  }
  return asBefore ? FileState::kAsBefore : FileState::kInterrupted;
}

bool playBack(FileSystem& fs, int handle, const KeptWrite& kept) {
  for (const KeptWrite::Place& p : kept.places) {
    if (p.oldN > 0 && !putOldBytesBack(fs, handle, p.offset, kept.bytes.data() + p.oldAt, p.oldN)) return false;
  }
  return putOldLengthBack(fs, handle, kept.oldLength);
}

}  // namespace

namespace {

// Moves a side file that no longer fits its file out of the way under a name
// no open looks at; the name it ends up under.
Bytes putAside(FileSystem& fs, const Bytes& name, const Bytes& journal, const Bytes& text) {
  for (int choice = 0; choice < kAsideChoices; ++choice) {
    const Bytes aside = name + ".stale" + (choice == 0 ? Bytes() : "." + std::to_string(choice)) + ".kmj";
    const CreateResult made = fs.createNew(aside, text);
    if (made == CreateResult::kNameTaken) continue;
    if (made == CreateResult::kMade && fs.removeFile(journal)) return aside;
    if (made == CreateResult::kMade) fs.removeFile(aside);
    break;
  }
  return journal;
}

NamesTheFile namesFile(FileSystem& fs, const Bytes& name) {
  return [&fs, &name](const Bytes& recorded) { return recordedNameIsFile(fs, recorded, name); };
}

UndoOutcome actOn(FileSystem& fs, int handle, const Bytes& name, const Bytes& journal) {
  Bytes text;
  KeptWrite kept;
  if (!fs.readWholeFile(journal, text)) return {};
  switch (readSideFile(text, namesFile(fs, name), kept)) {
    case SideFileKind::kNotOurs:
      return {};
    case SideFileKind::kCutShort:
      fs.removeFile(journal);
      return {};
    case SideFileKind::kWhole:
      break;
  }
  switch (stateOf(fs, handle, kept)) {
    case FileState::kAsBefore:
      fs.removeFile(journal);
      return {};
    case FileState::kInterrupted:
      if (!playBack(fs, handle, kept)) return {UndoResult::kFailed, journal, Bytes()};
      fs.removeFile(journal);
      return {UndoResult::kUndone, journal, Bytes()};
    case FileState::kChanged:
      return {UndoResult::kStale, journal, putAside(fs, name, journal, text)};
    case FileState::kUnreadable:
      break;
  }
  return {UndoResult::kFailed, journal, Bytes()};
}

bool plainAsciiName(const Bytes& part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != ':';
  });
}

}  // namespace

// Each name looked up alone may cost a reading of the folder, since names are
// found without regard to case, and opening a file looks for all ten. So the
// folder is listed once and only the names found in it, in any case, are
// looked up as before. Every name is looked up when the folder cannot be
// listed or the comparison could misjudge the name: one with double-byte
// characters (a name may have two codes) or a drive letter without a folder.
std::vector<Bytes> undoJournalsThatMayExist(FileSystem& fs, const Bytes& name) {
  std::vector<Bytes> journals;
  for (int choice = 0; choice < kUndoJournalNameChoices; ++choice) journals.push_back(undoJournalName(name, choice));
  const Bytes fileName = fileNameOf(name);
  const std::size_t cut = name.size() - fileName.size();
  std::vector<Bytes> listed;
  if (!plainAsciiName(fileName) || !fs.listFiles(cut == 0 ? Bytes(".") : name.substr(0, cut), listed)) return journals;
  for (Bytes& file : listed) file = asciiLowerCase(file);
  std::erase_if(journals, [&](const Bytes& journal) {
    return std::find(listed.begin(), listed.end(), asciiLowerCase(journal.substr(cut))) == listed.end();
  });
  return journals;
}

// The lock is asked for only when a side file is there, so that opening a
// file with none costs nothing more; it is not waited for, since a run that
// holds it may hold it for as long as it runs.
UndoOutcome undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name) {
  UndoOutcome outcome;
  if (name.empty() || handle < 0) return outcome;
  std::vector<Bytes> journals = undoJournalsThatMayExist(fs, name);
  std::erase_if(journals, [&](const Bytes& journal) { return !fs.exists(journal); });
  if (journals.empty() || !fs.tryLock(handle, 0)) return outcome;
  for (const Bytes& journal : journals) {
    UndoOutcome one = actOn(fs, handle, name, journal);
    if (one.result != UndoResult::kNothing) outcome = one;
  }
  fs.unlock(handle);
  if (outcome.result != UndoResult::kNothing) fs.seek(handle, 0, SeekFrom::Start);
  return outcome;
}

void dropUndoJournals(FileSystem& fs, const Bytes& name) {
  if (name.empty()) return;
  for (const Bytes& journal : undoJournalsThatMayExist(fs, name)) {
    Bytes text;
    KeptWrite kept;
    if (fs.exists(journal) && fs.readWholeFile(journal, text) &&
        readSideFile(text, namesFile(fs, name), kept) != SideFileKind::kNotOurs)
      fs.removeFile(journal);
  }
}

}  // namespace kirimine
