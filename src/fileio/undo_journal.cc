#include "fileio/undo_journal.h"

#include <cstring>
#include <vector>

namespace kirimine {

namespace {

// "KRMUNDO2", the old length and the entry count as 64-bit little-endian
// numbers; then per entry its offset and byte count, and the old bytes.
constexpr char kMagic[8] = {'K', 'R', 'M', 'U', 'N', 'D', 'O', '2'};
constexpr std::size_t kHeaderSize = sizeof kMagic + 2 * 8;
constexpr std::size_t kCountAt = sizeof kMagic + 8;

void putNumber(Bytes& out, std::int64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

void setNumber(Bytes& out, std::size_t at, std::int64_t value) {
  for (std::size_t i = 0; i < 8; ++i) out[at + i] = static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i));
}

std::int64_t numberAt(const Bytes& in, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(in[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int64_t>(value);
}

struct Entry {
  std::int64_t offset;
  const char* old;
  int n;
};

// The entries of a whole side file; false for one cut short or not ours.
bool parse(const Bytes& journal, std::int64_t& oldLength, std::vector<Entry>& entries) {
  if (journal.size() < kHeaderSize || std::memcmp(journal.data(), kMagic, sizeof kMagic) != 0) return false;
  oldLength = numberAt(journal, sizeof kMagic);
  const std::int64_t count = numberAt(journal, kCountAt);
  std::size_t at = kHeaderSize;
  for (std::int64_t k = 0; k < count; ++k) {
    if (journal.size() - at < 16) return false;
    const std::int64_t offset = numberAt(journal, at), n = numberAt(journal, at + 8);
    at += 16;
    if (offset < 0 || n < 0 || n > 0x7FFFFFFF || static_cast<std::uint64_t>(n) > journal.size() - at) return false;
    entries.push_back({offset, journal.data() + at, static_cast<int>(n)});
    at += static_cast<std::size_t>(n);
  }
  return at == journal.size() && oldLength >= 0;
}

bool readAt(FileSystem& fs, int handle, std::int64_t offset, void* dst, int n) {
  return fs.seek(handle, offset, SeekFrom::Start) >= 0 && fs.read(handle, dst, n) == n;
}

// A write refused before any byte landed leaves the file as the side file
// keeps it: there is nothing to undo.
bool alreadyAsBefore(FileSystem& fs, int handle, std::int64_t oldLength, const std::vector<Entry>& entries) {
  if (fs.length(handle) != oldLength) return false;
  std::vector<char> now;
  for (const Entry& e : entries) {
    now.resize(static_cast<std::size_t>(e.n));
    if (e.n > 0 && (!readAt(fs, handle, e.offset, now.data(), e.n) || std::memcmp(now.data(), e.old, now.size()) != 0))
      return false;
  }
  return true;
}

}  // namespace

Bytes undoJournalName(const Bytes& name) { return name + ".kmj"; }

UndoRecord::UndoRecord(std::int64_t oldLength) : text_(kMagic, sizeof kMagic) {
  putNumber(text_, oldLength);
  putNumber(text_, 0);
}

void UndoRecord::add(std::int64_t offset, const std::uint8_t* old, int n) {
  if (n <= 0) return;
  putNumber(text_, offset);
  putNumber(text_, n);
  text_.append(reinterpret_cast<const char*>(old), static_cast<std::size_t>(n));
  ++entries_;
}

bool UndoRecord::keep(FileSystem& fs, const Bytes& name) {
  setNumber(text_, kCountAt, entries_);
  return !name.empty() && fs.writeWholeFile(undoJournalName(name), text_);
}

void dropUndoJournal(FileSystem& fs, const Bytes& name) { fs.removeFile(undoJournalName(name)); }

UndoResult undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name) {
  const Bytes journalName = undoJournalName(name);
  if (name.empty() || !fs.exists(journalName)) return UndoResult::kNothing;
  Bytes journal;
  if (!fs.readWholeFile(journalName, journal)) return UndoResult::kFailed;
  std::int64_t oldLength = 0;
  std::vector<Entry> entries;
  if (!parse(journal, oldLength, entries) || alreadyAsBefore(fs, handle, oldLength, entries)) {
    fs.removeFile(journalName);
    return UndoResult::kNothing;
  }
  for (const Entry& e : entries) {
    if (fs.seek(handle, e.offset, SeekFrom::Start) < 0 || fs.write(handle, e.old, e.n) != e.n)
      return UndoResult::kFailed;
  }
  if (fs.setSize(handle, oldLength) != 0 || fs.seek(handle, 0, SeekFrom::Start) != 0) return UndoResult::kFailed;
  fs.removeFile(journalName);
  return UndoResult::kUndone;
}

}  // namespace kirimine
