// Before changed bytes go over a data file, the bytes they replace are kept in
// a side file (the file's name followed by ".kmj"), which is removed once the
// write has landed. A write cut short (the program killed inside it, or a
// disk that refuses the rest) leaves the side file behind, and the next open
// of the file puts the old bytes and the old length back: every block of the
// file is then either as before or as changed, never half of each.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

Bytes undoJournalName(const Bytes& name);

// Keeps the bytes [offset, offset + n) of the open file as they are now, and
// its length. False when the side file could not be written (the write then
// goes ahead unguarded, as it would on a read-only folder).
bool keepUndoJournal(FileSystem& fs, int handle, const Bytes& name, std::int64_t offset, int n,
                     std::vector<std::uint8_t>& scratch);

// Removes the side file after a write that landed whole.
void dropUndoJournal(FileSystem& fs, const Bytes& name);

enum class UndoResult { kNothing, kUndone, kFailed };

// Puts back what a side file of the open file keeps, then removes the side
// file. A side file cut short was left before the write began: it is removed
// and nothing is changed.
UndoResult undoInterruptedWrite(FileSystem& fs, int handle, const Bytes& name);

}  // namespace kirimine
