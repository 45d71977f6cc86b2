/*
 * Carries out the backups, restore and changes commands over a BackupCopies built on the native
 * files of the game folder. runBackupCommand checks the argument counts and the copy number before
 * touching any file, then maps the name to its kept Shift-JIS path. It then hands off to one
 * helper per command, and Context carries the files, copies and streams they share. Copies are
 * numbered per file from 1 in the order BackupCopies gives them. The exit status is 0 on success,
 * 1 for a failed command and 2 for bad arguments.
 */
#include "app/cli/backup_commands.h"

#include <iostream>

#include "fileio/backup_copies.h"
#include "fileio/change_view.h"
#include "native_services.h"
#include "platform/cp932.h"
#include "platform/path_map.h"
#include "platform/system_clock.h"

namespace kirimine {
namespace {

struct Context {
  NativeFileSystem& files;
  BackupCopies& copies;
  std::ostream& out;
  std::ostream& err;
};

// The copy number after FILE: 1 (the newest) when none is given.
bool copyNumber(const std::vector<std::string>& args, int& n) {
  // n is set first, so a missing number means copy 1.
  n = 1;
  if (args.size() < 2) return true;
  try {
    std::size_t used = 0;
    n = std::stoi(args[1], &used);
    // The whole text must be a number of at least 1: "3x" uses one character of two and is
    // refused, as are "0" and "-1"; stoi's exceptions also give false.
    return used == args[1].size() && n >= 1;
  } catch (const std::exception&) {
    return false;
  }
}

void printCopy(std::ostream& out, int n, const BackupCopy& copy) {
  out << n << "  " << cp932ToUtf8(copy.file) << "  " << readableStamp(copy.stamp) << "  " << copy.size << " bytes"
      << (copy.sharedName ? "  (kept by name only by an earlier version: may be of another folder's file)" : "") << '\n';
}

int listCopies(Context& c, const std::vector<BackupCopy>& copies, const std::string& what) {
  if (copies.empty()) {
    c.out << "no copies of " << what << '\n';
    return 0;
  }
  Bytes file;
  int n = 0;
  for (const BackupCopy& copy : copies) {
    // Numbering restarts whenever the file changes, so copies listed as a, a, b print as 1, 2, 1.
    n = copy.file == file ? n + 1 : 1;
    file = copy.file;
    printCopy(c.out, n, copy);
  }
  return 0;
}

// The copy n of the file, or a message and nullptr.
const BackupCopy* chosenCopy(Context& c, const std::vector<BackupCopy>& copies, int n, const std::string& given) {
  // copyNumber keeps n at least 1, so n - 1 is a valid index whenever n is within the count; with
  // 2 copies and n of 3, the message reads "has 2 copies, no copy 3".
  if (n <= static_cast<int>(copies.size())) return &copies[static_cast<std::size_t>(n - 1)];
  c.err << "kirimine-cli: " << given << " has " << copies.size() << " cop" << (copies.size() == 1 ? "y" : "ies")
        << ", no copy " << n << '\n';
  return nullptr;
}

int restore(Context& c, const Bytes& file, int n, const std::string& given) {
  SystemClock clock;
  switch (c.copies.restore(file, n, clock)) {
    case BackupCopies::Restore::kRestored:
      c.out << "restored " << given << " from copy " << n << "; what it held before is the newest copy now\n";
      return 0;
    case BackupCopies::Restore::kRestoredWhereNone:
      c.out << "restored " << given << " from copy " << n << "; there was no such file before\n";
      return 0;
    // chosenCopy is called here for its message alone, and its pointer is dropped.
    case BackupCopies::Restore::kNoSuchCopy: chosenCopy(c, c.copies.of(file), n, given); return 1;
    case BackupCopies::Restore::kCopyUnreadable: c.err << "kirimine-cli: the copy cannot be read\n"; return 1;
    case BackupCopies::Restore::kCurrentNotKept:
      c.err << "kirimine-cli: " << given << " could not be copied first, so it was not restored\n";
      return 1;
    case BackupCopies::Restore::kNotWritten:
      c.err << "kirimine-cli: " << given << " could not be written and is as it was\n";
      return 1;
  }
  return 1;
}

int changes(Context& c, const Bytes& file, int n, const std::string& given) {
  std::vector<BackupCopy> copies = c.copies.of(file);
  const BackupCopy* copy = chosenCopy(c, copies, n, given);
  if (copy == nullptr) return 1;
  Bytes old, now;
  // The comma operator prints the message and then returns 1.
  if (!c.files.readWholeFile(copy->path, old)) return c.err << "kirimine-cli: the copy cannot be read\n", 1;
  if (!c.files.readWholeFile(file, now)) return c.err << "kirimine-cli: " << given << " cannot be read\n", 1;
  c.out << given << ": copy " << n << " (" << readableStamp(copy->stamp) << ") -> now\n";
  ChangeView view = viewChanges(old, now);
  // The header appears only when there are rows, and the summary is printed either way.
  if (!view.rows.empty()) c.out << changeHeader() << '\n';
  for (const Bytes& row : view.rows) c.out << cp932ToUtf8(row) << '\n';
  c.out << cp932ToUtf8(changeSummary(view)) << '\n';
  return 0;
}

}  // namespace

int runBackupCommand(const std::string& gameFolder, const std::string& command, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err) {
  const bool fileNeeded = command != "backups";
  // backups takes at most one argument, while restore and changes take the file and an optional
  // copy number.
  if (args.size() > 2 || (fileNeeded && args.empty()) || (command == "backups" && args.size() > 1)) return 2;
  int n = 1;
  if (!copyNumber(args, n)) return 2;
  NativeFileSystem files(gameFolder);
  BackupCopies copies(files, files.currentFolder());
  Context c{files, copies, out, err};
  if (args.empty()) return listCopies(c, copies.all(), "any file");
  Bytes file;
  // The message shows the name as it was given, since it has no Shift-JIS form to show.
  if (!keptProgramPath(args[0], gameFolder, file)) {
    err << "kirimine-cli: the name has no Shift-JIS form: " << args[0] << '\n';
    return 1;
  }
  if (command == "backups") return listCopies(c, copies.of(file), args[0]);
  if (command == "restore") return restore(c, file, n, args[0]);
  // Any command other than backups and restore reaches here and runs as changes.
  return changes(c, file, n, args[0]);
}

}  // namespace kirimine
