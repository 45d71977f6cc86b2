// Value records, the outcome test bodchk, the listing "bodout.txt" and the
// scan of the file picked in the dialog.
#include <gtest/gtest.h>

#include "folders/folder_fixture.h"
#include "platform/cp932.h"
#include "platform/messages.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

// odput1 stores one value byte and odput2 two, each record laid out as a 0x01 byte followed by the
// values at the given offset, as the expected image shows; the last number sets that confirmation
// flag. odget1 and odget2 read the values back into the named char registers and set their own
// flags, here 4 and 5.
TEST_F(FolderTest, ValueRecordsAreWrittenReadIntoCharRegistersAndConfirmed) {
  EXPECT_EQ(run("odput1 100 7F 3 odput2 2861 A1 B2 29"), 0);
  EXPECT_EQ(control(), put(put(blank(), 100, "\x01\x7F"), 2861, "\x01\xA1\xB2"));
  EXPECT_EQ(app().odConfirmation(3), 1);
  EXPECT_EQ(app().odConfirmation(29), 1);
  EXPECT_EQ(app().odConfirmation(4), 0);
  EXPECT_EQ(run("odget1 100 5 4 odget2 2861 6 199 5"), 0);
  EXPECT_EQ(app().charRegisters[5], 0x7F);
  EXPECT_EQ(app().charRegisters[6], 0xA1);
  EXPECT_EQ(app().charRegisters[199], 0xB2);
  EXPECT_EQ(app().odConfirmation(4), 1);
  EXPECT_EQ(app().odConfirmation(5), 1);
  EXPECT_EQ(app().odStatus(), 0);
}

TEST_F(FolderTest, AnUnstoredValueRecordGivesStatusThirtyFour) {
  app().charRegisters[5] = 9;
  // Offset 200 of the blank control file holds no record, so odget1 leaves register 5 at 9 and
  // flag 7 unset. bodchk type 4 on that flag then answers 1, shows its message with '|' as a space
  // and ends the run with 1.
  EXPECT_EQ(run("odget1 200 5 7 bodchk 4 7 not|confirmed"), 1);
  EXPECT_EQ(shown(), Messages{"not confirmed"});
  EXPECT_EQ(app().odStatus(), kOdRecordNotStored);
  EXPECT_EQ(app().charRegisters[5], 9);
  EXPECT_EQ(app().odConfirmation(7), 0);
}

struct RefusalCase {
  const char* program;
  const char* message;
};

// Nothing is read or written past the control file's end or outside the
// flags and registers.
TEST_F(FolderTest, RecordsOutsideTheFileFlagsOrRegistersAreRefused) {
  // The last byte reachable is 2863: odput2 at 2861 uses bytes 2861 to 2863 and is accepted in the
  // first test, while odput1 at 2863 or odput2 at 2862 would need byte 2864. Flags run from 0 to
  // 29 and registers from 0 to 199.
  const RefusalCase cases[] = {
      {"odput1 2863 01 0", msg::kControlOffsetRefused},   {"odput1 -1 01 0", msg::kControlOffsetRefused},
      {"odput2 2862 01 02 0", msg::kControlOffsetRefused}, {"odget1 2863 0 0", msg::kControlOffsetRefused},
      {"odget2 2862 0 1 0", msg::kControlOffsetRefused},   {"odput1 0 01 30", msg::kConfirmationFlagRefused},
      {"odget2 0 0 1 -1", msg::kConfirmationFlagRefused},  {"odget1 0 200 0", msg::kCharRegisterRefused},
      {"odget2 0 0 200 0", msg::kCharRegisterRefused},
  };
  // Each refusal lets the run go on with result 0. It shows one message beginning with the case's
  // text, sets kOdRefused and leaves the control file blank.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(run(c.program), 0);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].rfind(c.message, 0), 0u);
    EXPECT_EQ(app().odStatus(), kOdRefused);
    EXPECT_EQ(control(), blank());
  }
  run("odput1 2863 01 0");
  // The refusal message ends with the command word and the refused number.
  EXPECT_EQ(shown(), Messages{Bytes(msg::kControlOffsetRefused) + "odput1 2863"});
}

struct CheckCase {
  const char* before;
  const char* check;
  int answer;
};

TEST_F(FolderTest, BodchkAnswersEachTypeAndStopsTheRunWithItsMessage) {
  // Type 4 answers 1 while its flag is unset, so odput1 setting flag 2 turns the answer to 0.
  // Types 5 and -1 answer 0.
  const CheckCase cases[] = {
      {"odset 0", "bodchk 0 0", 0},     {"odget 1", "bodchk 0 0", 1},  {"odset 0", "bodchk 1 0", 1},
      {"odset 0", "bodchk 2 0", 1},     {"odget 1", "bodchk 3 0", 1},  {"odset 0", "bodchk 3 0", 0},
      {"odset 0", "bodchk 4 2", 1},     {"odput1 9 01 2", "bodchk 4 2", 0},
      {"odget 1", "bodchk 5 0", 0},     {"odget 1", "bodchk -1 0", 0},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " " + c.check);
    // The word after bodchk's two numbers is its message. Answering 1 shows it and stops the run
    // before sm; answering 0 lets sm show 'went on'.
    EXPECT_EQ(run(std::string(c.before) + " " + c.check + " stop sm went|on"), c.answer);
    EXPECT_EQ(shown(), c.answer == 1 ? Messages{"stop"} : Messages{"went on"});
  }
  // Two dialog answers are queued for the run below; with them set, neither bodchk 1 nor bodchk 2
  // answers 1, so the run reaches sm.
  pickNext("Z:\\a\\b.dat");
  pickNext("Z:\\a\\c.dat");
  EXPECT_EQ(run("oddir odput 1 bodchk 1 0 x bodchk 2 0 x sm both|known"), 0);
  EXPECT_EQ(shown(), Messages{"both known"});
}

TEST_F(FolderTest, BodchkWithAFlagOutsideItsRangeSaysSoAndAnswersZero) {
  EXPECT_EQ(run("bodchk 4 30 stop"), 0);
  // Flag 30 is past 29, so the refusal names bodchk and 30. The answer is 0, and the 'stop' word
  // is never shown.
  EXPECT_EQ(shown(), Messages{Bytes(msg::kConfirmationFlagRefused) + "bodchk 30"});
}

TEST_F(FolderTest, BodoutListsControlBytesFolderAndEveryEntry) {
  std::string image = put(put(put(put(blank(), 0, "\x01\x01"), 3, "\x01"), 15, "\x01"), 32, "Z:\\save\\");
  // Entry n's path sits at n*512-208: entry 1 at 304, entry 3 at 1328.
  image = put(put(image, 304, "Z:\\save\\one.dat"), 3 * 512 - 208, "Z:\\save\\three.dat");
  t.folder.write(kControl, image);
  EXPECT_EQ(run("bodout"), 0);
  // Entries 2, 4 and 5 hold no path and list the one made current by the entry before them.
  EXPECT_EQ(t.folder.read("bodout.txt"),
            "CTRL:01 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 \n"
            "DEFT:Z:\\save\\one.dat\n"
            "FOLD:Z:\\save\\\n"
            "1   :Z:\\save\\one.dat\n"
            "2   :Z:\\save\\one.dat\n"
            "3   :Z:\\save\\three.dat\n"
            "4   :Z:\\save\\three.dat\n"
            "5   :Z:\\save\\three.dat\n");
  // The loads leave the last stored entry current.
  EXPECT_EQ(app().odCurrentPath(), "Z:\\save\\three.dat");
  // Byte 15 ends at 3, the number of the last stored entry.
  EXPECT_EQ(static_cast<int>(control()[15]), 3);
}

// The picked file, kept on Wine's root drive, is the one the scan changes.
TEST_F(FolderTest, BodfileScansThePickedFileAndALaterRunFindsItAgain) {
  t.folder.write("game/d.bin", std::string("\xAA\x00\xBB\x00\xAA\x00", 6));
  std::string native = (t.folder.path() / "game" / "d.bin").string();
  Bytes kept = "Z:";
  // The native path is turned into the Z: form with backslashes, the form the dialog answer is
  // given in.
  for (char c : native) kept += c == '/' ? '\\' : c;
  pickNext(kept);
  // The file is scanned as three two-byte records, and those whose byte 0 equals AA get 55 in byte
  // 1. Records 1 and 3 change, while record 2 (BB 00) keeps its 00.
  EXPECT_EQ(run("odput 1 bodfile finf 0 2 3 tr EQ 0 AA tr UL 1 55 oacc"), 0);
  EXPECT_EQ(t.folder.read("game/d.bin"), std::string("\xAA\x55\xBB\x00\xAA\x55", 6));
  EXPECT_EQ(app().scan.scanFileName, kept);

  // The folders are set up again and another file is made current, so the second run can reach
  // d.bin only through the path that odget 1 reads back.
  app().initialiseFolders(".\\bodctl.dat");
  app().file(".\\other.bin");
  EXPECT_EQ(run("clr odget 1 bodfile finf 0 2 3 tr EQ 0 BB tr UL 1 66 oacc"), 0);
  EXPECT_EQ(t.folder.read("game/d.bin"), "\xAA\x55\xBB\x66\xAA\x55");
  // The second run shows nothing and leaves no queued dialog answer behind.
  EXPECT_EQ(shown(), Messages{});
  EXPECT_TRUE(dialog.answers.empty());
}

}  // namespace
}  // namespace kirimine::testing
