// The values an author keeps an eye on between sessions: "find\watch.txt"
// of the game folder, one "ADDR:TYPE NAME" a line (the name Shift-JIS, and
// may be left out). The command line's watch and the windows' find dialog
// read and write the same file.
#pragma once

#include <vector>

#include "platform/platform.h"
#include "procmem/watched_value.h"

namespace kirimine {

inline constexpr char kWatchListPath[] = "find\\watch.txt";
// A list longer than this is cut when read: the file is the author's, and
// a damaged one must not fill the memory.
inline constexpr std::size_t kWatchListCap = 1000;

struct NamedValue {
  WatchedValue value;
  Bytes name;
};

// The list as kept; lines that name no value are passed over, and a missing
// file is an empty list.
std::vector<NamedValue> readWatchList(FileSystem& files);

// Replaces the file whole (its folder made when missing); false when it was
// not replaced.
bool writeWatchList(FileSystem& files, const std::vector<NamedValue>& list);

// The list with `added` in it: a value kept before at the same address is
// replaced where it stood, a new one goes last.
std::vector<NamedValue> withValue(std::vector<NamedValue> list, const NamedValue& added);

}  // namespace kirimine
