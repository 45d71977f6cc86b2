// Copies kept before the first change of a file, putting them back, and the
// view of what changed: through a real run of a program over a scratch game
// folder, with a clock that tells the time the test sets.
#include <gtest/gtest.h>

#include <algorithm>

#include "fileio/backup_guard.h"
#include "fileio/change_view.h"
#include "platform/cp932.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using testing::RecordingInputMethod;
using testing::RecordingSink;
using testing::RecordingView;
using testing::ScratchFolder;

class SetClock : public Clock {
 public:
  Bytes localStamp() override { return stamp; }
  Bytes stamp = "20261213-120000";
};

// Changes every 100-byte block that starts with "M": its second byte becomes "Z".
constexpr char kMarkProgram[] = "clr file .\\data.bin finf 0 100 1000000 tr EQ 0 4D tr UL 1 5A oacc";

class BackupTest : public ::testing::Test {
 protected:
  BackupTest()
      : files(folder.path().string()),
        guard(files, clock, sink),
        platform{sink, guard, view, ime},
        app(std::make_unique<QP0>(platform)) {
    view.files = &files;
    before = testing::digits(1000);
    before[300] = 'M';
    after = before;
    after[301] = 'Z';
    folder.write("data.bin", before);
    folder.write("def/avt5mark.def", testing::storedForm(kMarkProgram));
    testing::writeOneItemMenus(folder, "mark2", false);
    folder.write("def/avt5mark2.def", testing::storedForm(std::string(kMarkProgram) + " sm after"));
    app->setUpMenus();
  }
  std::vector<std::string> backupNames() {
    std::vector<Bytes> names;
    files.listFiles("backup", names);
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder folder;
  RecordingSink sink;
  RecordingView view;
  RecordingInputMethod ime;
  testing::NativeFileSystem files;
  SetClock clock;
  BackupGuard guard;
  Platform platform;
  std::unique_ptr<QP0> app;
  std::string before, after;
};

TEST_F(BackupTest, TheFileIsCopiedBeforeItsFirstChangeOnly) {
  EXPECT_EQ(app->runProgram("mark"), 0);
  EXPECT_EQ(folder.read("data.bin"), after);
  EXPECT_EQ(folder.read("backup/data.20261213-120000.bin"), before);
  folder.write("data.bin", before);
  clock.stamp = "20261213-120500";
  EXPECT_EQ(app->runProgram("mark"), 0);
  EXPECT_EQ(folder.read("data.bin"), after);
  EXPECT_EQ(backupNames(), std::vector<std::string>{"data.20261213-120000.bin"});
  ASSERT_EQ(guard.changedFiles().size(), 1u);
  EXPECT_EQ(guard.changedFiles()[0].shown, "data.bin");
  EXPECT_TRUE(sink.shown.empty());
}

// A run whose stores are already in the file writes nothing: no copy is
// made, so that the copies kept are those of real changes.
TEST_F(BackupTest, ARunThatChangesNothingMakesNoCopy) {
  folder.write("data.bin", after);
  EXPECT_EQ(app->runProgram("mark"), 0);
  EXPECT_EQ(folder.read("data.bin"), after);
  EXPECT_FALSE(folder.exists("backup"));
  EXPECT_TRUE(guard.changedFiles().empty());
  EXPECT_TRUE(sink.shown.empty());
}

// Reading is no change, and what the session made or wrote whole is its own.
TEST_F(BackupTest, OnlyFilesThatWereThereBeforeAndAreChangedAreCopied) {
  int h = guard.openExisting("data.bin");
  char byte;
  EXPECT_EQ(guard.read(h, &byte, 1), 1);
  guard.close(h);
  h = guard.createTruncate("made.bin");
  guard.close(h);
  h = guard.openExisting("made.bin");
  EXPECT_EQ(guard.write(h, "x", 1), 1);
  guard.close(h);
  ASSERT_TRUE(guard.writeWholeFile("listing.txt", "a"));
  h = guard.openExisting(".\\LISTING.TXT");
  EXPECT_EQ(guard.write(h, "b", 1), 1);
  guard.close(h);
  EXPECT_FALSE(folder.exists("backup"));
  folder.write("sub/old.dat", "old");
  h = guard.openExisting("sub\\..\\sub\\old.dat");
  EXPECT_EQ(guard.setSize(h, 1), 0);
  guard.close(h);
  EXPECT_EQ(backupNames(), std::vector<std::string>{"old.20261213-120000.dat"});
  ASSERT_EQ(guard.changedFiles().size(), 1u);
  EXPECT_EQ(guard.changedFiles()[0].shown, "sub\\old.dat");
}

// The oldest copy and the four newest are kept.
TEST_F(BackupTest, FiveCopiesAreKeptAndALaterCopyInTheSameSecondIsNumbered) {
  BackupCopies copies(files, files.currentFolder());
  for (const char* stamp : {"20261201-000000", "20261202-000000", "20261203-000000", "20261203-000000",
                            "20261204-000000", "20261205-000000"}) {
    clock.stamp = stamp;
    ASSERT_TRUE(copies.keep("save\\data.bin", stamp, clock));
  }
  EXPECT_EQ(backupNames(), (std::vector<std::string>{"data.20261201-000000.bin", "data.20261203-000000-2.bin",
                                                     "data.20261203-000000.bin", "data.20261204-000000.bin",
                                                     "data.20261205-000000.bin"}));
  std::vector<BackupCopy> newest = copies.of("data.bin");
  ASSERT_EQ(newest.size(), 5u);
  EXPECT_EQ(newest[0].stamp, "20261205-000000");
  EXPECT_EQ(newest[2].stamp, "20261203-000000-2");
  EXPECT_EQ(newest[3].stamp, "20261203-000000");
  EXPECT_EQ(newest[4].size, 15);
  EXPECT_EQ(readableStamp(newest[2].stamp), "2026-12-03 00:00:00 (2)");
}

// ア (83 41) and ヂ (83 61) are two files with two sets of copies, though
// the second byte of one reads as 'A' and of the other as 'a'.
TEST_F(BackupTest, NamesThatDifferInTheSecondByteOfACharacterKeepTheirOwnCopies) {
  BackupCopies copies(files, files.currentFolder());
  ASSERT_TRUE(copies.keep("\x83\x41.dat", "a", clock));
  ASSERT_TRUE(copies.keep("\x83\x61.dat", "di", clock));
  ASSERT_EQ(copies.of("\x83\x41.dat").size(), 1u);
  Bytes held;
  ASSERT_TRUE(files.readWholeFile(copies.of("\x83\x41.dat").front().path, held));
  EXPECT_EQ(held, "a");
  EXPECT_EQ(copies.of("\x83\x61.dat").size(), 1u);
}

// A clock set back (or another time zone) makes no copy sort older than the
// copies there, and the first copy is never the one let go.
TEST_F(BackupTest, CopiesSortInTheOrderTheyWereMadeWhateverTheClockSays) {
  BackupCopies copies(files, files.currentFolder());
  clock.stamp = "20261213-120000";
  ASSERT_TRUE(copies.keep("data.bin", "first", clock));
  clock.stamp = "20251213-120000";
  for (const char* content : {"2", "3", "4", "5", "6", "7"}) ASSERT_TRUE(copies.keep("data.bin", content, clock));
  std::vector<std::string> held;
  for (const BackupCopy& copy : copies.of("data.bin")) {
    Bytes bytes;
    files.readWholeFile(copy.path, bytes);
    held.push_back(bytes);
  }
  EXPECT_EQ(held, (std::vector<std::string>{"7", "6", "5", "4", "first"}));
  EXPECT_EQ(copies.of("data.bin").front().stamp, "20261213-120000-7");
}

TEST_F(BackupTest, OnlyNamesOfCopiesAreTakenForCopiesAndDotsInNamesStay) {
  // A save whose extension reads as a time keeps it as its extension.
  for (const char* name : {"kmdata1.20261213-120000.dat", "a.b.20261213-120001.txt", "noext.20261213-120002",
                           "slot.20261213-120003.20240101-120000", "junk.txt", "x.2026121-120000.dat",
                           "y.20261213-1200000.dat", "z.20261213-120004.dat.kmw"})
    folder.write(std::string("backup/") + name, "1");
  std::vector<std::string> found;
  for (const BackupCopy& c : BackupCopies(files, files.currentFolder()).all()) found.push_back(c.fileName + " " + c.stamp);
  EXPECT_EQ(found, (std::vector<std::string>{"a.b.txt 20261213-120001", "kmdata1.dat 20261213-120000",
                                             "noext 20261213-120002", "slot.20240101-120000 20261213-120003"}));
}

// The copy cannot be made (a file named "backup" is in the way): the change
// is not made, one message names the file, and the run stops there; the next
// run tries again.
TEST_F(BackupTest, NoCopyMeansNoChangeAndTheRunStops) {
  folder.write("backup", "in the way");
  sink.shown.clear();
  app->selected = 0;
  app->execute();
  EXPECT_EQ(sink.shown, (std::vector<Bytes>{msg::kBackupNotMade + Bytes("data.bin"), msg::kRunStopped}));
  EXPECT_EQ(folder.read("data.bin"), before);
  EXPECT_FALSE(folder.exists("data.bin.kmj"));
  EXPECT_TRUE(guard.changedFiles().empty());

  std::filesystem::remove(folder.path() / "backup");
  sink.shown.clear();
  app->execute();
  EXPECT_EQ(sink.shown, std::vector<Bytes>{"after"});
  EXPECT_EQ(folder.read("data.bin"), after);
  EXPECT_EQ(folder.read("backup/data.20261213-120000.bin"), before);
}

TEST_F(BackupTest, ARestoreKeepsThePresentBytesFirstAndTheNextChangeIsCopiedAgain) {
  ASSERT_EQ(app->runProgram("mark"), 0);
  clock.stamp = "20261213-121000";
  EXPECT_EQ(guard.restore("data.bin", 2), BackupCopies::Restore::kNoSuchCopy);
  EXPECT_EQ(guard.restore(".\\data.bin", 1), BackupCopies::Restore::kRestored);
  EXPECT_EQ(folder.read("data.bin"), before);
  EXPECT_EQ(folder.read("backup/data.20261213-121000.bin"), after);
  clock.stamp = "20261213-122000";
  ASSERT_EQ(app->runProgram("mark"), 0);
  EXPECT_EQ(folder.read("backup/data.20261213-122000.bin"), before);
  EXPECT_EQ(guard.copies().of("data.bin").size(), 3u);
}

TEST(ChangeViewTest, RowsThatDifferWithChangedBytesMarkedAndNamesReadable) {
  const Bytes name = utf8ToCp932("織田");
  const Bytes old = "ABCDEFGHIJKLMNOP" + std::string(16, '\0') + name + "xyz";
  Bytes now = old;
  now[1] = 'b';
  now[35] = '\x01';
  now += "!!";
  ChangeView view = viewChanges(old, now);
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[0],
            "00000000  41 42*43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  "
            "41 62*43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP  AbCDEFGHIJKLMNOP");
  const Bytes blank(21, ' ');
  EXPECT_EQ(view.rows[1], "00000020  90 44 93 63*78 79 7A   *  *" + blank + " 90 44 93 01*78 79 7A 21*21*" + blank +
                              " " + name + "xyz" + Bytes(9, ' ') + "  " + name.substr(0, 2) +
                              "..xyz!!" + Bytes(7, ' '));
  EXPECT_EQ(view.changedRows, 2);
  EXPECT_EQ(view.changedBytes, 4);
  EXPECT_EQ(changeSummary(view), utf8ToCp932("変わった行 2、変わったバイト 4、長さ 39 → 41"));
  EXPECT_EQ(changeSummary(viewChanges(old, old)), utf8ToCp932("変更はありません"));
  EXPECT_EQ(viewChanges(old, now, 1).rows.size(), 1u);
  EXPECT_EQ(viewChanges(old, now, 1).changedRows, 2);
}

}  // namespace
}  // namespace kirimine
