// Address registers, address tables and the walks over region dump files:
// jumps inside and across regions, position-list jumps, tag searches and the
// table walks.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

class AddressWalkTest : public InterpreterTest {
 protected:
  void entry(int table, std::uint32_t address, int tag) {
    AddressTable& a = app().addressTables[table];
    a.addresses[static_cast<std::size_t>(a.count)] = address;
    a.tags[static_cast<std::size_t>(a.count)] = tag;
    ++a.count;
  }
  std::string file(int i) const { return t.folder.read("r" + std::to_string(i) + ".bin"); }
  // The chain: a block starting AA gets 55 at byte 1 and stops the walk;
  // any other block holds a target address at byte 0 and jumps there.
  static constexpr const char* kFollow =
      "vfinf 0 4 tr EQ 0 AA tr UL 1 55 tr STP 0 01 tfl 1 GTP 0 00 tr JA 0 00 ";
};

TEST_F(AddressWalkTest, JumpToAnotherRegionGoesOnInItsDumpFile) {
  region(0, 0x1000, raw({0x04, 0x20, 0, 0, 0, 0, 0, 0}));
  region(1, 0x2000, raw({0, 0, 0, 0, 0xAA, 0, 0, 0}));
  entry(0, 0x1000, 0);
  EXPECT_EQ(run(std::string(kFollow) + "macvd 0 0"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{});
  EXPECT_EQ(file(0), raw({0x04, 0x20, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(file(1), raw({0, 0, 0, 0, 0xAA, 0x55, 0, 0}));
  EXPECT_EQ(app().currentAddress, 0x2004u);
}

TEST_F(AddressWalkTest, JumpInsideTheRegionOnlyMovesThePosition) {
  region(0, 0x1000, raw({0x08, 0x10, 0, 0, 0, 0, 0, 0, 0xAA, 1, 2, 3}));
  entry(0, 0x1000, 0);
  EXPECT_EQ(run(std::string(kFollow) + "macvd 0 0"), 0);
  EXPECT_EQ(file(0), raw({0x08, 0x10, 0, 0, 0, 0, 0, 0, 0xAA, 0x55, 2, 3}));
}

TEST_F(AddressWalkTest, JumpBelowTheRegionIsRefused) {
  region(0, 0x1000, raw({0x00, 0x08, 0, 0, 0xAA, 0, 0, 0}));
  entry(0, 0x1000, 0);
  EXPECT_EQ(run(std::string(kFollow) + "macvd 0 0"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kJumpBelowRegion) + "00000800"});
  EXPECT_EQ(file(0), raw({0x00, 0x08, 0, 0, 0xAA, 0, 0, 0}));
}

TEST_F(AddressWalkTest, AnAddressInNoRegionAbortsTheWalkWithBothMessages) {
  region(0, 0x1000, raw({0xAA, 0, 0, 0}));
  entry(0, 0x1000, 1);
  entry(0, 0x5000, 0);
  entry(0, 0x1000, 0);
  EXPECT_EQ(run(std::string(kFollow) + "macvd 0 0"), 1);
  EXPECT_EQ(shown(), (std::vector<Bytes>{msg::kAdressTableDataIlligal, "00005000 1"}));
  EXPECT_EQ(file(0), raw({0xAA, 0, 0, 0}));  // the walk stopped before entry 2
}

TEST_F(AddressWalkTest, ATagNoEntryCarriesVisitsNothing) {
  region(0, 0x1000, raw({0xAA, 0, 0, 0}));
  entry(0, 0x1000, 0);
  EXPECT_EQ(run(std::string(kFollow) + "macvd 0 7"), 0);
  EXPECT_EQ(file(0), raw({0xAA, 0, 0, 0}));
}

TEST_F(AddressWalkTest, ATaggedWalkWithoutAStopEndsAtTheEndOfTheRegion) {
  region(0, 0x1000, raw({1, 1, 1, 1, 1, 1, 1, 1}));
  entry(0, 0x1000, 0);
  EXPECT_EQ(run("vfinf 0 4 tr UL 0 77 macvd 0 0"), 0);
  EXPECT_EQ(file(0), raw({0x77, 1, 1, 1, 0x77, 1, 1, 1}));
}

TEST_F(AddressWalkTest, PositionListJumpsFindTheNearestEntry) {
  struct Case {
    std::uint32_t address;
    const char* jump;
    int changed;  // the byte that got 55, or -1
    Bytes message;
  };
  const Case cases[] = {
      {0x150, "JAL", 0x101, ""},
      {0x150, "JAG", 0x201, ""},
      {0x250, "JAG", -1, Bytes(msg::kIlligalAdress) + "00000250"},
  };
  for (const Case& c : cases) {
    std::string data(0x300, '\0');
    data[0x100] = data[0x200] = static_cast<char>(0xAA);
    t.folder.write("d.bin", data);
    app().positionList[0] = 0x100;
    app().positionList[1] = 0x200;
    app().finalPositionCount = 2;
    app().addressRegisters[0] = c.address;
    run(std::string("clr1 file .\\d.bin finf 0 4 2 tr EQ 0 AA tr UL 1 55 tfl 1 ") + c.jump + " 0 00 oacc");
    if (c.changed >= 0) data[static_cast<std::size_t>(c.changed)] = 0x55;
    EXPECT_EQ(t.folder.read("d.bin"), data) << c.jump;
    // Without a target neither block jumps; the run says so once, not once
    // per block.
    EXPECT_EQ(shown(), c.message.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.message}) << c.jump;
  }
}

// A position list entry moved below zero jumps gigabytes past the file: the
// counted run ends there as at the end of the file. The block before the jump
// is turned down, so that the blocks after it are looked at in place.
TEST_F(AddressWalkTest, AJumpFarPastTheFileEndsTheCountedRun) {
  std::string data(1024, '\0');
  data[0] = 1;
  t.folder.write("d.bin", data);
  EXPECT_EQ(run("clr file .\\d.bin finf 0 16 1 mdamn oacc amnad -256 "
                "clr file .\\d.bin finf 0 16 64 tr EQ 0 00 tr JAG 0 00 oacc sm1 hits"),
            0);
  EXPECT_EQ(shown(), std::vector<Bytes>{"hits1"});
  EXPECT_EQ(t.folder.read("d.bin"), data);
}

TEST_F(AddressWalkTest, TagSearchesMarkTheNearestTableEntry) {
  t.folder.write("d.bin", raw({0, 0, 0, 0}));
  entry(0, 0x10, 0);
  entry(0, 0x20, 0);
  entry(0, 0x30, 5);
  app().addressRegisters[0] = 0x25;
  app().addressRegisters[1] = 0x05;
  EXPECT_EQ(run("file .\\d.bin finf 0 4 1 tr PFL 0 00 tr PFG 0 00 tr PFL 0 01 oacc"), 0);
  const AddressTable& a = app().addressTables[0];
  EXPECT_EQ((std::vector<int>{a.tags[0], a.tags[1], a.tags[2]}), (std::vector<int>{0, 1, 6}));
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kIlligalAdress1) + "00000005"});
}

TEST_F(AddressWalkTest, RegisterConversionsBetweenAddressesAndOffsets) {
  t.folder.write("d.bin", raw({0x08, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  app().setRange(0x1000, 12);
  EXPECT_EQ(run("file .\\d.bin finf 0 12 1 tr GTP 0 00 tr PTN 0 00 tr ATB 4 00 tr ADN 0 00 tr ATB 8 00 oacc"), 0);
  EXPECT_EQ(t.folder.read("d.bin"), raw({0x08, 0x10, 0, 0, 0x08, 0, 0, 0, 0x08, 0x10, 0, 0}));
}

TEST_F(AddressWalkTest, AddressTableWalkVisitsEntriesOfEachSlotWithTheTag) {
  region(0, 0x1000, std::string(8, '\0'));
  region(1, 0x2000, std::string(12, '\0'));
  for (int i = 0; i < 2; ++i) {
    app().selectRegion(i);
    app().svmif(i);
  }
  entry(2, 0x1004, 0);
  entry(2, 0x2008, 0);
  entry(2, 0x2000, 1);
  entry(2, 0x3000, 0);
  EXPECT_EQ(run("mtclr mt 0 mt 1 tr UL 0 EE maccad 2 0 2"), 0);
  EXPECT_EQ(file(0), raw({0, 0, 0, 0, 0xEE, 0, 0, 0}));
  EXPECT_EQ(file(1), raw({0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0, 0, 0}));
}

TEST_F(AddressWalkTest, Oacc12RunsOneBlockAtEachTableOffset) {
  t.folder.write("d.bin", std::string(8, '\0'));
  entry(1, 2, 0);
  entry(1, 6, 0);
  EXPECT_EQ(run("file .\\d.bin finf 0 1 1 tr UL 0 99 oacc12 1"), 0);
  EXPECT_EQ(t.folder.read("d.bin"), raw({0, 0, 0x99, 0, 0, 0, 0x99, 0}));
}

// oacc12 only steps blocks: the hits it counts, the listing lines it writes
// and the positions it collects belong to the run around them, which the
// next oacc ends.
TEST_F(AddressWalkTest, Oacc12StepsBlocksWithoutEndingARun) {
  t.folder.write("d.bin", raw({0xAA, 1, 0xAA, 2, 0xAA, 3}));
  entry(1, 2, 0);
  entry(1, 4, 0);
  EXPECT_EQ(run("file .\\d.bin finf 0 2 1 lsa mdamn mdlst tr EQ 0 AA oacc oacc12 1"), 0);
  EXPECT_EQ(app().hitCount, 3);
  EXPECT_EQ(app().finalPositionCount, 1);
  EXPECT_EQ(app().scan.listingHeaderWritten, 1);
  EXPECT_EQ(run("oacc"), 0);
  EXPECT_EQ(app().finalPositionCount, 3);
  EXPECT_EQ((std::vector<int>{app().positionList[0], app().positionList[1], app().positionList[2]}),
            (std::vector<int>{2, 4, 0}));
  const std::string header = "**********: 0  1  \n----------++--+--+\n";
  EXPECT_EQ(t.readText("lsout.txt"), header + "1         : AA 01 \n" + header +
                                            "1         : AA 02 \n2         : AA 03 \n3         : AA 01 \n");
  EXPECT_EQ(shown(), std::vector<Bytes>{});
}

// The lines oacc12 lists are in lsout.txt when it returns, so that a reset
// or the end of the session before the next run loses none of them; the
// next listed run after a reset starts a new file.
TEST_F(AddressWalkTest, Oacc12ListingLinesOutliveAReset) {
  t.folder.write("d.bin", std::string(64, '\x5A'));
  EXPECT_EQ(run("file .\\d.bin finf 0 16 4 mdamn oacc adclr 0 amncp 0 lsp 0 mdlst oacc12 0 clr"), 0);
  const std::string header = "**********: 0  \n----------++--+\n";
  EXPECT_EQ(t.readText("lsout.txt"),
            header + "1         : 5A \n2         : 5A \n3         : 5A \n4         : 5A \n");
  EXPECT_EQ(run("file .\\d.bin finf 0 16 1 lsp 0 mdlst oacc"), 0);
  EXPECT_EQ(t.readText("lsout.txt"), header + "1         : 5A \n");
  EXPECT_EQ(shown(), std::vector<Bytes>{});
}

TEST_F(AddressWalkTest, TableCommandsCopyShiftAndClear) {
  app().positionList[0] = 0x1010;
  app().positionList[1] = 0x1020;
  app().finalPositionCount = 2;
  app().unsignedRegisters[3] = 0x1000;
  EXPECT_EQ(run("adall amncp 4 tnadrt 4 3"), 0);
  const AddressTable& a = app().addressTables[4];
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ((std::vector<std::uint32_t>{a.addresses[0], a.addresses[1]}), (std::vector<std::uint32_t>{0x10, 0x20}));
  EXPECT_EQ(run("adclr 4"), 0);
  EXPECT_EQ(app().addressTables[4].count, 0);
}

TEST_F(AddressWalkTest, IndexesOutsideTheirTablesAreRefused) {
  EXPECT_EQ(run("adclr 5"), 1);
  EXPECT_EQ(shown().size(), 1u);
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += "mt 0 ";
  EXPECT_EQ(run("mtclr " + eleven), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kInfoSlotListFull) + "0"});
  EXPECT_EQ(app().infoSlotCount, 10);
}

}  // namespace
}  // namespace kirimine::testing
