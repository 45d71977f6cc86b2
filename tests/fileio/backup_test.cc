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
  clock.stamp = "20261213-120500";
  const int h = guard.openExisting("DATA.BIN");
  ASSERT_EQ(guard.seek(h, 500, SeekFrom::Start), 500);
  EXPECT_EQ(guard.write(h, "Q", 1), 1);
  guard.close(h);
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
  EXPECT_EQ(folder.read("backup/sub/old.20261213-120000.dat"), "old");
  ASSERT_EQ(guard.changedFiles().size(), 1u);
  EXPECT_EQ(guard.changedFiles()[0].shown, "sub\\old.dat");
}

// The oldest copy and the four newest are kept.
TEST_F(BackupTest, FiveCopiesAreKeptAndALaterCopyInTheSameSecondIsNumbered) {
  BackupCopies copies(files, files.currentFolder());
  for (const char* stamp : {"20261201-000000", "20261202-000000", "20261203-000000", "20261203-000000",
                            "20261204-000000", "20261205-000000"}) {
    clock.stamp = stamp;
    ASSERT_TRUE(copies.keep(".\\data.bin", stamp, clock));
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
  for (const BackupCopy& c : BackupCopies(files, files.currentFolder()).all()) found.push_back(c.file + " " + c.stamp);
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

// Save slots keep one name in two folders: each file has copies of its own,
// a restore puts back its own bytes, and one slot's changes never push the
// other's first copy out. A copy an earlier version kept in "backup" itself
// under the name alone is still listed and restorable, never let go.
TEST_F(BackupTest, FilesOfOneNameInTwoFoldersKeepTheirOwnCopies) {
  folder.write("backup/data.20261101-000000.dat", "kept by name");
  folder.write("save1/data.dat", "slot 1");
  folder.write("save2/data.dat", "slot 2");
  for (const char* slot : {"save1\\data.dat", "save2\\data.dat"}) {
    const int h = guard.openExisting(slot);
    ASSERT_EQ(guard.write(h, "S", 1), 1);
    guard.close(h);
  }
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(guard.copies().keep("save2\\data.dat", std::to_string(i), clock));
  EXPECT_EQ(folder.read("backup/save1/data.20261213-120000.dat"), "slot 1");
  EXPECT_EQ(folder.read("backup/save2/data.20261213-120000.dat"), "slot 2");
  const std::vector<BackupCopy> slot1 = guard.copies().of("save1\\data.dat");
  ASSERT_EQ(slot1.size(), 2u);
  EXPECT_EQ(slot1[0].file, "save1\\data.dat");
  EXPECT_FALSE(slot1[0].sharedName);
  EXPECT_TRUE(slot1[1].sharedName);
  EXPECT_EQ(guard.restore("save1\\data.dat", 1), BackupCopies::Restore::kRestored);
  EXPECT_EQ(folder.read("save1/data.dat"), "slot 1");
  const std::vector<BackupCopy> slot2 = guard.copies().of("save2\\data.dat");
  ASSERT_EQ(slot2.size(), 6u);  // its five and the one kept by name
  EXPECT_EQ(slot2[4].size, 6);  // "slot 2", the first copy, stays
  EXPECT_TRUE(folder.exists("backup/data.20261101-000000.dat"));
  std::vector<Bytes> listed;
  for (const BackupCopy& copy : guard.copies().all()) listed.push_back(copy.file);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "save1\\data.dat"), 2);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "data.dat"), 1);
}

// On Linux "save.dat" and "Save.dat" are two files: a run that changes both
// copies both, each into copies of its own.
TEST_F(BackupTest, NamesThatTheSystemTellsApartAreCopiedApart) {
#ifdef _WIN32
  GTEST_SKIP() << "one file on Windows";
#endif
  folder.write("save.dat", "lower");
  folder.write("Save.dat", "upper");
  for (const char* name : {"save.dat", "Save.dat"}) {
    const int h = guard.openExisting(name);
    ASSERT_EQ(guard.write(h, "x", 1), 1);
    guard.close(h);
  }
  EXPECT_EQ(guard.changedFiles().size(), 2u);
  const std::vector<BackupCopy> lower = guard.copies().of("save.dat"), upper = guard.copies().of("Save.dat");
  ASSERT_EQ(lower.size(), 1u);
  ASSERT_EQ(upper.size(), 1u);
  Bytes held;
  ASSERT_TRUE(files.readWholeFile(lower[0].path, held));
  EXPECT_EQ(held, "lower");
  ASSERT_TRUE(files.readWholeFile(upper[0].path, held));
  EXPECT_EQ(held, "upper");
}

// The game saves while the window is open: the next change copies the file
// again, so that a restore can go back to the player's progress. The
// session's own later changes make no further copy.
TEST_F(BackupTest, AFileSomeoneElseWroteIsCopiedAgainBeforeTheNextChange) {
  ASSERT_EQ(app->runProgram("mark"), 0);
  ASSERT_EQ(app->runProgram("mark"), 0);
  EXPECT_EQ(guard.copies().of("data.bin").size(), 1u);
  Bytes saved = before;
  saved += "progress";
  folder.write("data.bin", saved);
  clock.stamp = "20261213-121000";
  ASSERT_EQ(app->runProgram("mark"), 0);
  EXPECT_EQ(folder.read("backup/data.20261213-121000.bin"), saved);
  EXPECT_EQ(guard.changedFiles().size(), 1u);
}

// A file that was there is copied before it is emptied, written whole or
// replaced by a rename; a whole write of the bytes it holds writes nothing.
TEST_F(BackupTest, EmptyingOrReplacingAFileThatWasThereCopiesItFirst) {
  folder.write("image.bin", "image");
  folder.write("out.txt", "user text");
  folder.write("same.txt", "same");
  folder.write("target.dat", "target");
  guard.close(guard.createTruncate("image.bin"));
  ASSERT_TRUE(guard.writeWholeFile("out.txt", "new"));
  ASSERT_TRUE(guard.writeWholeFile("same.txt", "same"));
  ASSERT_TRUE(guard.writeWholeFile("target.dat.kmw", "new target"));
  ASSERT_TRUE(guard.renameFile("target.dat.kmw", "target.dat"));
  EXPECT_EQ(folder.read("backup/image.20261213-120000.bin"), "image");
  EXPECT_EQ(folder.read("backup/out.20261213-120000.txt"), "user text");
  EXPECT_EQ(folder.read("backup/target.20261213-120000.dat"), "target");
  EXPECT_EQ(guard.copies().of("same.txt").size(), 0u);
  EXPECT_EQ(guard.copies().of("target.dat.kmw").size(), 0u);
  EXPECT_EQ(folder.read("target.dat"), "new target");
}

// A game folder named with a character that Shift-JIS lacks ("café",
// "ゲーム〜改" with the wave dash Linux input gives) keeps its copies: the
// copy's path is built on the folder itself, not on its Shift-JIS form.
TEST(BackupFolderNameTest, AGameFolderNamedOutsideShiftJisIsCopiedAndChanged) {
  for (const char* name : {"caf\xC3\xA9", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x80\x9C\xE6\x94\xB9"}) {
    testing::ScratchFolder folder;
    folder.write(std::string(name) + "/data.bin", "before");
    testing::NativeFileSystem files((folder.path() / name).string());
    SetClock clock;
    RecordingSink sink;
    BackupGuard guard(files, clock, sink);
    const int h = guard.openExisting("data.bin");
    ASSERT_EQ(guard.write(h, "B", 1), 1) << name;
    guard.close(h);
    EXPECT_EQ(folder.read(std::string(name) + "/backup/data.20261213-120000.bin"), "before");
    EXPECT_EQ(folder.read(std::string(name) + "/data.bin"), "Before");
    EXPECT_TRUE(sink.shown.empty());
  }
}

// A file outside the game folder keeps its copies by its whole path.
TEST(BackupOutsideTest, AFileOutsideTheGameFolderIsCopiedByItsWholePath) {
  testing::ScratchFolder folder;
  folder.write("game/data.bin", "game");
  folder.write("other/x.dat", "other");
  testing::NativeFileSystem files((folder.path() / "game").string());
  SetClock clock;
  RecordingSink sink;
  BackupGuard guard(files, clock, sink);
  const int h = guard.openExisting("..\\other\\x.dat");
  ASSERT_EQ(guard.write(h, "O", 1), 1);
  guard.close(h);
  const std::vector<BackupCopy> copies = guard.copies().all();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0].file.ends_with("\\other\\x.dat")) << copies[0].file;
  EXPECT_EQ(copies[0].file, guard.changedFiles().at(0).shown);
  Bytes held;
  ASSERT_TRUE(files.readWholeFile(copies[0].path, held));
  EXPECT_EQ(held, "other");
  EXPECT_NE(copies[0].path.find("backup\\_outside\\"), Bytes::npos);
  EXPECT_EQ(guard.restore("..\\other\\x.dat", 1), BackupCopies::Restore::kRestored);
  EXPECT_EQ(folder.read("other/x.dat"), "other");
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
