// The dialog commands and the path entries: bytes at their fixed offsets, the
// cancel path, the start folder, the loads of start-up and the failures of a
// missing or short control file.
#include <gtest/gtest.h>

#include "folders/folder_fixture.h"
#include "platform/messages.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

// Entry n's path area starts at n*512 - 208, so entry 2's is at 816. Byte n marks the entry as
// stored, and byte 15 holds the current number.
TEST_F(FolderTest, OdputWritesMarkerPathAndNumberAtFixedOffsets) {
  pickNext("Z:\\games\\kirimine\\save2.dat");
  EXPECT_EQ(run("odput 2"), 0);
  std::string expected = put(put(put(blank(), 2, "\x01"), 15, "\x02"), 816, "Z:\\games\\kirimine\\save2.dat");
  EXPECT_EQ(control(), expected);
  EXPECT_EQ(app().odStatus(), 0);
  EXPECT_EQ(app().odCurrentPath(), "Z:\\games\\kirimine\\save2.dat");
  EXPECT_EQ(app().odEntryValid(), 1);
  EXPECT_EQ(shown(), Messages{});
}

TEST_F(FolderTest, OddirStoresTheFolderPartAndTheNextDialogStartsThere) {
  pickNext("Z:\\games\\save\\a.dat");
  pickNext("Z:\\games\\save\\b.dat");
  // oddir's dialog opens with an empty start folder, stores the folder part at 32 and sets byte 0.
  // odput 1 then opens in that stored folder.
  EXPECT_EQ(run("oddir odput 1"), 0);
  EXPECT_EQ(app().odFolderPart(), "Z:\\games\\save\\");
  EXPECT_EQ(app().odFilePart(), "a.dat");
  EXPECT_EQ(app().odDefaultFolder(), "Z:\\games\\save\\");
  EXPECT_EQ(app().odDefaultKnown(), 1);
  EXPECT_EQ(dialog.starts, (Messages{"", "Z:\\games\\save\\"}));
  std::string expected = put(put(put(put(blank(), 0, "\x01\x01"), 15, "\x01"), 32, "Z:\\games\\save\\"), 304,
                             "Z:\\games\\save\\b.dat");
  EXPECT_EQ(control(), expected);
}

// A Shift-JIS character whose second byte is 0x5C ("表") is no separator.
TEST_F(FolderTest, OddirSplitsAtTheLastRealSeparator) {
  // The first path splits after its last true backslash. The second path has none, so the second
  // oddir is refused and nothing it would store changes.
  pickNext("Z:\\\x95\x5C\\\x95\x5C.dat");
  pickNext("\x95\x5C.dat");
  EXPECT_EQ(run("oddir"), 0);
  EXPECT_EQ(app().odFolderPart(), "Z:\\\x95\x5C\\");
  EXPECT_EQ(app().odFilePart(), "\x95\x5C.dat");
  std::string stored = control();
  EXPECT_EQ(run("oddir"), 0);
  EXPECT_EQ(shown(), Messages{msg::kIlligalPathFound});
  EXPECT_EQ(app().odStatus(), kOdNoSeparator);
  EXPECT_EQ(control(), stored);
  EXPECT_EQ(app().odDefaultFolder(), "Z:\\\x95\x5C\\");
}

TEST_F(FolderTest, CancelLeavesFileAndTextsAndStatusOneStopsAtBodchk) {
  pickNext("Z:\\a\\b.dat");
  EXPECT_EQ(run("oddir"), 0);
  std::string stored = control();
  for (const char* command : {"oddir", "odput 3"}) {
    SCOPED_TRACE(command);
    cancelNext();
    // Each cancel makes bodchk show its message and return 1. The stored file, the default folder
    // and the current path keep what the first oddir gave.
    EXPECT_EQ(run(std::string(command) + " bodchk 0 0 cancelled sm not|reached"), 1);
    EXPECT_EQ(shown(), Messages{"cancelled"});
    EXPECT_EQ(app().odStatus(), kOdCancelled);
    EXPECT_EQ(control(), stored);
    EXPECT_EQ(app().odDefaultFolder(), "Z:\\a\\");
    EXPECT_EQ(app().odCurrentPath(), "Z:\\a\\b.dat");
  }
  // Nothing queued: the dialog is cancelled too.
  EXPECT_EQ(run("odput 1"), 0);
  EXPECT_EQ(app().odStatus(), kOdCancelled);
}

TEST_F(FolderTest, StartFolderIsRestoredAfterEveryDialog) {
  t.folder.write("elsewhere/x", "");
  const Bytes start = t.files.currentFolder();
  // The dialog moves the current folder before it answers, and each command must set it back
  // whether a path is picked or the dialog is cancelled.
  dialog.wanderTo = "elsewhere";
  pickNext("Z:\\a\\b.dat");
  EXPECT_EQ(run("odput 1"), 0);
  EXPECT_EQ(t.files.currentFolder(), start);
  cancelNext();
  EXPECT_EQ(run("oddir"), 0);
  EXPECT_EQ(t.files.currentFolder(), start);
  EXPECT_EQ(app().odStartFolder(), start);
}

TEST_F(FolderTest, OdgetLoadsAStoredEntryTrimmedAndRefusesAnUnstoredOne) {
  // Entry 4's area is at 4*512 - 208 = 1840. The spaces, tab, CR and LF around the path are
  // dropped on loading.
  t.folder.write(kControl, put(put(blank(), 4, "\x01"), 4 * 512 - 208, " \tZ:\\x\\four.dat \r\n"));
  EXPECT_EQ(run("odget 4"), 0);
  EXPECT_EQ(app().odCurrentPath(), "Z:\\x\\four.dat");
  EXPECT_EQ(static_cast<int>(control()[15]), 4);
  // Byte 5 is unset, so entry 5 is refused and the current path stays the one that entry 4 gave.
  EXPECT_EQ(run("odget 5 bodchk 3 0 entry|5|missing"), 1);
  EXPECT_EQ(shown(), Messages{"entry 5 missing"});
  EXPECT_EQ(app().odStatus(), kOdEntryNotStored);
  EXPECT_EQ(app().odCurrentPath(), "Z:\\x\\four.dat");
}

TEST_F(FolderTest, OdsetWritesTheNumberAndPathNumbersOutsideTheirRangeAreRefused) {
  EXPECT_EQ(run("odset 4"), 0);
  EXPECT_EQ(control(), put(blank(), 15, "\x04"));
  // odput and odget take numbers 1 to 5, and odset refuses 6 and -1. A refused number shows one
  // message, lets the program go on (run gives 0) and opens no dialog.
  const char* refused[] = {"odset 6", "odset -1", "odput 0", "odput 6", "odget 0", "odget 6"};
  for (const char* program : refused) {
    SCOPED_TRACE(program);
    EXPECT_EQ(run(program), 0);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().at(0).rfind(msg::kPathNumberRefused, 0), 0u);
    EXPECT_EQ(app().odStatus(), kOdRefused);
    EXPECT_EQ(control(), put(blank(), 15, "\x04"));
  }
  EXPECT_TRUE(dialog.starts.empty());
}

// A path longer than its area fills it without a terminating zero and
// leaves the next area alone; loading gives back the whole area.
TEST_F(FolderTest, LongPathsAreCutAtTheirAreasEnd) {
  // The path is 609 bytes against an area of 512, and its folder part is 304 bytes against an area
  // of 272.
  const Bytes longPath = "Z:\\" + std::string(600, 'p') + "\\f.dat";
  const Bytes longFolder = "Z:\\" + std::string(300, 'd') + "\\g.dat";
  // Byte 1328 is the first byte of entry 3's area, so it must survive odput 2 writing 512 bytes
  // from 816.
  t.folder.write(kControl, put(blank(), 1328, "\x07"));
  pickNext(longPath);
  pickNext(longFolder);
  EXPECT_EQ(run("odput 2 oddir"), 0);
  std::string file = control();
  EXPECT_EQ(file.substr(816, 512), longPath.substr(0, 512));
  EXPECT_EQ(file[1328], '\x07');
  EXPECT_EQ(file.substr(32, 272), longFolder.substr(0, 272));
  // The folder area ends at 304, where entry 1's path area starts, and that byte stays zero.
  EXPECT_EQ(file[304], '\0');
  EXPECT_EQ(file.size(), 2864u);
  // Reloading reads each full area back, since no zero ends it.
  app().initialiseFolders(".\\bodctl.dat");
  EXPECT_EQ(app().odDefaultFolder(), longFolder.substr(0, 272));
  EXPECT_EQ(app().odCurrentPath(), longPath.substr(0, 512));
}

TEST_F(FolderTest, StartUpLoadsTheDefaultFolderAndTheCurrentEntry) {
  std::string image = put(put(put(put(blank(), 0, "\x01"), 3, "\x01"), 15, "\x03"), 32, "Z:\\save\\");
  // Byte 0 marks the default folder, byte 3 marks entry 3 and byte 15 names entry 3 as current, so
  // start-up loads both paths.
  t.folder.write(kControl, put(image, 3 * 512 - 208, "Z:\\save\\three.dat"));
  app().initialiseFolders(".\\bodctl.dat");
  EXPECT_EQ(app().odStatus(), 0);
  EXPECT_EQ(app().odDefaultKnown(), 1);
  EXPECT_EQ(app().odEntryValid(), 1);
  EXPECT_EQ(app().odDefaultFolder(), "Z:\\save\\");
  EXPECT_EQ(app().odDialogFolder(), "Z:\\save\\");
  EXPECT_EQ(app().odCurrentPath(), "Z:\\save\\three.dat");
}

struct StartCase {
  const char* name;
  std::string image;  // empty: no control file
  int status;
  int defaultKnown;
  int entryValid;
};

// A missing or short control file leaves its status quietly at start-up.
TEST_F(FolderTest, StartUpStatusesOfIncompleteControlFiles) {
  // Each case gets one step further: no file, then a file one byte short of 2864, then no folder
  // flag at byte 0, then no number at byte 15, then a number whose marker byte is unset.
  const StartCase cases[] = {
      {"missing", "", kOdOpenForRead, 0, 0},
      {"short", std::string(2863, '\x01'), kOdReadFailed, 0, 0},
      {"no folder", blank(), kOdNoDefaultFolder, 0, 0},
      {"no number", put(blank(), 0, "\x01"), kOdNoCurrentNumber, 1, 0},
      {"entry not stored", put(put(blank(), 0, "\x01"), 15, "\x02"), kOdEntryNotStored, 1, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(t.folder.path() / kControl);
    if (!c.image.empty()) t.folder.write(kControl, c.image);
    shown().clear();
    app().initialiseFolders(".\\bodctl.dat");
    EXPECT_EQ(app().odStatus(), c.status);
    EXPECT_EQ(app().odDefaultKnown(), c.defaultKnown);
    EXPECT_EQ(app().odEntryValid(), c.entryValid);
    // Start-up shows no message for any of these failures.
    EXPECT_EQ(shown(), Messages{});
  }
}

struct FailureCase {
  const char* program;
  std::string image;  // empty: no control file
  int status;
  Messages messages;
};

// The commands report the failures of the control file with their messages.
TEST_F(FolderTest, CommandsReportAMissingOrShortControlFile) {
  // 2000 bytes is short of the 2864 bytes a read needs.
  const std::string shortFile(2000, '\x01');
  const FailureCase cases[] = {
      {"odput 1", "", kOdOpenForWrite, {msg::kOpenError}},
      {"oddir", "", kOdOpenForWrite, {msg::kOpenError}},
      {"odset 1", "", kOdOpenForWrite, {msg::kOpenError}},
      {"odput1 0 05 0", "", kOdOpenForWrite, {msg::kOpenError}},
      {"odget 1", "", kOdOpenForRead, {msg::kOpenError}},
      {"odget1 0 0 0", "", kOdOpenForRead, {msg::kOpenError}},
      {"bodout", "", kOdOpenForRead, {msg::kOpenError}},
      {"odget 1", shortFile, kOdReadFailed, {msg::kReadError}},
      {"odget2 0 0 1 0", shortFile, kOdReadFailed, {msg::kReadError}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.program);
    std::filesystem::remove(t.folder.path() / kControl);
    if (!c.image.empty()) t.folder.write(kControl, c.image);
    pickNext("Z:\\a\\b.dat");
    // Each failure shows its message, and bodchk then stops the program with 1.
    EXPECT_EQ(run(std::string(c.program) + " bodchk 0 0 failed"), 1);
    Messages expected = c.messages;
    expected.push_back("failed");
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(app().odStatus(), c.status);
    // The writing commands do not create a missing control file, and they leave a short one as it
    // was.
    EXPECT_EQ(t.folder.exists(kControl), !c.image.empty());
    if (!c.image.empty()) {
      EXPECT_EQ(control(), c.image);
    }
    // Clearing drops any pick a failing command left unused, so the next case starts with only its
    // own.
    dialog.answers.clear();
  }
}

TEST_F(FolderTest, AWriteThatFailsGivesStatusTwelve) {
  // /dev/full opens for writing but every write to it fails, so odput gets past the open and fails
  // on the write.
  app().initialiseFolders("/dev/full");
  pickNext("Z:\\a\\b.dat");
  EXPECT_EQ(run("odput 1"), 0);
  EXPECT_EQ(app().odStatus(), kOdWriteFailed);
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().back(), msg::kWriteError);
  // The failed write leaves no valid current entry.
  EXPECT_EQ(app().odEntryValid(), 0);
}

}  // namespace
}  // namespace kirimine::testing
