#include "fileio/backup_copies.h"

#include <algorithm>
#include <utility>

#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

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
// The time is the last part of the name that reads as one, so a file whose
// own name holds dots keeps them.
bool parseCopyName(const Bytes& name, Bytes& fileName, Bytes& stamp) {
  std::vector<Bytes> parts;
  for (std::size_t from = 0;;) {
    std::size_t dot = name.find('.', from);
    parts.push_back(name.substr(from, dot == Bytes::npos ? Bytes::npos : dot - from));
    if (dot == Bytes::npos) break;
    from = dot + 1;
  }
  for (std::size_t i = parts.size(); i-- > 1;) {
    if (!isStamp(parts[i])) continue;
    Bytes stem = parts[0], ext;
    for (std::size_t p = 1; p < i; ++p) stem += "." + parts[p];
    for (std::size_t p = i + 1; p < parts.size(); ++p) ext += (ext.empty() ? "" : ".") + parts[p];
    if (i + 1 < parts.size() && ext.empty()) return false;
    fileName = stem + (i + 1 < parts.size() ? "." + ext : Bytes());
    stamp = parts[i];
    return !stem.empty();
  }
  return false;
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
    if (!parseCopyName(name, copy.fileName, copy.stamp)) continue;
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

bool BackupCopies::keep(const Bytes& file, const Bytes& content, Clock& clock, Bytes* keptAs) {
  const NameParts name = splitName(fileNameOf(file));
  if (name.stem.empty() || !files_.makeFolder(folder())) return false;
  const Bytes stamp = clock.localStamp();
  Bytes path;
  for (int later = 1; later <= 99 && path.empty(); ++later) {
    Bytes candidate = folder() + "\\" + copyName(name, later == 1 ? stamp : stamp + "-" + std::to_string(later));
    if (!files_.exists(candidate)) path = candidate;
  }
  if (path.empty()) return false;
  if (!files_.writeWholeFile(path, content) || sizeOf(path) != static_cast<std::int64_t>(content.size())) {
    files_.removeFile(path);
    return false;
  }
  std::vector<BackupCopy> copies = of(file);
  for (std::size_t i = kBackupCopiesKept; i < copies.size(); ++i) files_.removeFile(copies[i].path);
  if (keptAs != nullptr) *keptAs = path;
  return true;
}

BackupCopies::Restore BackupCopies::restore(const Bytes& file, int n, Clock& clock) {
  std::vector<BackupCopy> copies = of(file);
  if (n < 1 || n > static_cast<int>(copies.size())) return Restore::kNoSuchCopy;
  // The copy is read before the present bytes are kept, since keeping them
  // may let this very copy go when it is the fifth.
  Bytes old;
  if (!files_.readWholeFile(copies[static_cast<std::size_t>(n - 1)].path, old)) return Restore::kCopyUnreadable;
  Bytes present;
  if (files_.readWholeFile(file, present) && !keep(file, present, clock)) return Restore::kCurrentNotKept;
  return files_.writeWholeFile(file, old) ? Restore::kRestored : Restore::kNotWritten;
}

}  // namespace kirimine
