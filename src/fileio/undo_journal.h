// Before changed bytes go over a data file, the bytes they replace and the
// 8-byte words of the change that differ from them are kept in a side file
// beside it (the file's name followed by ".kmj"), which is removed once the write has landed. A write cut
// short (the program killed inside it) leaves the side file behind, and the
// next open of the file puts the old bytes and the old length back, so that
// every block of the file is either as before or as changed, never half of
// each.
//
// A side file names what it guards: the data file's name, its identity and
// its length at the time of the write. Only a side file that carries that
// header and names the file being opened is ever acted on; any other file of
// that name belongs to someone else and is left alone (the write then keeps
// its old bytes under another free name). A side file is only played back
// while every byte it guards holds either its old value or the value that was
// being written: a file changed since (saved by the game, another save copied
// over it) is left as it is and the side file is put aside under a new name.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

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
  // Starts the record of another write.
  void reset(const Bytes& name, std::uint64_t identity, std::int64_t oldLength);
  // The place [offset, offset + n) gets now[0..n); its first oldN bytes are
  // inside the old file and were old[0..oldN).
  void add(std::int64_t offset, const std::uint8_t* old, int oldN, const std::uint8_t* now, int n);
  bool empty() const { return places_.empty(); }
  // Writes the side file under the first free name; false when none could be
  // written (the write then goes ahead unguarded, as it would in a read-only
  // folder).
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

// Acts on the side files of the open file: one whose write never began, or
// whose file already holds the old bytes, is removed; one whose file holds
// the interrupted write is played back and removed; one whose file has
// changed since is put aside. Files that are not side files of this file are
// left alone.
UndoOutcome undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name);

// The file starts anew: every side file of it is void and removed.
void dropUndoJournals(FileSystem& fs, const Bytes& name);

}  // namespace kirimine
