#include "fileio/backup_copies.h"

#include <algorithm>
#include <utility>

#include "fileio/program_path.h"
#include "fileio/replace_whole.h"
#include "fileio/undo_journal.h"
#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

// The folder of "backup" that holds the copies of files outside the game folder.
constexpr char kOutsideFolderName[] = "_outside";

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

namespace {

// The first k parts of a split absolute path, as a path again; a drive
// alone keeps its backslash ("C:\"), which "C:" would not mean.
Bytes leadingPath(const std::vector<Bytes>& parts, std::size_t k, bool rooted) {
  Bytes path = (rooted ? "\\" : "") + joinParts(parts, 0, k);
  return !rooted && k == 1 ? path + "\\" : path;
}

// A file outside the game folder, from the place of its copies inside
// "_outside": "C\x\a.dat" was "C:\x\a.dat", "_\home\a.dat" was "\home\a.dat".
Bytes outsideName(const Bytes& inside) {
  const std::size_t cut = inside.find('\\');
  const Bytes head = inside.substr(0, cut), rest = cut == Bytes::npos ? Bytes() : inside.substr(cut);
  return head == "_" ? rest : head + ":" + rest;
}

}  // namespace

// The file's path is matched against the game folder part by part, each
// prefix by the key the system gives, so that "Z:\home\game" on Wine's drive
// and "/home/game" or a folder reached by a link are one folder.
BackupCopies::Place BackupCopies::placeOf(const Bytes& file) const {
  const Bytes current = files_.currentFolder();
  const Bytes whole = absoluteProgramPath(file, current);
  const std::vector<Bytes> parts = normalParts(whole);
  Place place;
  if (parts.empty()) return place;
  place.name = parts.back();
  const bool rooted = !whole.empty() && whole[0] == '\\';
  const Bytes gameKey = files_.fileKey(absoluteProgramPath(gameFolder_, current));
  const std::size_t n = parts.size();
  for (std::size_t k = rooted ? 0 : 1; k < n; ++k) {
    if (files_.fileKey(leadingPath(parts, k, rooted)) != gameKey) continue;
    place.shown = joinParts(parts, k, n);
    place.nested = n - k > 1;
    place.folder = folder() + (place.nested ? "\\" + joinParts(parts, k, n - 1) : Bytes());
    return place;
  }
  const Bytes head = rooted ? Bytes("_") : parts[0].substr(0, parts[0].size() - 1);
  const std::size_t from = rooted ? 0 : 1;
  place.shown = whole;
  place.nested = true;
  place.folder = folder() + "\\" + kOutsideFolderName + "\\" + head + (n - 1 > from ? "\\" + joinParts(parts, from, n - 1) : Bytes());
  return place;
}

Bytes BackupCopies::shownName(const Bytes& file) const { return placeOf(file).shown; }

void BackupCopies::collect(const Bytes& where, const Bytes& shownFolder, const Bytes& name,
                           std::vector<BackupCopy>& out) const {
  std::vector<Bytes> names;
  if (!files_.listFiles(where, names)) return;
  const Bytes wanted = name.empty() ? Bytes() : files_.fileKey(where + "\\" + name);
  for (const Bytes& entry : names) {
    BackupCopy copy;
    // A copy still being written (or cut short while it was) is no copy.
    if (entry.ends_with(besideName(Bytes())) || !parseCopyName(entry, copy.fileName, copy.stamp)) continue;
    if (!wanted.empty() && files_.fileKey(where + "\\" + copy.fileName) != wanted) continue;
    copy.file = shownFolder.empty() ? copy.fileName : shownFolder + "\\" + copy.fileName;
    copy.path = where + "\\" + entry;
    copy.size = sizeOf(copy.path);
    out.push_back(std::move(copy));
  }
}

// Folders deeper than this are not looked into, so that a folder linked
// into itself cannot keep the listing going.
constexpr int kDeepestCopyFolder = 32;

void BackupCopies::collectAll(const Bytes& where, const Bytes& shownFolder, int depth,
                              std::vector<BackupCopy>& out) const {
  collect(where, shownFolder, Bytes(), out);
  std::vector<Bytes> folders;
  if (depth >= kDeepestCopyFolder || !files_.listFolders(where, folders)) return;
  for (const Bytes& sub : folders)
    collectAll(where + "\\" + sub, shownFolder.empty() ? sub : shownFolder + "\\" + sub, depth + 1, out);
}

std::vector<BackupCopy> BackupCopies::of(const Bytes& file) const {
  const Place place = placeOf(file);
  std::vector<BackupCopy> copies;
  if (place.name.empty()) return copies;
  collect(place.folder, Bytes(), place.name, copies);
  if (place.nested) {
    std::vector<BackupCopy> shared;
    collect(folder(), Bytes(), place.name, shared);
    for (BackupCopy& copy : shared) copy.sharedName = true;
    copies.insert(copies.end(), shared.begin(), shared.end());
  }
  for (BackupCopy& copy : copies) copy.file = place.shown;
  std::sort(copies.begin(), copies.end(), newerFirst);
  return copies;
}

std::vector<BackupCopy> BackupCopies::all() const {
  std::vector<BackupCopy> copies;
  collectAll(folder(), Bytes(), 0, copies);
  const Bytes outside = Bytes(kOutsideFolderName) + "\\";
  for (BackupCopy& copy : copies)
    if (copy.file.starts_with(outside)) copy.file = outsideName(copy.file.substr(outside.size()));
  std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
    return a.file != b.file ? a.file < b.file : newerFirst(a, b);
  });
  return copies;
}

bool BackupCopies::makeFolders(const Bytes& copyFolder) const {
  if (!files_.makeFolder(folder())) return false;
  const std::vector<Bytes> parts = normalParts(copyFolder.substr(std::min(copyFolder.size(), folder().size())));
  Bytes made = folder();
  for (const Bytes& part : parts)
    if (!files_.makeFolder(made += "\\" + part)) return false;
  return true;
}

// A new copy is named after the clock, but always sorts after the copies
// there: when the clock is behind the newest of them (set back, another time
// zone), it takes the newest copy's second with the next number.
Bytes BackupCopies::writeCopy(const Bytes& file, const Bytes& content, Clock& clock) {
  const Place place = placeOf(file);
  const NameParts name = splitName(place.name);
  if (name.stem.empty() || !makeFolders(place.folder)) return Bytes();
  Bytes stamp = clock.localStamp();
  int later = 1;
  const std::vector<BackupCopy> copies = of(file);
  if (!copies.empty() && (!isStamp(stamp) || stamp.substr(0, 15) <= copies.front().stamp.substr(0, 15))) {
    stamp = copies.front().stamp.substr(0, 15);
    later = laterInSecond(copies.front().stamp) + 1;
  }
  for (; later <= 99; ++later) {
    Bytes candidate = place.folder + "\\" + copyName(name, later == 1 ? stamp : stamp + "-" + std::to_string(later));
    if (files_.exists(candidate)) continue;
    return replaceWhole(files_, candidate, content) ? candidate : Bytes();
  }
  return Bytes();
}

// The oldest copy stays too: it holds the file as it was before the program
// first changed it, which a player who ran an item many times still wants.
void BackupCopies::letOldestGo(const Bytes& file, const Bytes& spared) {
  std::vector<BackupCopy> copies = of(file);
  std::erase_if(copies, [](const BackupCopy& copy) { return copy.sharedName; });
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
  if (!replaceWhole(files_, file, old)) return Restore::kNotWritten;
  letOldestGo(file, chosen.path);
  return there ? Restore::kRestored : Restore::kRestoredWhereNone;
}

}  // namespace kirimine
