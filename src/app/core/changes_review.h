// What the changes dialog of either window shows and asks, without a
// toolkit: the caption of each copy, the report of how a file differs from a
// copy, the question before a restore and what the player is told after it.
#pragma once

#include <cstdint>
#include <vector>

#include "fileio/backup_guard.h"

namespace kirimine {

// Rows past this many are counted in the summary but not shown.
inline constexpr std::int64_t kChangesShownRows = 2000;

// "1  2026-12-13 12:00:00  1,000 バイト": the copy's number, its time, its size.
Bytes copyCaption(int number, const BackupCopy& copy);

// The heads over the columns of the report's rows (位置, 変更前, 変更後 and
// the two texts), each as wide as its column in a fixed-width face.
Bytes changeColumnHeads();

// The header, the rows that differ and the summary, one to a line; or why the
// copy cannot be read. A file gone since its change reads as empty, so that
// all of the copy shows as changed and can still be put back.
std::vector<Bytes> changeReportLines(FileSystem& files, const ChangedFile& file, const BackupCopy& copy);

// "data.bin を 2026-12-13 12:00:00 のコピーに戻しますか？"
Bytes restoreQuestion(const ChangedFile& file, const BackupCopy& copy);

// Puts copy `number` (1 = the newest) back over the file; what to tell the
// player.
Bytes restoreCopy(BackupGuard& backups, const ChangedFile& file, int number);

}  // namespace kirimine
