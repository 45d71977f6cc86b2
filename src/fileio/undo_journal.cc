#include "fileio/undo_journal.h"

#include <algorithm>
#include <cstring>

namespace kirimine {

namespace {

// "KRMUNDO1", then the offset, the old length and the byte count as 64-bit
// little-endian numbers, then the old bytes.
constexpr char kMagic[8] = {'K', 'R', 'M', 'U', 'N', 'D', 'O', '1'};
constexpr std::size_t kHeaderSize = sizeof kMagic + 3 * 8;

void putNumber(Bytes& out, std::int64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

std::int64_t numberAt(const Bytes& in, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(in[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int64_t>(value);
}

bool readAt(FileSystem& fs, int handle, std::int64_t offset, std::uint8_t* dst, int n) {
  return fs.seek(handle, offset, SeekFrom::Start) >= 0 && fs.read(handle, dst, n) == n;
}

// A write refused before any byte landed leaves the file as the side file
// keeps it: there is nothing to undo.
bool alreadyAsBefore(FileSystem& fs, int handle, const Bytes& journal, std::int64_t offset, std::int64_t oldLength,
                     int kept) {
  if (fs.length(handle) != oldLength) return false;
  std::vector<std::uint8_t> now(static_cast<std::size_t>(kept));
  return kept == 0 || (readAt(fs, handle, offset, now.data(), kept) &&
                       std::memcmp(now.data(), journal.data() + kHeaderSize, static_cast<std::size_t>(kept)) == 0);
}

}  // namespace

Bytes undoJournalName(const Bytes& name) { return name + ".kmj"; }

bool keepUndoJournal(FileSystem& fs, int handle, const Bytes& name, std::int64_t offset, int n,
                     std::vector<std::uint8_t>& scratch) {
  if (name.empty() || n <= 0 || offset < 0) return false;
  const std::int64_t oldLength = fs.length(handle);
  if (oldLength < 0) return false;
  // Bytes past the old end have no old value: cutting the file back to its
  // old length undoes them.
  const int kept = static_cast<int>(std::clamp<std::int64_t>(oldLength - offset, 0, n));
  scratch.resize(static_cast<std::size_t>(kept));
  if (kept > 0 && !readAt(fs, handle, offset, scratch.data(), kept)) return false;
  Bytes journal(kMagic, sizeof kMagic);
  putNumber(journal, offset);
  putNumber(journal, oldLength);
  putNumber(journal, kept);
  journal.append(reinterpret_cast<const char*>(scratch.data()), static_cast<std::size_t>(kept));
  return fs.writeWholeFile(undoJournalName(name), journal);
}

void dropUndoJournal(FileSystem& fs, const Bytes& name) { fs.removeFile(undoJournalName(name)); }

UndoResult undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name) {
  const Bytes journalName = undoJournalName(name);
  if (name.empty() || !fs.exists(journalName)) return UndoResult::kNothing;
  Bytes journal;
  if (!fs.readWholeFile(journalName, journal)) return UndoResult::kFailed;
  const bool whole = journal.size() >= kHeaderSize && std::memcmp(journal.data(), kMagic, sizeof kMagic) == 0 &&
                     numberAt(journal, 24) >= 0 &&
                     static_cast<std::uint64_t>(numberAt(journal, 24)) == journal.size() - kHeaderSize;
  if (!whole) {
    fs.removeFile(journalName);
    return UndoResult::kNothing;
  }
  const std::int64_t offset = numberAt(journal, 8), oldLength = numberAt(journal, 16);
  const int kept = static_cast<int>(journal.size() - kHeaderSize);
  if (offset < 0 || oldLength < 0) return UndoResult::kFailed;
  if (alreadyAsBefore(fs, handle, journal, offset, oldLength, kept)) {
    fs.removeFile(journalName);
    return UndoResult::kNothing;
  }
  bool restored = (kept == 0 || (fs.seek(handle, offset, SeekFrom::Start) >= 0 &&
                                 fs.write(handle, journal.data() + kHeaderSize, kept) == kept)) &&
                  fs.setSize(handle, oldLength) == 0 && fs.seek(handle, 0, SeekFrom::Start) == 0;
  if (!restored) return UndoResult::kFailed;
  fs.removeFile(journalName);
  return UndoResult::kUndone;
}

}  // namespace kirimine
