/*
 * Builds a readable comparison of an old and a new copy of a file. viewChanges walks both copies
 * in 16-byte rows and marks each byte that differs or that only one copy has. For each row with a
 * mark it builds one line: the offset, the old and new hex cells, and the old and new text.
 * changeHeader labels those columns and changeSummary turns the counts into one line.
 */
#include "fileio/change_view.h"

#include <algorithm>
#include <cstdio>

#include "platform/messages.h"
#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

bool isHalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// The row's bytes as text: ASCII and half-width kana as they are, a
// double-byte character when both its bytes are in the row, "." for the rest.
// Always kChangeRowBytes wide, so that the columns line up.
Bytes rowText(const Bytes& file, std::int64_t from) {
  // When the new copy is longer, from can lie past the old copy's end. end is then below from, the
  // loop does nothing and the padding turns the whole row into 16 spaces.
  Bytes text;
  const std::int64_t end = std::min<std::int64_t>(from + kChangeRowBytes, static_cast<std::int64_t>(file.size()));
  for (std::int64_t i = from; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(file[static_cast<std::size_t>(i)]);
    unsigned char next = i + 1 < end ? static_cast<unsigned char>(file[static_cast<std::size_t>(i + 1)]) : 0;
    // A character pair adds two text bytes for two file bytes, so the text stays 16 bytes wide. A
    // lead byte whose trail lies in the next row falls to the single-byte rule.
    if (isSjisLeadByte(c) && isSjisTrailByte(next)) {
      text += file.substr(static_cast<std::size_t>(i), 2);
      ++i;
    } else {
      text += (c >= 0x20 && c < 0x7F) || isHalfWidthKana(c) ? static_cast<char>(c) : '.';
    }
  }
  text.append(static_cast<std::size_t>(kChangeRowBytes - std::max<std::int64_t>(end - from, 0)), ' ');
  return text;
}

Bytes hexCells(const Bytes& file, std::int64_t from, const bool* changed) {
  Bytes cells;
  for (int i = 0; i < kChangeRowBytes; ++i) {
    std::int64_t at = from + i;
    // snprintf writes two digits and a NUL into cell[2], which the marker then replaces. A changed
    // 0x4A becomes "4A*", and a byte past the end becomes a blank cell with its marker.
    char cell[4] = "   ";
    if (at < static_cast<std::int64_t>(file.size()))
      std::snprintf(cell, sizeof cell, "%02X", static_cast<unsigned char>(file[static_cast<std::size_t>(at)]));
    cell[2] = changed[i] ? '*' : ' ';
    cells += Bytes(cell, 3);
  }
  return cells;
}

}  // namespace

Bytes changeHeader() {
  // Each hex column is 16 cells of 3 characters, so "old" plus 45 spaces fills 48. " new" adds the
  // separating space, and the text labels start 18 apart: 16 text bytes plus the 2-space gap.
  return "offset    old" + Bytes(45, ' ') + " new" + Bytes(45, ' ') + " old text          new text";
}

ChangeView viewChanges(const Bytes& old, const Bytes& now, std::int64_t maxRows) {
  ChangeView view;
  view.oldLength = static_cast<std::int64_t>(old.size());
  view.newLength = static_cast<std::int64_t>(now.size());
  const std::int64_t length = std::max(view.oldLength, view.newLength);
  for (std::int64_t from = 0; from < length; from += kChangeRowBytes) {
    bool changed[kChangeRowBytes] = {};
    int count = 0;
    for (int i = 0; i < kChangeRowBytes && from + i < length; ++i) {
      std::size_t at = static_cast<std::size_t>(from + i);
      // Old 20 bytes and new 18: in the row at 16, bytes 16 and 17 are compared, while 18 and 19
      // are marked because only the old copy has them.
      changed[i] = at >= old.size() || at >= now.size() || old[at] != now[at];
      count += changed[i] ? 1 : 0;
    }
    if (count == 0) continue;
    view.changedBytes += count;
    // The row is counted before the limit is checked, so the summary reports every changed row
    // even when only maxRows are built.
    if (view.changedRows++ >= maxRows) continue;
    char offset[24];
    // Ten characters, matching "offset" and four spaces in the header; the row at 32 starts
    // "00000020  ".
    std::snprintf(offset, sizeof offset, "%08llX  ", static_cast<unsigned long long>(from));
    view.rows.push_back(offset + hexCells(old, from, changed) + " " + hexCells(now, from, changed) + " " +
                        rowText(old, from) + "  " + rowText(now, from));
  }
  return view;
}

Bytes changeSummary(const ChangeView& view) {
  if (view.changedRows == 0 && view.oldLength == view.newLength) return msg::kNoChanges;
  Bytes text = msg::kChangedRows + std::to_string(view.changedRows) + msg::kChangedBytes +
               std::to_string(view.changedBytes);
  if (view.oldLength != view.newLength)
    text += msg::kChangedLength + std::to_string(view.oldLength) + msg::kChangedTo + std::to_string(view.newLength);
  return text;
}

}  // namespace kirimine
