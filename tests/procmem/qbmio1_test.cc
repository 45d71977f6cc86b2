// The memory table over an in-memory target: probing, filters, the byte
// pattern, region files, the listing, the single range and its slots.
#include <gtest/gtest.h>

#include <array>

#include "platform/messages.h"
#include "procmem/fake_process_service.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

// Points the app at the fake process service and adds process 40 with a GAME.EXE path, so every
// probe below finds a target under that name.
class MemoryTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.platform.processes = &fake;
    fake.addProcess(40, "C:\\GAMES\\GAME.EXE");
    app().setTargetExeName("GAME.EXE");
  }
  QP0& app() { return *t.app; }
  // Writes the current region table out through mgout, which must return 0, and reads back the
  // lsout.txt it leaves in the test folder.
  std::string listing() {
    EXPECT_EQ(app().mgout(), 0);
    return t.folder.read("lsout.txt");
  }
  TestApp t;
  FakeProcessService fake;
};

// Pages 8000 to 8256 are all mapped, so the lastReadFailed of 1 set before the probe must come
// back unchanged.
TEST_F(MemoryTableTest, ProbeOfReadablePagesEndsAtTheLastPageQuietlyAndRestoresTheFlags) {
  fake.map(8000, 257);
  app().lastReadFailed = 1;
  app().mgcrt(8000, 8256);
  // 8000 * 4096 is 0x01F40000 and 8256 * 4096 is 0x02040000. The length 0x100000 is 256 pages, so
  // the readable last page adds no bytes.
  EXPECT_EQ(listing(), "start 0x01F40000  --  0x02040000 end  ... len = 0x00100000\n");
  EXPECT_EQ(app().lastReadFailed, 1);
  EXPECT_EQ(app().quietReadErrors, 0);
  // The target is looked up once for the whole probe, not once per page.
  EXPECT_EQ(fake.listCalls, 1);  // one lookup of the target for 257 pages
  EXPECT_TRUE(t.takeMessages().empty());
}

// Pages 10 to 12, 15 and 20 form three runs. Each run's file name is the prefix, its index and the
// suffix given to stmpf.
TEST_F(MemoryTableTest, RunsOfReadablePagesBecomeNamedRegions) {
  fake.map(10, 3);
  fake.map(15, 1);
  fake.map(20, 1);
  app().stmpf(".\\mem\\", "rg", ".bin");
  app().mgcrt(10, 20);
  EXPECT_EQ(listing(),
            "start 0x0000A000  --  0x0000D000 end  ... len = 0x00003000\n"
            "start 0x0000F000  --  0x00010000 end  ... len = 0x00001000\n"
            "start 0x00014000  --  0x00014000 end  ... len = 0x00000000\n");  // readable last page
  ASSERT_EQ(app().regionCount(), 3);
  EXPECT_EQ(app().region(0).dumpFileName, ".\\mem\\rg0.bin");
  EXPECT_EQ(app().region(2).dumpFileName, ".\\mem\\rg2.bin");
}

// The unmapped pages are 6, 100 and 101, which matches the three read messages. Only the mmrgcrt
// calls report them, and region 0 from page 5 survives the last call.
TEST_F(MemoryTableTest, UnreadableRangeLeavesTheTableEmptyAndOnlyTheLoudProbeSpeaks) {
  app().mgcrt(100, 102);
  EXPECT_EQ(app().regionCount(), 0);
  EXPECT_TRUE(t.takeMessages().empty());
  fake.map(5, 1);
  app().mmrgcrt(5, 6);  // appends, and keeps the read messages
  app().mmrgcrt(100, 101);
  EXPECT_EQ(app().regionCount(), 1);
  EXPECT_EQ(app().lastReadFailed, 1);
  EXPECT_EQ(t.takeMessages(), Messages(3, msg::kReadMemoryError));
}

// Mapping every even page from 0 to 398 gives 200 one-page runs. Index 99 holds page 198, and the
// message carries the full count of 200.
TEST_F(MemoryTableTest, ProbeKeepsTheFirstHundredRegionsAndSaysSo) {
  for (std::uint32_t p = 0; p < 400; p += 2) fake.map(p, 1);
  app().mgcrt(0, 399);
  EXPECT_EQ(app().regionCount(), 100);
  EXPECT_EQ(app().region(99).start, 198u * 4096);
  EXPECT_EQ(app().region(99).end, 199u * 4096);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kTooManyRegions) + "200"});
}

// 1048576 pages of 4096 bytes make 4 GiB, so -1 and 1048576 are refused before the target is
// opened. The last probe reads the six pages 1048570 to 1048575 and then stops.
TEST_F(MemoryTableTest, ProbeStaysInsideFourGiB) {
  fake.map(1048574, 2);
  app().mgcrt(-1, 5);
  app().mgcrt(1048576, 1048577);
  EXPECT_EQ(fake.opened.size(), 0u);
  app().mgcrt(1048570, 2000000000);
  EXPECT_EQ(listing(), "start 0xFFFFE000  --  0xFFFFF000 end  ... len = 0x00001000\n");
  EXPECT_EQ(fake.reads.size(), 6u);
  EXPECT_EQ(t.takeMessages(), (Messages{Bytes(msg::kPageOutOfRange) + "-1", Bytes(msg::kPageOutOfRange) + "1048576",
                                        Bytes(msg::kProbeStoppedAtFourGiB) + "2000000000"}));
}

// With no process of that name, a 100001-page probe lists processes once, gives one message, and
// reads nothing.
TEST_F(MemoryTableTest, ProbeWithoutTheTargetStopsAfterOneMessage) {
  app().setTargetExeName("NONE.EXE");
  app().mgcrt(0, 100000);
  EXPECT_EQ(fake.listCalls, 1);
  EXPECT_EQ(t.takeMessages(), Messages{msg::kTargetExeNotFound});
}

// Regions made by hand: 0 "KRMN..", 1 short, 2 header then "KRMN", 3 other data.
class FilterTest : public MemoryTableTest {
 protected:
  // Maps 40 pages from 0x10000000 and places the text each region starts with. It then makes four
  // regions: r0 at 0x10000000 (0x8000 long), r1 at 0x10009000 (0x1000), r2 at 0x10010000 (0x9000)
  // and r3 at 0x10020000 (0x8000). KRMN is set at pattern position 0.
  void SetUp() override {
    MemoryTableTest::SetUp();
    fake.map(0x10000, 40);
    fake.put(0x10000000, "KRMNPERS");
    fake.put(0x10010000, "HDR!");
    fake.put(0x10011000, "KRMNCAST");
    fake.put(0x10020000, "other");
    ASSERT_EQ(app().mkmtd(0, 0x10000000, 0x8000, "r0"), 0);
    ASSERT_EQ(app().mkmtd(1, 0x10009000, 0x1000, "r1"), 0);
    ASSERT_EQ(app().mkmtd(2, 0x10010000, 0x9000, "r2"), 0);
    ASSERT_EQ(app().mkmtd(3, 0x10020000, 0x8000, "r3"), 0);
    ASSERT_EQ(app().mkmtrg(4), 0);
    const std::array<std::uint8_t, 4> krmn{'K', 'R', 'M', 'N'};
    ASSERT_EQ(app().mtecb(0, krmn), 0);
  }
};

// The listing traces r2: its start moved by 0x1000 onto KRMNCAST at 0x10011000, its end 0x10019000
// stayed, and its length fell from 0x9000 to 0x8000. r1 and r3 are absent after mtprs.
TEST_F(FilterTest, LengthPatternAndHeaderFiltersLeaveTheTablesWanted) {
  app().mtecl(0x2000);
  app().mtecchk(16, 0);
  app().mtecadd(0x1000, 1);
  app().mtecchk(16, 2);
  app().mtecng(1);
  app().mtprs();
  EXPECT_EQ(listing(),
            "start 0x10000000  --  0x10008000 end  ... len = 0x00008000\n"
            "start 0x10011000  --  0x10019000 end  ... len = 0x00008000\n");
  EXPECT_EQ(app().region(1).dumpFileName, "r2");
  EXPECT_EQ(app().region(1).checkState, 2);
  EXPECT_TRUE(t.takeMessages().empty());
}

// The new region 0 ends at 0x01F40000 + 0x100000 = 0x02040000. Moving its start by 4096 leaves
// that end and shortens the length to 0xFF000.
TEST_F(FilterTest, MoveStartKeepsTheEnd) {
  ASSERT_EQ(app().mkmtd(0, 0x01F40000, 0x100000, "r0"), 0);
  fake.map(0x1F40, 1);
  app().mtecchk(4, 0);  // region 0 mismatches: state 1
  app().mtecadd(4096, 1);
  std::string lines = listing();
  EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), "start 0x01F41000  --  0x02040000 end  ... len = 0x000FF000\n");
}

// Once region 1's page is erased, the check marks region 0 and then stops at region 1, so region 2
// keeps state 0. The last call's size of 61441 is refused with its own message.
TEST_F(FilterTest, EmptyPatternChangesNothingAndAnUnreadableRegionEndsTheCheck) {
  app().mtecclr();
  app().mtecchk(16, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(app().region(i).checkState, 0);
  const std::array<std::uint8_t, 1> x{'x'};
  app().mtecb(0, x);
  fake.pages.erase(0x10009);  // region 1 becomes unreadable
  app().mtecchk(16, 0);
  EXPECT_EQ(app().region(0).checkState, 1);
  EXPECT_EQ(app().region(2).checkState, 0);  // not reached
  app().mtecchk(61441, 0);
  EXPECT_EQ(t.takeMessages(),
            (Messages{msg::kReadMemoryError, msg::kGetmem3Error, msg::kMemorySizeIsOverError, msg::kGetmem3Error}));
}

// Each length is cut to 0x2000 at most, while r1 stays 0x1000. After the second mtecst marks the
// other three regions, mtprs removes every region.
TEST_F(FilterTest, AddressBitsAndLengthCutFilters) {
  app().mteclx(0x2000);
  app().mtecst(0x0000);
  EXPECT_EQ(listing(),
            "start 0x10000000  --  0x10002000 end  ... len = 0x00002000\n"
            "start 0x10009000  --  0x1000A000 end  ... len = 0x00001000\n"
            "start 0x10010000  --  0x10012000 end  ... len = 0x00002000\n"
            "start 0x10020000  --  0x10022000 end  ... len = 0x00002000\n");
  EXPECT_EQ(app().region(1).excluded, 1);
  app().mtecst(0x9000);  // marks region 0, 2, 3; region 1 stays excluded too
  app().mtprs();
  EXPECT_EQ(app().regionCount(), 0);
}

// The pattern table has 100 positions, so a 4-byte pattern may start at 96 at most: 96 + 4 = 100.
// The refused calls change nothing, as patternAt(99) and the region count of 4 show.
TEST_F(FilterTest, PatternAndTableIndexesOutsideTheirTablesAreRefused) {
  const std::array<std::uint8_t, 4> four{1, 2, 3, 4};
  EXPECT_EQ(app().mtecb(97, four), 1);
  EXPECT_EQ(app().mtecbr(5, 100, 9), 1);
  EXPECT_EQ(app().mtecbr(7, 3, 9), 0);  // an empty range sets nothing
  EXPECT_EQ(app().mkmtrg(101), 1);
  EXPECT_EQ(app().mkmtd(100, 0, 1, "x"), 1);
  EXPECT_EQ(app().mkmtd(0, 0xFFFFF000, 0x2000, "x"), 1);
  EXPECT_EQ(app().selectRegion(-1), 1);
  EXPECT_EQ(app().patternAt(99).set, 0);
  EXPECT_EQ(app().regionCount(), 4);
  EXPECT_EQ(t.takeMessages(),
            (Messages{Bytes(msg::kIndexOutOfRange) + "pattern position = 97 (0 to 96)",
                      Bytes(msg::kIndexOutOfRange) + "pattern position = 100 (0 to 99)",
                      Bytes(msg::kIndexOutOfRange) + "region count = 101 (0 to 100)",
                      Bytes(msg::kIndexOutOfRange) + "region = 100 (0 to 99)",
                      Bytes(msg::kPastFourGiB) + "0xFFFFF000 + 8192", Bytes(msg::kIndexOutOfRange) + "region = -1 (0 to 99)"}));
}

// mtfini empties r3's old content, and mtmtf clears the quiet flag set just before it. Offset
// 0x1004 in r2's file is address 0x10010000 + 0x1004, so mtftm writes EDIT into the target just
// after KRMN.
TEST_F(FilterTest, RegionFilesAreCreatedDumpedAndWrittenBack) {
  t.folder.write("r3", "old content");
  app().setQuietReadErrors();
  app().mtfini();
  EXPECT_EQ(t.folder.read("r3"), "");
  app().mtmtf();
  EXPECT_EQ(app().quietReadErrors, 0);
  EXPECT_EQ(t.folder.read("r0").substr(0, 8), "KRMNPERS");
  EXPECT_EQ(t.folder.read("r2").size(), 0x9000u);
  std::string r2 = t.folder.read("r2");
  r2.replace(0x1004, 4, "EDIT");
  t.folder.write("r2", r2);
  app().mtftm();
  EXPECT_EQ(fake.get(0x10011000, 8), "KRMNEDIT");
  EXPECT_EQ(app().memoryInfo.memoryFileName, "r3");  // the last region stays selected
  EXPECT_TRUE(t.takeMessages().empty());
}

class RangeTest : public MemoryTableTest {};

// The range covers mapped page 1 and unmapped page 2. Type 1 reads only the first byte and
// succeeds; type 2 reads the whole 0x2000 and fails. With read errors quiet, only the bad type 4
// gives a message.
TEST_F(RangeTest, CheckReadsOneByteOrTheWholeLength) {
  fake.map(1, 1);
  app().setRange(0x1000, 0x2000);
  EXPECT_EQ(app().checkRange(1), 0);
  app().setQuietReadErrors();
  EXPECT_EQ(app().checkRange(2), 1);
  EXPECT_EQ(app().checkRange(4), 1);
  EXPECT_EQ(app().lastReadFailed, 1);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kCheckTypeError) + "4"});
}

// Type 3 moves the start by 0x1000 and takes it off the length: 0x5000 + 0x1000 = 0x6000 and
// 0x3000 - 0x1000 = 0x2000. 0xFFFFF000 works as -4096. 0xFFFF0000 would take 0x5000 below zero, so
// that call is refused and the start stays.
TEST_F(RangeTest, ShiftMovesStartOrLengthIn32BitsAndRefusesToLeaveThem) {
  app().setRange(0x5000, 0x3000);
  EXPECT_EQ(app().shiftRange(3, 0x1000), 0);
  EXPECT_EQ(app().memoryInfo.startAddress, 0x6000u);
  EXPECT_EQ(app().memoryInfo.length, 0x2000);
  EXPECT_EQ(app().shiftRange(1, 0xFFFFF000), 0);  // -4096
  EXPECT_EQ(app().memoryInfo.startAddress, 0x5000u);
  EXPECT_EQ(app().shiftRange(1, 0xFFFF0000), 1);
  EXPECT_EQ(app().shiftRange(7, 0x1000), 0);  // moves nothing
  EXPECT_EQ(app().memoryInfo.startAddress, 0x5000u);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kPastFourGiB) + "0x00005000 + 0xFFFF0000"});
}

// From 0x2000, steps of 0x1000 reach the first mapped page at 0x7000. At 0x7000, the length
// shrinks from 0x3000 until the single mapped page, 0x1000, reads. At 0x9000 nothing is mapped, so
// the shrinking stops at the 0x2000 limit.
TEST_F(RangeTest, MkglWalksToTheFirstReadablePage) {
  fake.map(7, 1);
  app().setQuietReadErrors();
  app().setRange(0x2000, 16);
  app().mkgl(1, 0x1000, 0);
  EXPECT_EQ(app().memoryInfo.startAddress, 0x7000u);
  EXPECT_EQ(app().lastReadFailed, 0);
  app().setRange(0x7000, 0x3000);
  app().mkgl(2, 0x1000, 0x1800);  // shortens until readable
  EXPECT_EQ(app().memoryInfo.length, 0x1000);
  app().setRange(0x9000, 0x3000);
  app().mkgl(2, 0x1000, 0x2000);  // stops when the length reaches the limit
  EXPECT_EQ(app().memoryInfo.length, 0x2000);
  EXPECT_TRUE(t.takeMessages().empty());
}

// From 0xFFFF0000, steps of 0x4000 stop at 0xFFFFC000, because one more step would pass 4 GiB. The
// five reads show that every walk ended.
TEST_F(RangeTest, MkglAlwaysEnds) {
  app().setQuietReadErrors();
  app().setRange(0x1000, 1);
  app().mkgl(1, 0, 0);  // a step of 0 goes nowhere
  app().setRange(0xFFFF0000, 1);
  app().mkgl(1, 0x4000, 0);  // walks to the top of the 32-bit space
  EXPECT_EQ(app().memoryInfo.startAddress, 0xFFFFC000u);
  app().mkgl(9, 0x1000, 0);
  EXPECT_EQ(fake.reads.size(), 5u);
  EXPECT_EQ(t.takeMessages(), (Messages{Bytes(msg::kStepLimit) + "0", Bytes(msg::kPastFourGiB) + "0xFFFFC000 + 0x00004000",
                                        Bytes(msg::kCheckTypeError) + "9"}));
}

// Page 2 is unmapped, so one step of 0x1000 reaches mapped page 3. A second call on a readable
// range leaves the start alone.
TEST_F(RangeTest, MkgoShiftsOnceWhenUnreadable) {
  fake.map(3, 1);
  app().setQuietReadErrors();
  app().setRange(0x2000, 8);
  app().mkgo(1, 0x1000);
  EXPECT_EQ(app().memoryInfo.startAddress, 0x3000u);
  EXPECT_EQ(app().lastReadFailed, 0);
  app().mkgo(1, 0x1000);  // readable: stays
  EXPECT_EQ(app().memoryInfo.startAddress, 0x3000u);
}

// Slot 9 holds the file name and range; slot 10 is out of range. ngrtf(3, 5) answers 0 or 1
// following lastReadFailed at the time of the ngstf before it.
TEST_F(RangeTest, SlotsSaveMemoryInfoAndFlagSlotsFollowTheLastRead) {
  app().setMemoryFileName("a.bin");
  app().setRange(0x1234, 56);
  EXPECT_EQ(app().svmif(9), 0);
  app().setMemoryFileName("b.bin");
  app().setRange(0, 0);
  EXPECT_EQ(app().loadInfoSlot(9), 0);
  EXPECT_EQ(app().memoryInfo.memoryFileName, "a.bin");
  EXPECT_EQ(app().memoryInfo.startAddress, 0x1234u);
  EXPECT_EQ(app().memoryInfo.length, 56);
  EXPECT_EQ(app().svmif(10), 1);
  EXPECT_EQ(app().ngrtf(3, 0), 1);  // a slot never set compares against 0
  app().lastReadFailed = 0;
  app().ngstf(3, 5);
  EXPECT_EQ(app().ngrtf(3, 5), 0);
  app().lastReadFailed = 1;
  app().ngstf(3, 5);
  EXPECT_EQ(app().ngrtf(3, 5), 1);
  EXPECT_EQ(app().ngrtf(10, 0), 1);
  EXPECT_EQ(t.takeMessages(), (Messages{Bytes(msg::kIndexOutOfRange) + "slot = 10 (0 to 9)",
                                        Bytes(msg::kIndexOutOfRange) + "flag slot = 10 (0 to 9)"}));
}

}  // namespace
}  // namespace kirimine::testing
