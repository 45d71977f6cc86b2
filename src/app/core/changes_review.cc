#include "app/core/changes_review.h"

#include <string>

#include "fileio/change_view.h"
#include "platform/messages.h"

namespace kirimine {

Bytes copyCaption(int number, const BackupCopy& copy) {
  return std::to_string(number) + "  " + readableStamp(copy.stamp) + "  " + std::to_string(copy.size) + " bytes";
}

std::vector<Bytes> changeReportLines(FileSystem& files, const ChangedFile& file, const BackupCopy& copy) {
  Bytes old, now;
  if (!files.readWholeFile(copy.path, old)) return {msg::kCannotOpenFile + copy.path};
  if (!files.readWholeFile(file.path, now)) now.clear();
  ChangeView view = viewChanges(old, now, kChangesShownRows);
  std::vector<Bytes> lines{changeHeader()};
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
