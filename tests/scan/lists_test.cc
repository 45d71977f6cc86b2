// Position list, data list, pass counters and CRC slots, seen through runs
// over small data files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

// Chain codes passed under these names to tr and marker; the comment on the EQU test below shows
// what kEqu compares with.
constexpr std::uint8_t kEq = 1, kEqu = 11, kUl = 51, kPc = 70, kCrMarker = 62;

// CRC-32/MPEG-2 bit by bit, independent of the engine's table.
std::uint32_t referenceCrc(const std::string& bytes) {
  // Starts from all ones, feeds each byte into the top eight bits, shifts most significant bit
  // first and applies no final XOR.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= static_cast<std::uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

std::string bigEndian(std::uint32_t v) {
  // High byte first, which is the order in which the CRC tests expect the checksum to land in the
  // block.
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Low byte first, in two bytes: 301 becomes 2D 01.
std::string littleEndian16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

class ListsTest : public ::testing::Test {
 protected:
  QP0& app() { return *t.app; }
  // Names the data file with blocks of `length` bytes and clears the chain.
  void scanFile(const std::string& content, int length, int count) {
    t.folder.write("data.bin", content);
    ASSERT_TRUE(app().finf("data.bin", 0, length, count));
    app().chainReset();
    app().scan.stopFlag = 0;  // oacc2 keeps a stop from an earlier run
    t.takeMessages();
  }
  std::vector<std::int32_t> dataList() {
    // Copies only the filled prefix, up to the final count, so stale cells beyond it never affect
    // a comparison.
    return {app().dataList.cells.begin(), app().dataList.cells.begin() + app().finalDataCount};
  }
  std::vector<std::int32_t> positionList() {
    return {app().positionList.cells.begin(), app().positionList.cells.begin() + app().finalPositionCount};
  }

  testing::TestApp t;
};

TEST_F(ListsTest, DataListKeepsDistinctValuesInOrderOfFirstAppearance) {
  // Three 4-byte blocks whose byte at position 1 is 5, 7, 5; the repeated 5 is kept once.
  scanFile("A\x05" "BC" "A\x07" "BC" "A\x05" "BC", 4, 3);
  app().mddls(1);
  app().oacc2(0, 3);
  EXPECT_EQ(dataList(), (std::vector<std::int32_t>{5, 7}));
  EXPECT_EQ(app().runningDataCount, 0);
  EXPECT_TRUE(t.takeMessages().empty());
}

TEST_F(ListsTest, DataValueWidthsReadLittleEndian) {
  struct Case {
    int width;
    std::int32_t value;
  };
  // The bytes 01 02 03 F4 read low byte first; width 4 sets the top bit, so the value is negative
  // as int32.
  const Case cases[] = {{1, 0x01}, {2, 0x0201}, {3, 0x030201}, {4, static_cast<std::int32_t>(0xF4030201u)}};
  for (const Case& c : cases) {
    scanFile(std::string("\x01\x02\x03\xF4", 4), 4, 1);
    app().mddls(0);
    app().mddls2(c.width);
    app().oacc2(0, 1);
    EXPECT_EQ(dataList(), std::vector<std::int32_t>{c.value}) << c.width;
  }
}

TEST_F(ListsTest, BadDataValueWidthOrPositionEndsTheRunWithOneMessage) {
  struct Case {
    int position, width;
    Bytes message;
  };
  // Widths 0 and 5 fail the width check; position 4099 with width 2 would read position 4100, one
  // past the 4100-byte block.
  const Case cases[] = {
      {0, 5, "data list ex data error"},
      {0, 0, "data list ex data error"},
      {4099, 2, "outside the 4100-byte block: data list value at 4099, width 2"},
      {-1, 1, "outside the 4100-byte block: data list value at -1, width 1"},
  };
  for (const Case& c : cases) {
    scanFile("abcdabcdabcd", 4, 3);
    app().mddls(c.position);
    app().mddls2(c.width);
    app().oacc2(0, 3);
    EXPECT_EQ(t.takeMessages(), Messages{c.message}) << c.position << " " << c.width;
    EXPECT_EQ(app().finalDataCount, 0);
  }
}

TEST_F(ListsTest, FullDataListKeepsItsEntriesAndSaysSoOncePerRun) {
  std::string content;
  // 302 two-byte blocks holding 0 to 301, all distinct, so the list fills at 300 entries and 300
  // and 301 are dropped.
  for (int v = 0; v < 302; ++v) content += littleEndian16(v);
  scanFile(content, 2, 302);
  app().mddls(0);
  app().mddls2(2);
  app().oacc2(0, 302);
  EXPECT_EQ(t.takeMessages(), Messages{"list full (300 entries), further entries dropped: data list"});
  ASSERT_EQ(app().finalDataCount, 300);
  EXPECT_EQ(app().dataList[299], 299);

  app().oacc2(0, 302);  // the next run says so again
  EXPECT_EQ(t.takeMessages(), Messages{"list full (300 entries), further entries dropped: data list"});
}

TEST_F(ListsTest, PositionListHoldsTheStartOfEveryMatchingBlock) {
  // The blocks "xaaa", "xbbb", "yccc" and "xddd" start at 0, 4, 8 and 12; only those starting with
  // 'x' match.
  scanFile("xaaaxbbbycccxddd", 4, 4);
  app().mdamn();
  app().tr(kEq, 0, 'x');
  app().oacc2(0, 4);
  EXPECT_EQ(positionList(), (std::vector<std::int32_t>{0, 4, 12}));

  app().chainReset();
  app().tr(kEq, 0, 'z');
  app().oacc2(0, 4);
  // The list is rebuilt each run, so a run with no match leaves it empty.
  EXPECT_EQ(app().finalPositionCount, 0);
}

TEST_F(ListsTest, FullPositionListKeepsItsEntriesAndSaysSoOnce) {
  // 301 one-byte blocks all match the empty chain, so one entry is dropped and the last kept entry
  // is 299.
  scanFile(std::string(301, 'x'), 1, 301);
  app().mdamn();
  app().oacc2(0, 301);
  EXPECT_EQ(t.takeMessages(), Messages{"list full (300 entries), further entries dropped: position list"});
  ASSERT_EQ(app().finalPositionCount, 300);
  EXPECT_EQ(app().positionList[299], 299);
}

TEST_F(ListsTest, MovingThePositionListWrapsAt32Bits) {
  app().finalPositionCount = 2;
  app().positionList[0] = 0x10;
  app().positionList[1] = 0;
  app().unsignedRegisters[7] = 1;

  // amnad adds to every filled entry: 0x10 + 0x20 = 0x30 and 0 + 0x20 = 0x20.
  app().amnad(0x20);
  EXPECT_EQ(positionList(), (std::vector<std::int32_t>{0x30, 0x20}));
  // With true, tnamn subtracts unsigned register 7 (here 1) from each entry; with false it adds it
  // back.
  ASSERT_TRUE(app().tnamn(7, true));
  EXPECT_EQ(positionList(), (std::vector<std::int32_t>{0x2F, 0x1F}));
  ASSERT_TRUE(app().tnamn(7, false));
  EXPECT_EQ(positionList(), (std::vector<std::int32_t>{0x30, 0x20}));
  // 0x20 - 0x21 gives -1; the list holds signed 32-bit values.
  app().amnad(-0x21);
  EXPECT_EQ(positionList(), (std::vector<std::int32_t>{0x0F, -1}));
  app().amnad(static_cast<int>(0x80000000u));  // wraps, no overflow trap
  // -1 + 0x80000000 wraps to 0x7FFFFFFF.
  EXPECT_EQ(app().positionList[1], 0x7FFFFFFF);

  EXPECT_FALSE(app().tnamn(200, true));
  EXPECT_EQ(t.takeMessages(), Messages{"index out of range: tnamn register = 200 (0 to 199)"});
}

TEST_F(ListsTest, PassCounterGrowsByOnePerMatchedBlock) {
  scanFile("abcdefgh", 4, 2);
  app().tr(kPc, 3, 0);
  app().tr(kPc, 3, 0);
  app().oacc2(0, 1);
  // Two PC entries on counter 3 still add only one per matched block, and the pending count is
  // back to 0 after the run.
  EXPECT_EQ(app().passCounters[3].count, 1);
  EXPECT_EQ(app().passCounters[3].pending, 0);
  app().chainReset();
  app().tr(kPc, 3, 0);
  app().tr(kPc, 3, 0);
  app().oacc2(0, 2);
  // Counters persist across runs, so two more matched blocks take 1 to 3.
  EXPECT_EQ(app().passCounters[3].count, 3);

  app().passCounters[49] = PassCounter{1, 9};
  // pcclr clears both the count and the pending part of every counter, including the last one.
  app().pcclr();
  for (int i : {3, 49}) {
    EXPECT_EQ(app().passCounters[i].count, 0) << i;
    EXPECT_EQ(app().passCounters[i].pending, 0) << i;
  }
}

TEST_F(ListsTest, ReferenceCrcGivesTheKnownCheckValue) { EXPECT_EQ(referenceCrc("123456789"), 0x0376E6E7u); }

TEST_F(ListsTest, CrcModeStoresTheChecksumBigEndianAtTheTarget) {
  scanFile("1234" + std::string(8, '\0'), 12, 1);
  // Slot 0 takes the CRC of positions 0 to 3 ("1234") and stores its four bytes at 4 to 7.
  ASSERT_TRUE(app().crct(0, 0, 3, 4));
  ASSERT_TRUE(app().mdcrc(0));
  app().tr(kUl, 8, 0xAA);  // a storing action, so that the block is written back
  app().oacc2(0, 1);
  EXPECT_EQ(t.folder.read("data.bin"), "1234" + bigEndian(referenceCrc("1234")) + "\xAA" + std::string(3, '\0'));
}

TEST_F(ListsTest, CrcMarkerComputesOnlyItsSlotOnlyInThatBlock) {
  scanFile("1234" + std::string(12, '\0'), 16, 1);
  // Slot 1 covers positions 0 to 1 and targets 4; slot 2 covers 0 to 3 and targets 8. The marker
  // names only slot 1, so bytes 8 to 11 stay zero.
  ASSERT_TRUE(app().crct(1, 0, 1, 4));
  ASSERT_TRUE(app().crct(2, 0, 3, 8));
  app().marker(Link::And, 0, kCrMarker, 1);
  app().oacc2(0, 1);
  // The write buffer is read directly, since no storing action asks for the block to be written
  // back.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(app().writeBuffer.data()), 16),
            "1234" + bigEndian(referenceCrc("12")) + std::string(8, '\0'));
  EXPECT_EQ(app().scan.crcThisBlock, 0);
  // The per-block CRC flags are lowered again once the block is done.
  EXPECT_EQ(app().scan.crcSlotThisBlock[1], 0);
}

TEST_F(ListsTest, CrcCommandsRefuseSlotsAndRangesOutsideTheBlock) {
  struct Case {
    int slot, first, last, target;
    Bytes message;
  };
  const Case cases[] = {
      {10, 0, 3, 4, "index out of range: crct slot = 10 (0 to 9)"},
      {0, -1, 3, 4, "index out of range: crct first position = -1 (0 to 4099)"},
      {0, 0, 4100, 4, "index out of range: crct last position = 4100 (0 to 4099)"},
      {0, 0, 3, 4097, "index out of range: crct target position = 4097 (0 to 4096)"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(app().crct(c.slot, c.first, c.last, c.target));
    EXPECT_EQ(t.takeMessages(), Messages{c.message});
  }
  EXPECT_TRUE(app().crct(9, 0, 4099, 4096));
  EXPECT_FALSE(app().mdcrc(-1));
  EXPECT_EQ(t.takeMessages(), Messages{"index out of range: mdcrc slot = -1 (0 to 9)"});
  // A refused mdcrc leaves the CRC mode as it was.
  EXPECT_EQ(app().crcMode, 0);
}

TEST_F(ListsTest, DataListRunStepsOneBlockAtEachListedPosition) {
  scanFile("aaaabbbbcccc", 4, 0);
  app().dataList[0] = 2;
  app().dataList[1] = 0;
  app().finalDataCount = 2;
  // dlinf(4, 0) steps one block at value times 4 plus 0: entry 2 gives offset 8 and entry 0 gives
  // offset 0, in list order.
  app().dlinf(4, 0);
  app().mdamn();
  app().oacc2(0, 0);
  EXPECT_EQ(positionList(), (std::vector<std::int32_t>{8, 0}));

  app().dataList[1] = -1;  // -4 lies before the file
  app().oacc2(0, 0);
  EXPECT_EQ(t.takeMessages(), Messages{"position before the start of the file: data list entry 1 gives -4"});
  // The refused entry is skipped with a message, and the run keeps entry 0's result.
  EXPECT_EQ(positionList(), std::vector<std::int32_t>{8});
}

TEST_F(ListsTest, Oacc11RunsTheScanOncePerPositionEntry) {
  // Three 4-byte little-endian values, 0x10, 0x20 and 0x30, one per block.
  t.folder.write("scan.bin", std::string("\x10\0\0\0\x20\0\0\0\x30\0\0\0", 12));
  ASSERT_TRUE(app().finf("other.bin", 0, 4, 3));
  // file switches the file name and keeps the block settings finf gave for other.bin.
  app().file("scan.bin");
  app().chainReset();
  app().tr(kEqu, 0, 5);  // the block's value equals unsigned register 5
  app().tr(kPc, 7, 0);
  app().positionList[0] = 0x20;
  app().positionList[1] = 0x99;
  app().positionList[2] = 0x10;
  app().finalPositionCount = 3;
  // Each position entry goes in turn into unsigned register 5 for a run over the file: 0x20 and
  // 0x10 find their blocks and 0x99 finds none, so the counter is 2 and the register keeps the
  // last entry.
  EXPECT_TRUE(app().oacc11(5));
  EXPECT_EQ(app().passCounters[7].count, 2);
  EXPECT_EQ(app().unsignedRegisters[5], 0x10u);
  EXPECT_TRUE(t.takeMessages().empty());

  app().file("missing.bin");
  // A missing file is reported, but oacc11 still returns true.
  EXPECT_TRUE(app().oacc11(5));
  EXPECT_EQ(t.takeMessages(), Messages{"** file not found **"});
  EXPECT_FALSE(app().oacc11(200));
  EXPECT_EQ(t.takeMessages(), Messages{"index out of range: oacc11 register = 200 (0 to 199)"});
}

using ListPrograms = testing::InterpreterTest;

TEST_F(ListPrograms, ADataListFoundByOneProgramDrivesTheNext) {
  std::string blocks;
  // Eight blocks "A v BC" with v = 5, 7, 5, 0 and so on; finf's count of 3 covers only the first
  // three.
  for (char v : {5, 7, 5, 0, 0, 0, 0, 0}) blocks += std::string("A") + v + "BC";
  t.folder.write("data.bin", blocks);
  EXPECT_EQ(run("file data.bin finf 0 4 3 mddls 1 tr PC 3 00 tr PC 3 00 oacc dlsout"), 0);
  EXPECT_EQ(t.readText("dlsout.txt"), "00000005\n00000007\n");
  // All three blocks match, and the two PC entries count once per block.
  EXPECT_EQ(app().passCounters[3].count, 3);

  // One block at each value times 4: offsets 20 and 28.
  EXPECT_EQ(run("file data.bin finf 0 4 3 mdamn dlinf 4 0 oacc amnout"), 0);
  // 20 and 28 in hex.
  EXPECT_EQ(t.readText("amnout.txt"), "00000014\n0000001C\n");
  EXPECT_TRUE(shown().empty());
}

TEST_F(ListPrograms, ABadDataWidthStopsTheRunWithOneMessage) {
  t.folder.write("data.bin", "abcdabcdabcd");
  // The run ends with the message, but the program goes on with result 0, and dlsout writes an
  // empty list.
  EXPECT_EQ(run("file data.bin finf 0 4 3 mddls 0 mddls2 5 oacc dlsout"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{"data list ex data error"});
  EXPECT_EQ(t.readText("dlsout.txt"), "");
}

}  // namespace
}  // namespace kirimine
