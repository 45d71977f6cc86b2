// The copies of data files kept before the program changed them, in the
// folder "backup" of the game folder. A copy of NAME.EXT made at 12:00:00 on
// 13 December 2026 is "NAME.20261213-120000.EXT"; a second copy within the
// same second gets "-2", "-3" … after the time, and a copy made while the
// clock is behind the newest copy gets that copy's time and the next number,
// so that copies sort in the order they were made. At most five copies of a
// file are kept: the oldest of them, and the four newest. A copy is written under a
// name of its own and then renamed, so that a copy listed is a whole one.
//
// A copy belongs to one file, by its path inside the game folder: the copies
// of "save1\data.dat" lie in "backup\save1", those of "data.dat" in "backup"
// itself. A file outside the game folder keeps its copies under
// "backup\_outside", by its whole path ("C:\x\a.dat" in "_outside\C\x",
// "\home\x\a.dat" in "_outside\_\home\x"). Names compare as the system
// compares them. Copies that earlier versions kept in "backup" itself for a
// file of a folder are listed with that file's own ones, marked as such, and
// never let go by its rotation.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

inline constexpr int kBackupCopiesKept = 5;
inline constexpr char kBackupFolderName[] = "backup";

struct BackupCopy {
  Bytes file;      // the file it is a copy of, as shown: inside the game folder "save\kmdata1.dat"
  Bytes fileName;  // the last part of its name ("kmdata1.dat")
  Bytes path;      // the copy, as a program path
  Bytes stamp;     // "YYYYMMDD-HHMMSS", "-N" added for a later copy in one second
  std::int64_t size = -1;
  // Kept by an earlier version under the file's name only: it may be a copy
  // of another file of that name in another folder.
  bool sharedName = false;
};

// "2026-12-13 12:00:00" (and " (2)" for a later copy in one second).
Bytes readableStamp(const Bytes& stamp);
// The last part of a program path.
Bytes fileNameOf(const Bytes& path);

class BackupCopies {
 public:
  // gameFolder: the program path of the game folder, in which "backup" lies.
  BackupCopies(FileSystem& files, Bytes gameFolder);

  // The copies of the file at the program path `file`, newest first.
  std::vector<BackupCopy> of(const Bytes& file) const;
  // Every copy, by file, newest first within each.
  std::vector<BackupCopy> all() const;

  // Keeps content as the newest copy of the file and lets the second oldest
  // go when there are six. False when the copy could not be written whole (nothing is
  // left of it then).
  bool keep(const Bytes& file, const Bytes& content, Clock& clock, Bytes* keptAs = nullptr);

  enum class Restore { kRestored, kRestoredWhereNone, kNoSuchCopy, kCopyUnreadable, kCurrentNotKept, kNotWritten };
  // Puts copy n (1 = the newest) back over the file in one step, after
  // settling side files left for it and keeping its present bytes as a copy
  // the same way, so that a restore can be undone too. The file holds its
  // old or its restored bytes at any stop; the copy restored is never let go
  // for the new one, and nothing is let go when the restore fails.
  // kRestoredWhereNone: there was no file to keep.
  Restore restore(const Bytes& file, int n, Clock& clock);
  static bool restored(Restore r) { return r == Restore::kRestored || r == Restore::kRestoredWhereNone; }

  Bytes folder() const;
  // The file as the player sees it: its path inside the game folder, or its
  // whole path when it lies outside.
  Bytes shownName(const Bytes& file) const;

 private:
  // Where the copies of a file lie and how they are named.
  struct Place {
    Bytes folder;     // the folder of its copies
    Bytes shown;      // see shownName
    Bytes name;       // the file's own name
    bool nested = false;  // inside a folder of the game folder (or outside it)
  };
  Place placeOf(const Bytes& file) const;
  // The copies in one folder of "backup" (those of `name` only, when given).
  void collect(const Bytes& folder, const Bytes& shownFolder, const Bytes& name, std::vector<BackupCopy>& out) const;
  void collectAll(const Bytes& folder, const Bytes& shownFolder, int depth, std::vector<BackupCopy>& out) const;
  bool makeFolders(const Bytes& copyFolder) const;
  std::int64_t sizeOf(const Bytes& path) const;
  // Writes the copy under a new name; its path, or empty when it failed.
  Bytes writeCopy(const Bytes& file, const Bytes& content, Clock& clock);
  // Lets the copies of the file beyond five go, from the second oldest on,
  // but never the oldest nor `spared`.
  void letOldestGo(const Bytes& file, const Bytes& spared);

  FileSystem& files_;
  Bytes gameFolder_;
};

}  // namespace kirimine
