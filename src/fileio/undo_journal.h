// Before changed bytes go over a data file, the bytes they replace and the
// 8-byte words of the change that differ from them are kept in a side file
// beside it (the file's name followed by ".kmj"), which is removed once the
// write has landed. A write cut short (the program killed inside it) leaves
// the side file behind, and the next open of the file puts the old bytes and
// the old length back, so that every block of the file is either as before or
// as changed, never half of each.
//
// A side file names what it guards: the data file's full path, its identity
// and its length at the time of the write. Only a side file that carries that
// header and names the file being opened, as the system finds files, is ever
// acted on; any other file of that name belongs to someone else and is left
// alone (the write then keeps its old bytes under another free name). A side
// file is made new, never over another file and never through a link; when
// none can be made the write does not happen. A side file is only played back
// while every byte it guards holds either its old value or the value that was
// being written: a file changed since (saved by the game, another save copied
// over it) is left as it is and the side file is put aside under a new name.
//
// A run holds the file's lock (FileSystem::tryLock) from before its side file
// is made until the file is closed, so a side file whose file is locked by
// another run is that run's live one: it is left alone. Only a side file
// whose writer has gone (its lock let go by the system) is played back.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

// The full path that a side file records for the file of a program path: a
// relative path joined to the current folder, against which it resolves.
Bytes fullPathOf(FileSystem& fs, const Bytes& name);
// Whether the name a side file records is the file being opened (a program
// path), as the system finds files: a full path or a relative one (as older
// side files recorded, against the current folder) names the file its key
// names; a bare name, the file of that name beside the one being opened.
bool recordedNameIsFile(FileSystem& fs, const Bytes& recorded, const Bytes& name);

// The names a side file of the file may have, the usual one first.
Bytes undoJournalName(const Bytes& name, int choice = 0);
inline constexpr int kUndoJournalNameChoices = 10;
// Those of the names that may be there, with one listing of the folder.
std::vector<Bytes> undoJournalsThatMayExist(FileSystem& fs, const Bytes& name);

// The old and the new bytes of the places a write is about to change, and the
// file's length before it, kept as the text of the side file from the start:
// no other copy of them is made, and a record reset for the next write keeps
// its memory, so that a window written out costs no allocation.
class UndoRecord {
 public:
  UndoRecord() = default;
  UndoRecord(const Bytes& name, std::uint64_t identity, std::int64_t oldLength);
  // Starts the record of another write to the file of the program path
  // `name`, whose full path (fullPathOf) the side file records.
  void reset(const Bytes& name, const Bytes& fullPath, std::uint64_t identity, std::int64_t oldLength);
  // The same, recording the name as given.
  void reset(const Bytes& name, std::uint64_t identity, std::int64_t oldLength) {
    reset(name, name, identity, oldLength);
  }
  // The place [offset, offset + n) gets now[0..n); its first oldN bytes are
  // inside the old file and were old[0..oldN).
  void add(std::int64_t offset, const std::uint8_t* old, int oldN, const std::uint8_t* now, int n);
  bool empty() const { return places_.empty(); }
  // Makes the side file under the first free name (a name taken by anything,
  // a link included, is passed over); false when none could be made (a
  // read-only folder, a full disk, every name taken, no name known): the
  // write must then not go ahead.
  bool keep(FileSystem& fs);
  // Removes the side file that keep wrote.
  void drop(FileSystem& fs);
  // Puts the old bytes back wherever the file no longer holds them, and the
  // old length; false when that failed.
  bool playBack(FileSystem& fs, int handle) const;

 private:
  struct Place {
    std::int64_t offset;
    int oldN;
    std::size_t oldAt;  // the old bytes in text_
  };
  Bytes name_;
  std::int64_t oldLength_ = 0;
  std::vector<Place> places_;
  Bytes text_;    // the side file, without its place count and sum until keep
  Bytes keptAs_;  // empty until keep succeeded
};

enum class UndoResult { kNothing, kUndone, kFailed, kStale };

struct UndoOutcome {
  UndoResult result = UndoResult::kNothing;
  Bytes journal;  // the side file acted on
  Bytes keptAs;   // kStale: where the side file was put aside
};

// Acts on the side files of the open file once it holds the file's lock:
// one whose write never began, or whose file already holds the old bytes, is
// removed; one whose file holds the interrupted write is played back and
// removed; one whose file has changed since is put aside. Files that are not
// side files of this file are left alone, and so is every side file while
// another run holds the lock. The lock is let go afterwards.
UndoOutcome undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name);

// The file starts anew: every side file of it is void and removed.
void dropUndoJournals(FileSystem& fs, const Bytes& name);

}  // namespace kirimine
