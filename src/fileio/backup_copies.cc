#include "fileio/backup_copies.h"

#include <algorithm>
#include <utility>

#include "fileio/undo_journal.h"
#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

// The name a file is written under before it is renamed into place.
constexpr char kBesideSuffix[] = ".kmw";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(const Bytes& text, std::size_t from, std::size_t to) {
  if (from >= to || to > text.size()) return false;
  for (std::size_t i = from; i < to; ++i)
    if (!isDigit(text[i])) return false;
  return true;
}

// "YYYYMMDD-HHMMSS", or that and "-N" for a later copy in the same second.
bool isStamp(const Bytes& part) {
  if (part.size() < 15 || !allDigits(part, 0, 8) || part[8] != '-' || !allDigits(part, 9, 15)) return false;
  return part.size() == 15 || (part.size() <= 18 && part[15] == '-' && allDigits(part, 16, part.size()));
}

int laterInSecond(const Bytes& stamp) { return stamp.size() > 16 ? std::stoi(stamp.substr(16)) : 1; }

bool newerFirst(const BackupCopy& a, const BackupCopy& b) {
  Bytes secondA = a.stamp.substr(0, 15), secondB = b.stamp.substr(0, 15);
  if (secondA != secondB) return secondA > secondB;
  return laterInSecond(a.stamp) > laterInSecond(b.stamp);
}

struct NameParts {
  Bytes stem, ext;  // ext without its dot; empty when the name has none
};

NameParts splitName(const Bytes& name) {
  std::size_t dot = name.rfind('.');
  if (dot == Bytes::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

Bytes copyName(const NameParts& name, const Bytes& stamp) {
  return name.stem + "." + stamp + (name.ext.empty() ? Bytes() : "." + name.ext);
}

// The file a copy's name belongs to; false when the name is not a copy's.
// A copy's name is the file's stem, the time and the file's extension, which
// holds no dot: the time is the part before the last one or else the last
// one. So a file whose own name holds dots keeps them, and a file whose
// extension reads as a time ("slot.20240101-120000") is not taken for a copy.
bool parseCopyName(const Bytes& name, Bytes& fileName, Bytes& stamp) {
  const std::size_t last = name.rfind('.');
  if (last == Bytes::npos || last == 0) return false;
  const std::size_t beforeLast = name.rfind('.', last - 1);
  if (beforeLast != Bytes::npos && beforeLast > 0 && isStamp(name.substr(beforeLast + 1, last - beforeLast - 1)) &&
      last + 1 < name.size()) {
    stamp = name.substr(beforeLast + 1, last - beforeLast - 1);
    fileName = name.substr(0, beforeLast) + name.substr(last);
    return true;
  }
  if (!isStamp(name.substr(last + 1))) return false;
  stamp = name.substr(last + 1);
  fileName = name.substr(0, last);
  return true;
}

}  // namespace

Bytes fileNameOf(const Bytes& path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (isSjisLeadByte(c)) ++i;  // its second byte may be 0x5C and is no separator
    else if (c == '\\' || c == '/') start = i + 1;
  }
  return path.substr(std::min(start, path.size()));
}

Bytes readableStamp(const Bytes& stamp) {
  if (!isStamp(stamp)) return stamp;
  Bytes text = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) +
               ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
  if (stamp.size() > 15) text += " (" + stamp.substr(16) + ")";
  return text;
}

BackupCopies::BackupCopies(FileSystem& files, Bytes gameFolder) : files_(files), gameFolder_(std::move(gameFolder)) {}

Bytes BackupCopies::folder() const {
  if (gameFolder_.empty()) return kBackupFolderName;
  char last = gameFolder_.back();
  return gameFolder_ + (last == '\\' || last == '/' ? "" : "\\") + kBackupFolderName;
}

std::int64_t BackupCopies::sizeOf(const Bytes& path) const {
  int handle = files_.openExisting(path);
  if (handle < 0) return -1;
  std::int64_t size = files_.length(handle);
  files_.close(handle);
  return size;
}

std::vector<BackupCopy> BackupCopies::matching(const Bytes& fileName) const {
  std::vector<BackupCopy> copies;
  std::vector<Bytes> names;
  if (!files_.listFiles(folder(), names)) return copies;
  const Bytes wanted = asciiLowerCase(fileName);
  for (const Bytes& name : names) {
    BackupCopy copy;
    // A copy still being written (or cut short while it was) is no copy.
    if (name.ends_with(kBesideSuffix) || !parseCopyName(name, copy.fileName, copy.stamp)) continue;
    if (!wanted.empty() && asciiLowerCase(copy.fileName) != wanted) continue;
    copy.path = folder() + "\\" + name;
    copy.size = sizeOf(copy.path);
    copies.push_back(std::move(copy));
  }
  std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
    Bytes fileA = asciiLowerCase(a.fileName), fileB = asciiLowerCase(b.fileName);
    return fileA != fileB ? fileA < fileB : newerFirst(a, b);
  });
  return copies;
}

std::vector<BackupCopy> BackupCopies::of(const Bytes& file) const {
  Bytes name = fileNameOf(file);
  return name.empty() ? std::vector<BackupCopy>{} : matching(name);
}

std::vector<BackupCopy> BackupCopies::all() const { return matching(Bytes()); }

// A file written whole under a name beside the wanted one and renamed over
// it: at any stop the wanted name holds the old file or the whole new one.
bool BackupCopies::replaceWhole(const Bytes& path, const Bytes& content) {
  const Bytes beside = path + kBesideSuffix;
  if (files_.writeWholeFile(beside, content) && sizeOf(beside) == static_cast<std::int64_t>(content.size()) &&
      files_.renameFile(beside, path))
    return true;
  files_.removeFile(beside);
  return false;
}

// A new copy is named after the clock, but always sorts after the copies
// there: when the clock is behind the newest of them (set back, another time
// zone), it takes the newest copy's second with the next number.
Bytes BackupCopies::writeCopy(const Bytes& file, const Bytes& content, Clock& clock) {
  const NameParts name = splitName(fileNameOf(file));
  if (name.stem.empty() || !files_.makeFolder(folder())) return Bytes();
  Bytes stamp = clock.localStamp();
  int later = 1;
  const std::vector<BackupCopy> copies = of(file);
  if (!copies.empty() && (!isStamp(stamp) || stamp.substr(0, 15) <= copies.front().stamp.substr(0, 15))) {
    stamp = copies.front().stamp.substr(0, 15);
    later = laterInSecond(copies.front().stamp) + 1;
  }
  for (; later <= 99; ++later) {
    Bytes candidate = folder() + "\\" + copyName(name, later == 1 ? stamp : stamp + "-" + std::to_string(later));
    if (files_.exists(candidate)) continue;
    return replaceWhole(candidate, content) ? candidate : Bytes();
  }
  return Bytes();
}

// The oldest copy stays too: it holds the file as it was before the program
// first changed it, which a player who ran an item many times still wants.
void BackupCopies::letOldestGo(const Bytes& file, const Bytes& spared) {
  std::vector<BackupCopy> copies = of(file);
  if (copies.size() <= static_cast<std::size_t>(kBackupCopiesKept)) return;
  copies.pop_back();
  const std::size_t before = copies.size();
  std::erase_if(copies, [&](const BackupCopy& copy) { return copy.path == spared; });
  const std::size_t kept = kBackupCopiesKept - 1 - (before - copies.size());
  for (std::size_t i = kept; i < copies.size(); ++i) files_.removeFile(copies[i].path);
}

bool BackupCopies::keep(const Bytes& file, const Bytes& content, Clock& clock, Bytes* keptAs) {
  const Bytes path = writeCopy(file, content, clock);
  if (path.empty()) return false;
  letOldestGo(file, Bytes());
  if (keptAs != nullptr) *keptAs = path;
  return true;
}

BackupCopies::Restore BackupCopies::restore(const Bytes& file, int n, Clock& clock) {
  std::vector<BackupCopy> copies = of(file);
  if (n < 1 || n > static_cast<int>(copies.size())) return Restore::kNoSuchCopy;
  const BackupCopy chosen = copies[static_cast<std::size_t>(n - 1)];
  Bytes old;
  if (!files_.readWholeFile(chosen.path, old)) return Restore::kCopyUnreadable;
  const bool there = files_.exists(file);
  if (there) {
    // A side file left by a change cut short is settled first, so that it
    // cannot later undo part of the restore; the file must open for writing.
    const int handle = files_.openExisting(file);
    if (handle < 0) return Restore::kNotWritten;
    const UndoResult settled = undoInterruptedWrite(files_, handle, file).result;
    files_.close(handle);
    if (settled == UndoResult::kFailed) return Restore::kNotWritten;
    // Bytes that cannot be read cannot be kept: nothing goes over them.
    Bytes present;
    if (!files_.readWholeFile(file, present) || writeCopy(file, present, clock).empty())
      return Restore::kCurrentNotKept;
  }
  if (!replaceWhole(file, old)) return Restore::kNotWritten;
  letOldestGo(file, chosen.path);
  return there ? Restore::kRestored : Restore::kRestoredWhereNone;
}

}  // namespace kirimine
