// Runs over data files driven by programs: the block step, the run types and
// the chain's tests and actions as a user's program meets them.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"
#include "support/stopping_progress.h"

namespace kirimine::testing {
namespace {

class ScanRunTest : public InterpreterTest {
 protected:
  // Writes the data file d.bin from bytes.
  void data(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    t.folder.write("d.bin", s);
  }
  std::string bytes() const { return t.folder.read("d.bin"); }
  // Every program starts by naming d.bin and its blocks.
  int scan(const std::string& setup, const std::string& rest) {
    return run("file .\\d.bin finf " + setup + " " + rest);
  }
};

TEST_F(ScanRunTest, MatchingBlocksAreChangedAndWrittenInPlace) {
  data({0xAA, 0, 0, 0, 0xBB, 0, 0, 0, 0xAA, 1, 2, 3});
  EXPECT_EQ(scan("0 4 3", "tr EQ 0 AA tr UL 1 55 oacc"), 0);
  EXPECT_EQ(bytes(), raw({0xAA, 0x55, 0, 0, 0xBB, 0, 0, 0, 0xAA, 0x55, 2, 3}));
  EXPECT_EQ(app().hitCount, 2);
}

TEST_F(ScanRunTest, NoMatchGivesResultOneAndWritesNothing) {
  data({1, 2, 3, 4});
  EXPECT_EQ(scan("0 2 2", "tr EQ 0 AA tr UL 1 55 oacc"), 1);
  EXPECT_EQ(bytes(), raw({1, 2, 3, 4}));
}

TEST_F(ScanRunTest, EmptyChainMatchesEveryBlockAndWritesNothing) {
  data({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(scan("0 2 3", "oacc sm1 hits="), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{"hits=3"});
  EXPECT_EQ(bytes(), raw({1, 2, 3, 4, 5, 6}));
}

// A run the player stops ends at a block boundary after the report: the
// blocks before it are changed whole, the later ones untouched, and the
// program ends there.
TEST_F(ScanRunTest, StoppedRunEndsAtABlockBoundaryAndEndsTheProgram) {
  constexpr int kBlocks = 10000;
  t.folder.write("d.bin", std::string(kBlocks * 4, '\0'));
  StoppingProgress progress;
  progress.stopAtReport = 1;
  t.platform.progress = &progress;
  scan("0 4 " + std::to_string(kBlocks), "tr UL 0 55 tr UL 3 66 oacc sm not|reached");
  t.platform.progress = nullptr;
  ASSERT_EQ(progress.reports.size(), 1u);
  const std::size_t changed = static_cast<std::size_t>(progress.reports[0]);
  EXPECT_GT(changed, 0u);
  EXPECT_LT(changed, static_cast<std::size_t>(kBlocks));
  std::string expected(kBlocks * 4, '\0');
  for (std::size_t b = 0; b < changed; ++b) expected[b * 4] = '\x55', expected[b * 4 + 3] = '\x66';
  EXPECT_EQ(bytes(), expected);
  EXPECT_EQ(shown(), std::vector<Bytes>{});
  EXPECT_FALSE(t.folder.exists("d.bin.kmj"));
}

// A counted run knows how many blocks it will step: its count, or the
// blocks left before the end of the file when that comes first.
TEST_F(ScanRunTest, ACountedRunReportsTheBlocksItWillStep) {
  struct Case {
    int start, count;
    std::vector<std::int64_t> totals;
  } cases[] = {
      {0, 9000, {9000, 9000}},
      {0, 20000, {10000, 10000}},
      {2000, 20000, {8000}},
  };
  t.folder.write("d.bin", std::string(10000, '\0'));
  for (const Case& c : cases) {
    StoppingProgress progress;
    t.platform.progress = &progress;
    scan(std::to_string(c.start) + " 1 " + std::to_string(c.count), "oacc");
    t.platform.progress = nullptr;
    EXPECT_EQ(progress.totals, c.totals) << c.start << " " << c.count;
  }
}

TEST_F(ScanRunTest, MissingFileGivesResultTwo) {
  // The check pass refuses a program naming a missing file, so the run meets
  // one only when it went away in between. A folder or an empty name is no
  // file either.
  t.folder.write("sub/x.bin", "x");
  for (const Bytes name : {".\\gone.bin", ".\\sub", ".", ""}) {
    t.sink.shown.clear();
    app().file(name);
    EXPECT_EQ(app().oacc(), 2) << name;
    EXPECT_EQ(app().oaccf(), 2) << name;
    EXPECT_EQ(t.sink.shown, (std::vector<Bytes>{msg::kFileNotFound, msg::kFileNotFound})) << name;
  }
}

// Data files are binary: a Ctrl-Z byte in one is data like any other.
TEST_F(ScanRunTest, CtrlZInADataFileIsAByteLikeAnyOther) {
  data({0x1A, 0, 0x1A, 0, 0x1A, 0});
  EXPECT_EQ(scan("0 2 3", "tr EQ 0 1A tr UL 1 55 oacc"), 0);
  EXPECT_EQ(bytes(), raw({0x1A, 0x55, 0x1A, 0x55, 0x1A, 0x55}));
}

TEST_F(ScanRunTest, MaximumHitCountStopsAfterTheFirstMatch) {
  data({7, 7, 7, 7});
  EXPECT_EQ(scan("0 1 4", "mdcnt 1 tr UL 0 09 oacc"), 0);
  EXPECT_EQ(bytes(), raw({9, 7, 7, 7}));
}

TEST_F(ScanRunTest, ACountPastTheEndOfTheFileEndsTheRunThere) {
  data({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(scan("0 4 1000", "tr UL 0 02 oacc"), 0);
  EXPECT_EQ(bytes(), raw({2, 1, 1, 1, 2, 1, 1, 1, 1, 1}));  // the cut-short tail is left alone
  EXPECT_EQ(app().hitCount, 2);
}

struct TestCase {
  const char* chain;
  bool matches;
};

// Each chain runs over the one block 34 12 F0 0F 81.
TEST_F(ScanRunTest, TestsCompareTheirOperands) {
  const TestCase cases[] = {
      {"tr EQ 0 34", true},          {"tr NE 0 34", false},          {"tr LE 0 34", true},
      {"tr GE 0 35", false},         {"tr LT 0 35", true},           {"tr GT 0 33", true},
      {"tri EQ 0 0x1234 2", true},   {"tri EQ 0 0xF01234 3", true},  {"tri EQ 0 0x1235 2", false},
      {"trb EQ 2 0xF0 0 8", true},   {"trb EQ 2 0x0 4 8", true},     {"trb EQ 2 0x1 4 8", false},
      {"trob EQ 4 01 0F", true},     {"trob EQ 4 80 F0", true},      {"tr DMY 0 00", false},
      {"tr EQ 0 00 tr EQ 0 34", false},  // the first test is false and its false link is 0
      {"tr EQ 0 00 tr EQ 0 34 sfl 1 2", true},  // its false link now leads to the second
      {"tr EQ 0 00 tr DMY2 0 00", false},  // the false test's link is 0: the action is never reached
      {"tr EQ 0 34 tr DMY2 0 00", true},   // an action makes the block match
      {"tr REC 5 00", true},         {"tr REC 4 00", false},
  };
  for (const TestCase& c : cases) {
    data({0x34, 0x12, 0xF0, 0x0F, 0x81});
    EXPECT_EQ(scan("0 5 1", std::string("clr1 ") + c.chain + " oacc"), c.matches ? 0 : 1) << c.chain;
  }
}

TEST_F(ScanRunTest, FalseLinksJumpToTheAlternative) {
  // bfl after two tests links the false branch of the second, at its position.
  data({1, 2, 1, 3});
  EXPECT_EQ(scan("0 2 2", "tr EQ 0 01 tr EQ 1 02 tr UL 0 AA bfl UL BB oacc"), 0);
  EXPECT_EQ(bytes(), raw({0xAA, 2, 1, 0xBB}));
  EXPECT_EQ(app().chain[4].position, 1);  // bfl takes the position of the test it links from
  EXPECT_EQ(app().chain[2].falseLink, 4);
}

struct ActionCase {
  const char* program;
  std::initializer_list<int> after;
};

// Over the one block 12 34 56 78; registers set first where needed.
TEST_F(ScanRunTest, ActionsStoreIntoTheBlock) {
  const ActionCase cases[] = {
      {"tr UP 0 A0", {0xA2, 0x34, 0x56, 0x78}},
      {"tr LW 0 0B", {0x1B, 0x34, 0x56, 0x78}},
      {"tr OF 1 30", {0x12, 0x04, 0x56, 0x78}},
      {"tr ON 1 03", {0x12, 0x37, 0x56, 0x78}},
      {"tr UL 2 00 taob OB 2 0F", {0x12, 0x34, 0x50, 0x78}},
      {"strgc 9 EE tr RCW 3 09", {0x12, 0x34, 0x56, 0xEE}},
      {"stacf 4 0x66 tr AW 0 04", {0x66, 0x34, 0x56, 0x78}},
      {"strgu 1 0xAABBCCDD tr UTB 0 01", {0xDD, 0xCC, 0xBB, 0xAA}},
      {"strgu 1 0xAABBCCDD tr UB2 1 01", {0x12, 0xDD, 0xCC, 0x78}},
      {"strgu 1 0xAABBCCDD tr UB1 3 01", {0x12, 0x34, 0x56, 0xDD}},
  };
  for (const ActionCase& c : cases) {
    data({0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(scan("0 4 1", std::string("clr1 ") + c.program + " oacc"), 0) << c.program;
    std::string expected;
    for (int b : c.after) expected += static_cast<char>(b);
    EXPECT_EQ(bytes(), expected) << c.program;
  }
}

TEST_F(ScanRunTest, ActionsFillRegistersAndFlags) {
  data({0x12, 0x34, 0x56, 0x78});
  EXPECT_EQ(scan("0 4 1", "tr RGC 1 05 tr AR 2 07 tr RGU 0 03 tr SF 9 2A tr RBU 0 00 tr RBU 1 01 oacc"), 0);
  EXPECT_EQ(app().charRegisters[5], 0x34);
  EXPECT_EQ(app().flagBytes[7], 0x56);
  EXPECT_EQ(app().unsignedRegisters[3], 0x78563412u);
  EXPECT_EQ(app().flagBytes[9], 0x2A);
  EXPECT_EQ(app().accumulator1, 0x3412u);
  EXPECT_EQ(bytes(), raw({0x12, 0x34, 0x56, 0x78}));  // nothing stored into the block
}

TEST_F(ScanRunTest, BitFieldActionsAddToAFieldOfAValue) {
  // Bits 4..11 of 0x0000_0AB0 hold AB; adding 1 gives AC. The store of the
  // field does not count as a change: the UL at 2 makes the block written.
  data({0xB0, 0x0A, 0, 0});
  EXPECT_EQ(scan("0 4 1", "tr UL 0 00 taldb 0 4 8 tr UL 0 00 taadb 0 1 tr UL 0 00 tastb 0 4 tr UL 2 00 oacc"), 0);
  EXPECT_EQ(bytes(), raw({0xC0, 0x0A, 0, 0}));
}

TEST_F(ScanRunTest, StopEndsTheWalkingOfLaterBlocks) {
  data({1, 1, 1, 1});
  EXPECT_EQ(scan("0 1 4", "tr UL 0 02 tr STP 3 01 oacc"), 0);
  EXPECT_EQ(bytes(), raw({2, 1, 1, 1}));
  EXPECT_EQ(app().flagBytes[3], 1);
}

TEST_F(ScanRunTest, QuitShowsItsMessageSlot) {
  data({0x00, 0x5A});
  EXPECT_EQ(scan("0 2 3", "ngmes 2 1 found| tr QUI 2 00 oacc"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{"found 5A 00000000"});
  EXPECT_EQ(app().scan.abortFlag, 1);
}

TEST_F(ScanRunTest, ALoopInTheChainEndsTheRunWithOneMessage) {
  data({0, 0, 0, 0});
  EXPECT_EQ(scan("0 1 4", "tr EQ 0 00 str 1 1 oacc"), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kChainLoops) + "1"});
}

TEST_F(ScanRunTest, APositionOutsideTheBlockEndsTheRunWithOneMessage) {
  data({0, 0, 0, 0});
  EXPECT_EQ(scan("0 1 4", "tr UL 4100 01 oacc"), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kPositionOutsideBlock) + "4100"});
  EXPECT_EQ(bytes(), raw({0, 0, 0, 0}));
}

TEST_F(ScanRunTest, BuildingAfterARunWithoutResetIsRefused) {
  data({0});
  EXPECT_EQ(scan("0 1 1", "tr EQ 0 00 oacc tr EQ 0 00 sm not|reached"), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{msg::kChainNotReset});
}

TEST_F(ScanRunTest, FindResumesBehindEachMatchAndWraps) {
  data({0xAA, 0, 0, 0xAA, 0xAA});
  // Each found block is marked by re-processing it with a storing chain.
  std::string program = "file .\\d.bin finf 0 1 5 strgc 0 01 strgc 1 02 strgc 2 03 strgc 3 04 ";
  program += "clr1 tr EQ 0 AA oaccf clr1 tr RCW 0 00 oacch ";
  program += "clr1 tr EQ 0 AA oaccf clr1 tr RCW 0 01 oacch ";
  program += "clr1 tr EQ 0 AA oaccf clr1 tr RCW 0 02 oacch ";
  program += "clr1 tr EQ 0 AA oaccf clr1 tr RCW 0 03 oacch ";
  EXPECT_EQ(run(program), 1);  // the last find wrapped round and found nothing
  // The first find writes 01 over block 0; later finds see 3, 4, then wrap to 0 which no longer matches.
  EXPECT_EQ(bytes(), raw({0x01, 0, 0, 0x02, 0x04}));
}

TEST_F(ScanRunTest, CopyRunWritesEveryBlockToTheOutputFile) {
  data({1, 2, 3, 4});
  t.folder.write("out.bin", "");
  EXPECT_EQ(run("rfile .\\d.bin wfile .\\out.bin rfinf 0 2 2 wfinf 0 tr EQ 0 03 tr UL 1 99 oaccw"), 0);
  EXPECT_EQ(t.folder.read("out.bin"), raw({1, 2, 3, 0x99}));
  EXPECT_EQ(bytes(), raw({1, 2, 3, 4}));
}

TEST_F(ScanRunTest, NoReadModeWritesTheChainsBytesOverEveryBlock) {
  data({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(scan("0 2 3", "mdnrd tr EQ 0 55 tr UL 0 77 oacc"), 0);
  EXPECT_EQ(bytes().substr(0, 1), raw({0x77}));
  EXPECT_EQ(bytes()[2], 0x77);
  EXPECT_EQ(bytes()[4], 0x77);
}

TEST_F(ScanRunTest, WriteWindowWritesUntilTheEndMarker) {
  // After ce without cs every block is written until a walk reaches ce.
  data({1, 1, 2, 1});
  EXPECT_EQ(scan("0 1 4", "tr EQ 0 02 ce oacc"), 0);
  EXPECT_EQ(app().scan.writeWindowFlag, 0);
}

TEST_F(ScanRunTest, SideFileCopyAndLoad) {
  data({0x41, 0x42, 0x43, 0x44});
  t.folder.write("side.bin", std::string(8, '\0'));
  EXPECT_EQ(run("sfile .\\side.bin file .\\d.bin finf 0 4 1 scm 2 1 3 oacc ldcm 5 3"), 0);
  EXPECT_EQ(t.folder.read("side.bin"), std::string("\0\0BCD\0\0\0", 8));
  EXPECT_EQ(app().slots().chars[5], 0x43);
}

TEST_F(ScanRunTest, RefusedArgumentsStopTheRun) {
  data({0});
  EXPECT_EQ(run("file .\\d.bin finf 0 5000 1 sm not|reached"), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kBlockLengthRefused) + "finf 5000"});
  EXPECT_EQ(run("file .\\d.bin finf 0 1 1 tri EQ 0 1 5 sm not|reached"), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kWidthRefused) + "5"});
}

// A negative file position would make the seek fail and the run change the
// file's first block instead: every command that takes one refuses it.
TEST_F(ScanRunTest, NegativeFilePositionsAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"file .\\d.bin finf -4 4 1 tr UL 0 7A oacc", "finf -4"},
      {"file .\\d.bin finf 0 4 1 tr UL 0 7A oacc2 -8 1", "oacc2 -8"},
      {"file .\\d.bin finf 0 4 1 tr UL 0 7A oacc3 -1 1", "oacc3 -1"},
      {"rfile .\\d.bin wfile .\\d.bin rfinf -4 4 1 wfinf 0 oaccw", "rfinf -4"},
      {"rfile .\\d.bin wfile .\\d.bin rfinf 0 4 1 wfinf -4 oaccw", "wfinf -4"},
      {"file .\\d.bin vfinf -2 4", "vfinf -2"},
      {"sfile .\\d.bin ldcm 0 -1", "ldcm -1"},
  };
  for (const auto& [program, refused] : cases) {
    data({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(run(std::string("clr ") + program + " sm not|reached"), 1) << program;
    EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kPositionNegative) + refused}) << program;
    EXPECT_EQ(bytes(), raw({1, 2, 3, 4, 5, 6, 7, 8})) << program;
  }
}

// taldb keeps its width in the entry's descriptor byte, which a later tdi, tdb
// or tdob uses as a descriptor index: a width outside the table is refused.
TEST_F(ScanRunTest, TaldbWidthOutsideTheDescriptorTableIsRefused) {
  struct Case {
    const char* width;
    int result;
    std::vector<Bytes> messages;
  };
  const Case cases[] = {
      {"150", 1, {Bytes(msg::kIndexOutOfRange) + "taldb width = 150 (0 to 99)"}},
      {"100", 1, {Bytes(msg::kIndexOutOfRange) + "taldb width = 100 (0 to 99)"}},
      {"-1", 1, {Bytes(msg::kIndexOutOfRange) + "taldb width = -1 (0 to 99)"}},
      {"99", 0, {"reached"}},
  };
  data({0, 0, 0, 0, 0, 0});
  for (const Case& c : cases) {
    EXPECT_EQ(scan("0 4 1", std::string("tr UL 0 01 taldb 0 0 ") + c.width + " tdi 1 EQ 0 7 4 sm reached"), c.result)
        << c.width;
    EXPECT_EQ(shown(), c.messages) << c.width;
  }
}

// Before finf (or after a slot load of no bytes) the block length is 0: such a
// block never meets the end of the file, so the run ends at once instead.
TEST_F(ScanRunTest, RunWithoutABlockLengthEndsAtOnce) {
  data({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (const char* start : {"oacc1 2147483647", "oacc2 0 2147483647", "mdnrd oacc1 2147483647", "oacch"}) {
    EXPECT_EQ(run(std::string("file .\\d.bin clr tr UL 0 7A ") + start + " sm1 hits="), 0) << start;
    EXPECT_EQ(shown(), (std::vector<Bytes>{Bytes(msg::kRunBlockLengthUnset) + "0", "hits=0"})) << start;
    EXPECT_EQ(bytes(), raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << start;
  }
}

// Nothing is read in no-read mode, so nothing but the count would end the run:
// it ends, as a reading run does, where the file holds no whole block, and the
// file never grows. (A block's other bytes are what the write buffer held: 0.)
TEST_F(ScanRunTest, NoReadModeEndsAtTheEndOfTheFile) {
  struct Case {
    std::string file;
    const char* setup;
    std::string after;
    int hits;
  };
  const Case cases[] = {
      {raw({1, 2, 3, 4, 5, 6}), "0 2 2147483647", raw({0x77, 0, 0x77, 0, 0x77, 0}), 3},
      {raw({1, 2, 3, 4, 5, 6, 7}), "0 2 2147483647", raw({0x77, 0, 0x77, 0, 0x77, 0, 7}), 3},
      {raw({1, 2, 3, 4, 5, 6}), "2 2 1", raw({1, 2, 0x77, 0, 5, 6}), 1},
      {raw({1, 2, 3}), "0 4 10", raw({1, 2, 3}), 0},
  };
  for (const Case& c : cases) {
    t.folder.write("d.bin", c.file);
    EXPECT_EQ(scan(c.setup, "clr mdnrd tr UL 0 77 oacc sm1 hits="), c.hits > 0 ? 0 : 1) << c.setup;
    EXPECT_EQ(shown(), std::vector<Bytes>{"hits=" + std::to_string(c.hits)}) << c.setup;
    EXPECT_EQ(bytes(), c.after) << c.setup;
  }
}

TEST_F(ScanRunTest, NoReadCopyRunWritesAsManyBlocksAsTheReadFileHolds) {
  data({1, 2, 3, 4, 5, 6});
  t.folder.write("out.bin", "");
  EXPECT_EQ(run("rfile .\\d.bin wfile .\\out.bin rfinf 0 2 2147483647 wfinf 0 mdnrd tr UL 0 99 oaccw"), 0);
  EXPECT_EQ(t.folder.read("out.bin"), raw({0x99, 0, 0x99, 0, 0x99, 0}));
  EXPECT_EQ(bytes(), raw({1, 2, 3, 4, 5, 6}));
}

// oacch works again on the block that the last oaccf found; before any find
// that block would lie in front of the file.
TEST_F(ScanRunTest, ReprocessWithoutAFoundBlockIsRefused) {
  data({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(scan("0 4 2", "tr UL 0 7A oacch sm after"), 0);
  EXPECT_EQ(shown(), (std::vector<Bytes>{Bytes(msg::kNoFoundBlock) + "-4", "after"}));
  EXPECT_EQ(bytes(), raw({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(scan("0 4 2", "clr tr EQ 0 05 oaccf clr1 tr UL 1 7A oacch"), 0);
  EXPECT_EQ(bytes(), raw({1, 2, 3, 4, 5, 0x7A, 7, 8}));
}

}  // namespace
}  // namespace kirimine::testing
