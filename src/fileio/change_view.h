// How a file differs from an older copy of it, for people: a line for each
// 16-byte row that differs, with the row's offset, its old and its new bytes
// in hex (each changed byte marked with "*"), and both as text in which
// Shift-JIS names are readable.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

inline constexpr int kChangeRowBytes = 16;

struct ChangeView {
  std::vector<Bytes> rows;  // at most the limit given
  std::int64_t changedRows = 0;
  std::int64_t changedBytes = 0;
  std::int64_t oldLength = 0, newLength = 0;
};

// Rows past maxRows are counted but not written out, so that two files that
// differ everywhere cannot fill the screen's memory.
ChangeView viewChanges(const Bytes& old, const Bytes& now, std::int64_t maxRows = INT64_MAX);

// "00000010  ..."-style header for the rows.
Bytes changeHeader();
// The summary: rows and bytes changed, and the lengths when they differ.
Bytes changeSummary(const ChangeView& view);

}  // namespace kirimine
