// Sync streams (a transport stream built here), header-length record runs and
// the trailer-length hit search over region dump files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

// Packets of 188 bytes behind `lead` bytes of junk: sync byte 47h, the packet
// number, then payload bytes that never hold 47h.
std::string transportStream(int lead, int packets, int tail) {
  std::string s(static_cast<std::size_t>(lead), '\x11');
  for (int p = 0; p < packets; ++p) {
    std::string packet(188, '\x22');
    packet[0] = 0x47;
    packet[1] = static_cast<char>(p);
    s += packet;
  }
  return s + std::string(static_cast<std::size_t>(tail), '\x47');
}

using StreamTest = InterpreterTest;

TEST_F(StreamTest, SyncFindsThePacketsAndProcessesEachWholeOne) {
  for (int lead : {0, 5}) {
    std::string ts = transportStream(lead, 8, 3);
    t.folder.write("ts.bin", ts);
    EXPECT_EQ(run("clr1 file .\\ts.bin mpinf 188 47 tr UL 2 AA oacc2 0 1"), 0);
    for (int p = 0; p < 8; ++p) ts[static_cast<std::size_t>(lead + p * 188 + 2)] = static_cast<char>(0xAA);
    EXPECT_EQ(t.folder.read("ts.bin"), ts) << lead;  // the 3-byte tail is no packet
    EXPECT_EQ(app().hitCount, 8) << lead;
    EXPECT_EQ(shown(), std::vector<Bytes>{}) << lead;
  }
}

TEST_F(StreamTest, NoSyncPositionShowsTheSyncroErrorAndChangesNothing) {
  std::string ts = transportStream(0, 8, 0);
  ts[188 * 3] = 0x00;  // every fifth packet start is broken somewhere
  ts[188 * 4] = 0x00;
  t.folder.write("ts.bin", ts);
  EXPECT_EQ(run("file .\\ts.bin mpinf 188 47 tr UL 2 AA oacc2 0 1"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{msg::kMpeg2SyncroError});
  EXPECT_EQ(t.folder.read("ts.bin"), ts);
}

TEST_F(StreamTest, HeaderRecordsSkipZeroLengthsAndEndCodes) {
  // record 4 | length 0 filler | end code FF (2 bytes) | record 3
  std::string data = raw({0x04, 0xAA, 0x11, 0x22, 0x00, 0xFF, 0x00, 0x03, 0xAA, 0x33});
  t.folder.write("v.bin", data);
  app().setRange(0, static_cast<int>(data.size()));
  EXPECT_EQ(run("file .\\v.bin vfinf 0 4 vfrec 0 0 8 1 vfec 0 FF 2 tr UL 1 55 oaccv"), 0);
  EXPECT_EQ(t.folder.read("v.bin"), raw({0x04, 0x55, 0x11, 0x22, 0x00, 0xFF, 0x00, 0x03, 0x55, 0x33}));
  EXPECT_EQ(app().hitCount, 2);
  EXPECT_EQ(shown(), std::vector<Bytes>{});
}

TEST_F(StreamTest, ARecordLongerThanTheBuffersIsRefused) {
  std::string data = raw({0x00, 0x20, 0xAA, 0xAA});
  t.folder.write("v.bin", data);
  app().setRange(0, 4);
  EXPECT_EQ(run("file .\\v.bin vfinf 0 4 vfrec 0 0 16 1 tr UL 2 55 oaccv"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{Bytes(msg::kRecordLengthRefused) + "8192"});
  EXPECT_EQ(t.folder.read("v.bin"), data);
}

// Records of 8 bytes whose last four give the next length; a filler record
// closes each region.
std::string trailerRecords(std::initializer_list<int> firstBytes) {
  std::string s;
  for (int b : firstBytes) s += raw({b, 0, 0, 0, 8, 0, 0, 0});
  return s + raw({0, 0, 0, 0, 8, 0, 0, 0});
}

TEST_F(StreamTest, HitSearchFindsEachHitInTurnAndWraps) {
  region(0, 0x1000, trailerRecords({0x00, 0xAA, 0x00}));
  region(1, 0x2000, trailerRecords({0xAA, 0x00}));
  EXPECT_EQ(run("vfinf 0 8 vfrec 4 0 8 1 tr EQ 0 AA oaccvf"), 0);
  EXPECT_EQ(app().scan.foundAddressStart, 0x1008u);
  EXPECT_EQ(run("oaccvf"), 0);
  EXPECT_EQ(app().scan.foundAddressStart, 0x2000u);
  EXPECT_EQ(run("oaccvf"), 0);
  EXPECT_EQ(app().scan.foundAddressStart, 0x1008u);
  EXPECT_EQ(shown(), std::vector<Bytes>{});
  // The last hit processed again under another chain.
  EXPECT_EQ(run("clr tr UL 1 55 oaccvh"), 0);
  std::string r0 = trailerRecords({0x00, 0xAA, 0x00});
  r0[9] = 0x55;
  EXPECT_EQ(t.folder.read("r0.bin"), r0);
}

TEST_F(StreamTest, HitReprocessEndsAtAMissingDumpFileBeforeTheHitsRegion) {
  region(0, 0x1000, trailerRecords({0x00}));
  region(1, 0x2000, trailerRecords({0xAA}));
  EXPECT_EQ(run("vfinf 0 8 vfrec 4 0 8 1 tr EQ 0 AA oaccvf"), 0);
  EXPECT_EQ(app().scan.foundAddressStart, 0x2000u);
  std::filesystem::remove(t.folder.path() / "r0.bin");
  EXPECT_EQ(run("clr tr UL 1 55 oaccvh"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{msg::kFileNotFound});
  EXPECT_EQ(t.folder.read("r1.bin"), trailerRecords({0xAA}));
}

TEST_F(StreamTest, WholeRegionRunWalksTrailerRecordsOfEveryRegion) {
  region(0, 0x1000, trailerRecords({0x01, 0x02}));
  region(1, 0x2000, trailerRecords({0x03}));
  EXPECT_EQ(run("vfinf 0 8 vfrec 4 0 8 1 tr UL 1 55 macv"), 0);
  std::string r0 = trailerRecords({0x01, 0x02}), r1 = trailerRecords({0x03});
  r0[1] = r0[9] = r1[1] = 0x55;  // the closing filler reaches the region end
  EXPECT_EQ(t.folder.read("r0.bin"), r0);
  EXPECT_EQ(t.folder.read("r1.bin"), r1);
}

TEST_F(StreamTest, AZeroTrailerLengthTakesTheMultiplier) {
  // Lengths count in units of 8; the first record's trailer says 0, so the
  // next record is one multiplier (8 bytes) long.
  std::string r0 = raw({0x01, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 1, 0, 0, 0}) + std::string(8, '\0');
  region(0, 0x1000, r0);
  EXPECT_EQ(run("vfinf 0 8 vfrec 4 0 8 8 tr UL 1 55 macv"), 0);
  r0[1] = r0[9] = 0x55;
  EXPECT_EQ(t.folder.read("r0.bin"), r0);
}

}  // namespace
}  // namespace kirimine::testing
