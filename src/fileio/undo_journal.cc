#include "fileio/undo_journal.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "fileio/backup_copies.h"
#include "fileio/buffered_file.h"
#include "platform/sjis_bytes.h"

namespace kirimine {

namespace {

// A line that tells a person what the file is, ended by Ctrl-Z so that a
// text viewer stops there. Then, as little-endian numbers: the guarded file's
// name (32-bit length, bytes), its identity (64-bit, 0 when unknown), its old
// length (64-bit) and the place count (32-bit); per place its offset (64-bit),
// its byte count n and the count of old bytes (32-bit each), the old bytes
// and the n new bytes; last a 64-bit FNV-1a sum of everything before it.
constexpr std::string_view kMagic = "KIRIMINE SIDE FILE 3: old bytes of a change to the file it names\r\n\x1A";
constexpr int kAsideChoices = 100;

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t sum = 0xCBF29CE484222325u;
  for (char c : text) sum = (sum ^ static_cast<std::uint8_t>(c)) * 0x100000001B3u;
  return sum;
}

void putNumber(Bytes& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// Reads the side file from the front; every take past its end fails.
class Reader {
 public:
  explicit Reader(const Bytes& in) : in_(in) {}
  bool number(int width, std::uint64_t& value) {
    if (in_.size() - at_ < static_cast<std::size_t>(width)) return false;
    value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(in_[at_ + static_cast<std::size_t>(i)]);
    at_ += static_cast<std::size_t>(width);
    return true;
  }
  bool skip(std::size_t n) {
    if (in_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }
  std::size_t at() const { return at_; }
  bool atEnd() const { return at_ == in_.size(); }

 private:
  const Bytes& in_;
  std::size_t at_ = 0;
};

bool readAt(FileSystem& fs, int handle, std::int64_t offset, void* dst, int n) {
  return fs.seek(handle, offset, SeekFrom::Start) >= 0 && fs.read(handle, dst, n) == n;
}

}  // namespace

Bytes undoJournalName(const Bytes& name, int choice) {
  return choice == 0 ? name + ".kmj" : name + "." + std::to_string(choice) + ".kmj";
}

UndoRecord::UndoRecord(const Bytes& name, std::uint64_t identity, std::int64_t oldLength)
    : name_(name), identity_(identity), oldLength_(oldLength) {}

void UndoRecord::add(std::int64_t offset, const std::uint8_t* old, int oldN, const std::uint8_t* now, int n) {
  if (n <= 0) return;
  places_.push_back({offset, n, oldN, bytes_.size()});
  bytes_.append(reinterpret_cast<const char*>(old), static_cast<std::size_t>(oldN));
  bytes_.append(reinterpret_cast<const char*>(now), static_cast<std::size_t>(n));
}

// The side file's whole text.
class UndoJournalFile {
 public:
  static Bytes write(const UndoRecord& r) {
    Bytes out(kMagic);
    putNumber(out, r.name_.size(), 4);
    out += r.name_;
    putNumber(out, r.identity_, 8);
    putNumber(out, static_cast<std::uint64_t>(r.oldLength_), 8);
    putNumber(out, r.places_.size(), 4);
    for (const UndoRecord::Place& p : r.places_) {
      putNumber(out, static_cast<std::uint64_t>(p.offset), 8);
      putNumber(out, static_cast<std::uint32_t>(p.n), 4);
      putNumber(out, static_cast<std::uint32_t>(p.oldN), 4);
      out.append(r.bytes_, p.at, static_cast<std::size_t>(p.oldN + p.n));
    }
    putNumber(out, fnv1a(out), 8);
    return out;
  }

  enum class Kind { kNotOurs, kCutShort, kWhole };

  // Ours only when the header names the file being opened; a side file of
  // ours that is cut short or damaged was left before its write began.
  static Kind read(const Bytes& text, const Bytes& name, UndoRecord& r) {
    Reader in(text);
    std::uint64_t nameLength = 0;
    if (text.compare(0, kMagic.size(), kMagic) != 0 || !in.skip(kMagic.size()) || !in.number(4, nameLength) ||
        !in.skip(nameLength))
      return Kind::kNotOurs;
    r.name_ = text.substr(in.at() - nameLength, nameLength);
    if (r.name_.empty() || !maySameFile(r.name_, name)) return Kind::kNotOurs;
    return readPlaces(text, in, r) ? Kind::kWhole : Kind::kCutShort;
  }

 private:
  static bool readPlaces(const Bytes& text, Reader& in, UndoRecord& r) {
    std::uint64_t identity = 0, oldLength = 0, count = 0, sum = 0;
    if (!in.number(8, identity) || !in.number(8, oldLength) || !in.number(4, count)) return false;
    r.identity_ = identity;
    r.oldLength_ = static_cast<std::int64_t>(oldLength);
    if (r.oldLength_ < 0) return false;
    for (std::uint64_t k = 0; k < count; ++k) {
      std::uint64_t offset = 0, n = 0, oldN = 0;
      if (!in.number(8, offset) || !in.number(4, n) || !in.number(4, oldN)) return false;
      const auto at = static_cast<std::int64_t>(offset);
      const std::int64_t expectedOld = std::clamp<std::int64_t>(r.oldLength_ - at, 0, static_cast<std::int64_t>(n));
      if (at < 0 || n == 0 || n > 0x7FFFFFFF || static_cast<std::int64_t>(oldN) != expectedOld) return false;
      const std::size_t bytesAt = in.at();
      if (!in.skip(oldN + n)) return false;
      r.places_.push_back({at, static_cast<int>(n), static_cast<int>(oldN), r.bytes_.size()});
      r.bytes_.append(text, bytesAt, oldN + n);
    }
    const std::size_t summed = in.at();
    return in.number(8, sum) && in.atEnd() && sum == fnv1a(std::string_view(text).substr(0, summed));
  }
};

bool UndoRecord::keep(FileSystem& fs) {
  if (name_.empty()) return false;
  for (int choice = 0; choice < kUndoJournalNameChoices; ++choice) {
    const Bytes journal = undoJournalName(name_, choice);
    if (fs.exists(journal)) continue;
    if (fs.writeWholeFile(journal, UndoJournalFile::write(*this))) {
      keptAs_ = journal;
      return true;
    }
    // What a full disk let through is no side file.
    fs.removeFile(journal);
    return false;
  }
  return false;
}

void UndoRecord::drop(FileSystem& fs) {
  if (!keptAs_.empty()) fs.removeFile(keptAs_);
  keptAs_.clear();
}

bool UndoRecord::playBack(FileSystem& fs, int handle) const {
  std::vector<char> now;
  for (const Place& p : places_) {
    if (p.oldN == 0) continue;
    const char* old = bytes_.data() + p.at;
    now.resize(static_cast<std::size_t>(p.oldN));
    // Only the bytes that differ are written again: where the disk refused
    // the write, it would likely refuse their old value too.
    int from = 0, to = p.oldN;
    if (readAt(fs, handle, p.offset, now.data(), p.oldN)) {
      while (from < to && now[static_cast<std::size_t>(from)] == old[from]) ++from;
      while (to > from && now[static_cast<std::size_t>(to - 1)] == old[to - 1]) --to;
    }
    if (from == to) continue;
    if (fs.seek(handle, p.offset + from, SeekFrom::Start) < 0 || fs.write(handle, old + from, to - from) != to - from)
      return false;
  }
  const std::int64_t length = fs.length(handle);
  return length >= 0 && (length == oldLength_ || fs.setSize(handle, oldLength_) == 0);
}

namespace {

enum class FileState { kAsBefore, kInterrupted, kChanged, kUnreadable };

}  // namespace

// Whether the file still holds the write the side file guards: every byte of
// every place as it was or as it was being written, and a length between the
// old one and the one the write was making.
class UndoJournalCheck {
 public:
  static FileState stateOf(FileSystem& fs, int handle, const UndoRecord& r) {
    const std::uint64_t identity = fs.identity(handle);
    if (r.identity_ != 0 && identity != 0 && r.identity_ != identity) return FileState::kChanged;
    const std::int64_t length = fs.length(handle);
    if (length < 0) return FileState::kUnreadable;
    std::int64_t newEnd = r.oldLength_;
    for (const UndoRecord::Place& p : r.places_) newEnd = std::max(newEnd, p.offset + p.n);
    if (length < r.oldLength_ || length > newEnd) return FileState::kChanged;
    bool asBefore = length == r.oldLength_;
    std::vector<char> now;
    for (const UndoRecord::Place& p : r.places_) {
      const int landed = static_cast<int>(std::clamp<std::int64_t>(length - p.offset, 0, p.n));
      now.resize(static_cast<std::size_t>(landed));
      if (landed > 0 && !readAt(fs, handle, p.offset, now.data(), landed)) return FileState::kUnreadable;
      const char* old = r.bytes_.data() + p.at;
      const char* written = old + p.oldN;
      for (int i = 0; i < landed; ++i) {
        const bool isOld = i < p.oldN && now[static_cast<std::size_t>(i)] == old[i];
        if (!isOld && now[static_cast<std::size_t>(i)] != written[i]) return FileState::kChanged;
        if (!isOld) asBefore = false;
      }
    }
    return asBefore ? FileState::kAsBefore : FileState::kInterrupted;
  }
};

namespace {

// Moves a side file that no longer fits its file out of the way under a name
// no open looks at; the name it ends up under.
Bytes putAside(FileSystem& fs, const Bytes& name, const Bytes& journal, const Bytes& text) {
  for (int choice = 0; choice < kAsideChoices; ++choice) {
    const Bytes aside = name + ".stale" + (choice == 0 ? Bytes() : "." + std::to_string(choice)) + ".kmj";
    if (fs.exists(aside)) continue;
    if (fs.writeWholeFile(aside, text) && fs.removeFile(journal)) return aside;
    fs.removeFile(aside);
    break;
  }
  return journal;
}

UndoOutcome actOn(FileSystem& fs, int handle, const Bytes& name, const Bytes& journal) {
  Bytes text;
  UndoRecord record(name, 0, 0);
  if (!fs.readWholeFile(journal, text)) return {};
  switch (UndoJournalFile::read(text, name, record)) {
    case UndoJournalFile::Kind::kNotOurs:
      return {};
    case UndoJournalFile::Kind::kCutShort:
      fs.removeFile(journal);
      return {};
    case UndoJournalFile::Kind::kWhole:
      break;
  }
  switch (UndoJournalCheck::stateOf(fs, handle, record)) {
    case FileState::kAsBefore:
      fs.removeFile(journal);
      return {};
    case FileState::kInterrupted:
      if (!record.playBack(fs, handle)) return {UndoResult::kFailed, journal, Bytes()};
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

UndoOutcome undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name) {
  UndoOutcome outcome;
  if (name.empty() || handle < 0) return outcome;
  for (const Bytes& journal : undoJournalsThatMayExist(fs, name)) {
    if (!fs.exists(journal)) continue;
    UndoOutcome one = actOn(fs, handle, name, journal);
    if (one.result != UndoResult::kNothing) outcome = one;
  }
  if (outcome.result != UndoResult::kNothing) fs.seek(handle, 0, SeekFrom::Start);
  return outcome;
}

void dropUndoJournals(FileSystem& fs, const Bytes& name) {
  if (name.empty()) return;
  for (const Bytes& journal : undoJournalsThatMayExist(fs, name)) {
    Bytes text;
    UndoRecord record(name, 0, 0);
    if (fs.exists(journal) && fs.readWholeFile(journal, text) &&
        UndoJournalFile::read(text, name, record) != UndoJournalFile::Kind::kNotOurs)
      fs.removeFile(journal);
  }
}

}  // namespace kirimine
