// The hex listing lsout.txt, the whole-list files, the debug text and the
// output line file, compared byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

// Chain codes passed under these names to tr and marker; kEq is the equality test that tr(kEq,
// position, value) applies to one byte of each block.
constexpr std::uint8_t kEq = 1, kLsMarker = 61, kMjMarker = 68;

class ListingsTest : public ::testing::Test {
 protected:
  // Each test calls the application object directly rather than through a program; the fixture
  // owns it and builds a fresh one per test.
  QP0& app() { return *t.app; }
  // Names the data file with blocks of `length` bytes and clears the chain.
  void scanFile(const std::string& content, int length, int count) {
    t.folder.write("data.bin", content);
    // ASSERT inside this void helper returns only from the helper, so a refused finf records a
    // fatal failure but the calling test keeps running.
    ASSERT_TRUE(app().finf("data.bin", 0, length, count));
    app().chainReset();
    app().scan.stopFlag = 0;  // oacc2 keeps a stop from an earlier run
    // Drops what the setup said, so that a test's own takeMessages sees only the messages of its
    // own calls.
    t.takeMessages();
  }

  testing::TestApp t;
};

TEST_F(ListingsTest, ListingMatchesTheExampleByteForByte) {
  std::string block(12, '\x55');
  // Filler 0x55 everywhere except the three marked positions 0, 1 and 10, so a wrong column would
  // show 55 rather than 3F, 00 or 12.
  block[0] = '\x3F', block[1] = '\0', block[10] = '\x12';
  scanFile(block, 12, 1);
  ASSERT_TRUE(app().lsr(0, 0, true));  // lsp 0
  ASSERT_TRUE(app().lsr(1, 1, true));  // lsp 1
  ASSERT_TRUE(app().lsr(10, 10, true));
  // With the chain otherwise empty, every block matches, and this marker makes each matching block
  // add a line to lsout.txt.
  app().marker(Link::And, 0, kLsMarker, 0);
  app().oacc2(0, 1);
  // Each label and byte takes three characters, "--+" under each column; the counter field is ten
  // characters wide and starts at 1 for the first listed block.
  EXPECT_EQ(t.readText("lsout.txt"),
            "**********: 0  1  10 \n"
            "----------++--+--+--+\n"
            "1         : 3F 00 12 \n");
  // After a listing has been written, the header flag is down again and appending is on, so a
  // second run adds to the same file (see LaterRunsAppendUntilAFullReset).
  EXPECT_EQ(app().scan.listingHeaderWritten, 0);
  EXPECT_EQ(app().scan.listingAppend, 1);
}

TEST_F(ListingsTest, HeaderLabelsDropTheFirstDigitFrom100On) {
  // One 1100-byte block, so position 1000 still lies inside it.
  scanFile(std::string(1100, 'a'), 1100, 1);
  ASSERT_TRUE(app().lsr(8, 10, true));
  ASSERT_TRUE(app().lsr(99, 100, true));
  ASSERT_TRUE(app().lsr(123, 123, true));
  ASSERT_TRUE(app().lsr(1000, 1000, true));
  app().mdlst();
  app().oacc2(0, 1);
  const std::string listing = t.readText("lsout.txt");
  // Worked labels: 8 gives "8  ", 100 gives "00 ", 123 gives "23 " and 1000 gives "000 ".
  EXPECT_EQ(listing.substr(0, listing.find('\n')), "**********: 8  9  10 99 00 23 000 ");
}

TEST_F(ListingsTest, WithoutMarksEachLineHoldsOnlyTheCounter) {
  // Two 4-byte blocks, both matching the empty chain, so there are two lines, each holding only
  // the counter.
  scanFile("abcdefgh", 4, 2);
  app().mdlst();
  app().oacc2(0, 2);
  EXPECT_EQ(t.readText("lsout.txt"),
            "**********: \n"
            "----------++\n"
            "1         : \n"
            "2         : \n");
}

TEST_F(ListingsTest, ARunWithNothingListedLeavesTheListingAlone) {
  t.folder.write("lsout.txt", "earlier listing\n");
  scanFile("abcdefgh", 4, 2);
  app().lsa();
  app().mdlst();
  // Neither "abcd" nor "efgh" starts with 'z', so no block is listed and the old file is neither
  // truncated nor rewritten.
  app().tr(kEq, 0, 'z');
  app().oacc2(0, 2);
  EXPECT_EQ(t.folder.read("lsout.txt"), "earlier listing\n");
}

TEST_F(ListingsTest, LaterRunsAppendUntilAFullReset) {
  scanFile("ab", 2, 1);
  ASSERT_TRUE(app().lsr(1, 1, true));
  app().mdlst();
  app().oacc2(0, 1);
  // A second run with no finf between appends a whole listing, header included; 'b' at position 1
  // shows as 62.
  app().oacc2(0, 1);
  const std::string one = "**********: 1  \n----------++--+\n1         : 62 \n";
  EXPECT_EQ(t.readText("lsout.txt"), one + one);

  scanFile("ac", 2, 1);  // finf resets: the next listing starts a new file
  ASSERT_TRUE(app().lsr(1, 1, true));
  app().mdlst();
  app().oacc2(0, 1);
  // 'c' is 63; the earlier two copies are gone because finf started a new file.
  EXPECT_EQ(t.readText("lsout.txt"), "**********: 1  \n----------++--+\n1         : 63 \n");
}

TEST_F(ListingsTest, ListedTextFieldsFollowTheBytes) {
  scanFile("x  AB y", 7, 1);
  ASSERT_TRUE(app().lsr(0, 0, true));
  // Field 2 covers positions 1 to 5 ("  AB ") and field 3 covers position 6 ("y"); the line gives
  // byte 0 as 78, then the fields in the order mdlsmj named them.
  ASSERT_TRUE(app().mjt(2, 1, 5));
  ASSERT_TRUE(app().mjt(3, 6, 1));
  ASSERT_TRUE(app().mdlsmj(2));
  ASSERT_TRUE(app().mdlsmj(3));
  app().mdlst();
  app().oacc2(0, 1);
  EXPECT_EQ(t.readText("lsout.txt"), "**********: 0  \n----------++--+\n1         : 78  AB y\n");
}

TEST_F(ListingsTest, AtMostTenListedTextFields) {
  // Fields 0 to 29 exist, but only ten may be listed: the eleventh is refused with the count
  // message, and 30 is refused by the range check.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(app().mdlsmj(i));
  EXPECT_FALSE(app().mdlsmj(10));
  EXPECT_FALSE(app().mdlsmj(30));
  EXPECT_EQ(t.takeMessages(),
            (Messages{"mdlsmj: at most 10 listed text fields", "index out of range: mdlsmj field = 30 (0 to 29)"}));
  app().clr();  // a reset starts the listed fields afresh
  EXPECT_TRUE(app().mdlsmj(5));
  // clr emptied the list, so field 5 is the only one counted.
  EXPECT_EQ(app().scan.listedTextFieldCount, 1);
}

TEST_F(ListingsTest, MarkRangesAreCheckedAndUnmarked) {
  EXPECT_FALSE(app().lsr(-1, 3, true));
  // The third argument picks the name in the message: true reports lsr/lsp, false reports lsrd.
  EXPECT_FALSE(app().lsr(0, 4100, false));
  EXPECT_EQ(t.takeMessages(), (Messages{"index out of range: lsr/lsp position = -1 (0 to 4099)",
                                        "index out of range: lsrd position = 4100 (0 to 4099)"}));
  // lsa marks every position; the unmark of 1 to 4098 then leaves only the two ends set.
  app().lsa();
  ASSERT_TRUE(app().lsr(1, 4098, false));
  EXPECT_EQ(app().listingMarks[0], 1);
  EXPECT_EQ(app().listingMarks[1], 0);
  EXPECT_EQ(app().listingMarks[4098], 0);
  EXPECT_EQ(app().listingMarks[4099], 1);
}

TEST_F(ListingsTest, WholeListFilesHoldEightHexDigitsPerEntry) {
  app().dataList[0] = 10;
  // Every entry is written as eight upper-case hex digits of its 32-bit pattern, so -1 becomes
  // FFFFFFFF.
  app().dataList[1] = -1;
  app().finalDataCount = 2;
  app().positionList[0] = 0x1234ABCD;
  app().finalPositionCount = 1;
  // Only the first count addresses of table 4 are written; the other table cells are not read.
  app().addressTables[4].count = 2;
  app().addressTables[4].addresses[0] = 0x00400000u;
  app().addressTables[4].addresses[1] = 0xFFu;
  app().debugText = " AB";

  app().dlsout();
  app().amnout();
  ASSERT_TRUE(app().adrout(4));
  app().dbgout();
  EXPECT_EQ(t.readText("dlsout.txt"), "0000000A\nFFFFFFFF\n");
  EXPECT_EQ(t.readText("amnout.txt"), "1234ABCD\n");
  EXPECT_EQ(t.readText("adrout4.txt"), "00400000\n000000FF\n");
  EXPECT_EQ(t.readText("dbgout.txt"), " AB\n");

  // Address tables run from 0 to 4.
  EXPECT_FALSE(app().adrout(5));
  EXPECT_EQ(t.takeMessages(), Messages{"index out of range: adrout table = 5 (0 to 4)"});
}

TEST_F(ListingsTest, DebugTextGrowsByBlankSeparatedItems) {
  app().dbc();
  app().dba("AB");
  // After dbc and one dba, the text holds two blanks and then AB.
  EXPECT_EQ(app().debugText, "  AB");

  app().positionList[0] = 0x10;
  app().positionList[1] = 0x20;
  app().finalPositionCount = 2;
  app().dataList[0] = 7;
  app().finalDataCount = 1;
  app().dbc();
  app().dbamn();
  app().dbdls();
  // dbamn adds "*adr=" and dbdls adds "*dls=", each followed by the list's filled entries as eight
  // hex digits, every item blank-separated.
  EXPECT_EQ(app().debugText, "  *adr= 00000010 00000020 *dls= 00000007");
}

TEST_F(ListingsTest, EntryDumpGivesTheSevenNumbersOfEachEntry) {
  app().chain[5] = ChainEntry{1, 10, 3, 0, 6, 0};
  // The dump prints the offset -2 signed and the byte 255 unsigned.
  app().chain[6] = ChainEntry{51, -2, 255, 4, 0, 7};
  app().dbc();
  ASSERT_TRUE(app().dbt(5, 5));
  EXPECT_EQ(app().debugText, "  *t# 5 1 10 3 0 6 0");
  app().dbc();
  ASSERT_TRUE(app().dbt(5, 6));
  // dbt covers both entries from first to last inclusive and appends them to what dbc left.
  EXPECT_EQ(app().debugText, "  *t# 5 1 10 3 0 6 0 *t# 6 51 -2 255 4 0 7");

  // Both ends are checked against 0 to 199; 200 is reported as the refused entry.
  EXPECT_FALSE(app().dbt(199, 200));
  EXPECT_EQ(t.takeMessages(), Messages{"index out of range: dbt entry = 200 (0 to 199)"});
}

TEST_F(ListingsTest, OutputLineFileCollectsItsLines) {
  scanFile("  ABC  ", 7, 1);
  ASSERT_TRUE(app().mjt(0, 0, 7));
  // This marker makes the run fill text field 0 from the block, so frotamj has "ABC" to add.
  app().marker(Link::And, 0, kMjMarker, 0);
  app().oacc2(0, 1);
  app().charRegisters[3] = 200;

  app().frotopn("out.txt");
  app().frotclr();
  ASSERT_TRUE(app().frotrgc(3));
  // With true, frotamj puts a blank before the field; with false it does not, which gives " 200
  // ABCABC".
  ASSERT_TRUE(app().frotamj(0, true));
  ASSERT_TRUE(app().frotamj(0, false));
  app().frotout();
  app().appendOutputText("x");
  app().appendOutputNumber(-5);
  // frotout writes the line but keeps it, so the second line repeats the first and adds " x -5".
  app().frotout();
  app().frotcls();
  EXPECT_EQ(t.readText("out.txt"), " 200 ABCABC\n 200 ABCABC x -5\n");

  app().flagTextCell = "chg.txt";
  // frotopn2 takes the file name from flagTextCell.
  app().frotopn2();
  app().frotclr();
  app().frotout();
  app().frotcls();
  EXPECT_EQ(t.readText("chg.txt"), "\n");

  EXPECT_FALSE(app().frotrgc(200));
  EXPECT_FALSE(app().frotamj(30, false));
  // The field-range message names frotamj2 for the false form.
  EXPECT_EQ(t.takeMessages(), (Messages{"index out of range: frotrgc register = 200 (0 to 199)",
                                        "index out of range: frotamj2 field = 30 (0 to 29)"}));
}

// A listing or output file that cannot be written (here each is a folder)
// is named once, when it closes; an output file with an empty name too.
TEST_F(ListingsTest, FilesThatCannotBeWrittenAreNamed) {
  for (const char* name : {"lsout.txt", "dlsout.txt", "amnout.txt", "adrout0.txt", "dbgout.txt", "out.txt"})
    std::filesystem::create_directory(t.folder.path() / name);
  scanFile("ab", 2, 2);
  app().mdlst();
  app().oacc2(0, 2);
  app().dlsout();
  app().amnout();
  ASSERT_TRUE(app().adrout(0));
  app().dbgout();
  app().frotopn("out.txt");
  app().frotout();
  app().frotcls();
  app().frotcls();  // closed already: nothing more to say
  // An empty name fails when the file closes, and its message carries no name.
  app().flagTextCell = "";
  app().frotopn2();
  app().frotcls();
  const Bytes e = msg::kTextWriteError;
  EXPECT_EQ(t.takeMessages(), (Messages{e + "lsout.txt", e + "dlsout.txt", e + "amnout.txt", e + "adrout0.txt",
                                        e + "dbgout.txt", e + "out.txt", e}));
}

TEST_F(ListingsTest, AListingInsideAnOutputFileBracketLosesNoLine) {
  scanFile("ab", 2, 1);
  app().frotopn("out.txt");
  app().frotclr();
  app().appendOutputText("first");
  app().frotout();
  app().mdlst();
  // The listing run sits between two output lines; neither file loses a line to the other.
  app().oacc2(0, 1);
  app().frotclr();
  app().appendOutputText("second");
  app().frotout();
  app().frotcls();
  EXPECT_EQ(t.readText("out.txt"), " first\n second\n");
  EXPECT_EQ(t.readText("lsout.txt"), "**********: \n----------++\n1         : \n");
}

using ListingPrograms = testing::InterpreterTest;

TEST_F(ListingPrograms, AProgramListsTheMarkedBytesOfMatchingBlocks) {
  // Two 12-byte blocks; only the first has 'b' (62) at position 11, so only it matches the EQ test
  // and is listed.
  std::string blocks = std::string("\x3F\0", 2) + std::string(8, 'a') + "\x12" + "b" + std::string(12, 'c');
  t.folder.write("data.bin", blocks);
  EXPECT_EQ(run("file data.bin finf 0 12 2 lsp 0 lsp 1 lsp 10 tr EQ 11 62 ls oacc"), 0);
  EXPECT_EQ(t.readText("lsout.txt"),
            "**********: 0  1  10 \n"
            "----------++--+--+--+\n"
            "1         : 3F 00 12 \n");
  EXPECT_TRUE(shown().empty());

  // Nothing matches: the listing stays as the last run left it.
  EXPECT_EQ(run("file data.bin finf 0 12 2 lsa mdlst tr EQ 0 77 oacc"), 1);
  EXPECT_EQ(t.readText("lsout.txt").substr(0, 12), "**********: ");
  // 66 bytes is exactly the three 22-byte lines above, so the failed run left the file as it was.
  EXPECT_EQ(t.readText("lsout.txt").size(), 66u);
}

TEST_F(ListingPrograms, ARefusedMarkStopsTheProgramWithResultOne) {
  // 4100 is one past the last position, so the program stops with result 1 before dbc runs.
  EXPECT_EQ(run("lsp 4100 dbc"), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{"index out of range: lsr/lsp position = 4100 (0 to 4099)"});
}

}  // namespace
}  // namespace kirimine
