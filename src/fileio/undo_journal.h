// Before changed bytes go over a data file, the bytes they replace are kept in
// a side file (the file's name followed by ".kmj"), which is removed once the
// write has landed. A write cut short (the program killed inside it, or a
// disk that refuses the rest) leaves the side file behind, and the next open
// of the file puts the old bytes and the old length back: every block of the
// file is then either as before or as changed, never half of each.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kirimine {

Bytes undoJournalName(const Bytes& name);

// The old bytes of the places a write is about to change, and the file's
// length before it.
class UndoRecord {
 public:
  explicit UndoRecord(std::int64_t oldLength);
  void add(std::int64_t offset, const std::uint8_t* old, int n);
  bool empty() const { return entries_ == 0; }
  // Writes the side file; false when it could not be written (the write then
  // goes ahead unguarded, as it would in a read-only folder).
  bool keep(FileSystem& fs, const Bytes& name);

 private:
  Bytes text_;
  std::int64_t entries_ = 0;
};

// Removes the side file after a write that landed whole.
void dropUndoJournal(FileSystem& fs, const Bytes& name);

enum class UndoResult { kNothing, kUndone, kFailed };

// Puts back what a side file of the open file keeps, then removes the side
// file. A side file cut short was left before the write began, and a file
// that already holds the old bytes was not changed: the side file is removed
// and nothing is done.
UndoResult undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name);

}  // namespace kirimine
