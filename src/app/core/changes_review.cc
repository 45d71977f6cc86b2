#include "app/core/changes_review.h"

#include <algorithm>
#include <string>

#include "app/core/grouped_number.h"
#include "fileio/change_view.h"
#include "platform/messages.h"

namespace kirimine {

namespace {

// A head and the blanks that fill its column: a Shift-JIS character takes
// as many columns as it has bytes.
Bytes head(const char* text, std::size_t columns) {
  Bytes cell = text;
  cell.resize(std::max(columns, cell.size() + 1), ' ');
  return cell;
}

}  // namespace

Bytes copyCaption(int number, const BackupCopy& copy) {
  return std::to_string(number) + "  " + readableStamp(copy.stamp) + "  " + groupedNumber(copy.size) + msg::kBytesUnit;
}

// A row is the offset (8 digits and 2 blanks), the old and the new bytes
// (3 columns a byte and a blank each), then the old and the new text (a
// column a byte and 2 blanks).
Bytes changeColumnHeads() {
  const std::size_t bytesColumns = 3 * kChangeRowBytes + 1;
  const std::size_t textColumns = kChangeRowBytes + 2;
  return head(msg::kOffsetHead, 10) + head(msg::kOldBytesHead, bytesColumns) + head(msg::kNewBytesHead, bytesColumns) +
         head(msg::kOldTextHead, textColumns) + msg::kNewTextHead;
}

std::vector<Bytes> changeReportLines(FileSystem& files, const ChangedFile& file, const BackupCopy& copy) {
  Bytes old, now;
  if (!files.readWholeFile(copy.path, old)) return {msg::kCannotOpenFile + copy.path};
  if (!files.readWholeFile(file.path, now)) now.clear();
  ChangeView view = viewChanges(old, now, kChangesShownRows);
  std::vector<Bytes> lines{changeColumnHeads()};
  lines.insert(lines.end(), view.rows.begin(), view.rows.end());
  lines.push_back(changeSummary(view));
  return lines;
}

Bytes restoreQuestion(const ChangedFile& file, const BackupCopy& copy) {
  return file.shown + msg::kRestoreQuestionTo + readableStamp(copy.stamp) + msg::kRestoreQuestion;
}

Bytes restoreCopy(BackupGuard& backups, const ChangedFile& file, int number) {
  const bool restored = BackupCopies::restored(backups.restore(file.path, number));
  return (restored ? msg::kRestored : msg::kNotRestored) + file.shown;
}

}  // namespace kirimine
