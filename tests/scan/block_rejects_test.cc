// A counted run tests the blocks ahead in the file's window in place and
// steps only the blocks that need it. Random chains over random files, with
// jumps inside the file and far past it, run
// once that way and once with every block stepped, must leave the same file,
// the same counts, lists, messages and progress reports, and the same state
// a program can read afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "support/stopping_progress.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// What one run left that a program or the player can see.
struct RunOutcome {
  int result = 0;
  std::string file;
  std::vector<Bytes> shown;
  std::vector<std::int64_t> progressReports;
  std::int32_t hitCount = 0, chainCursor = 0, lastTestResult = 0, actionRan = 0, stopFlag = 0;
  std::uint32_t operandA = 0, operandB = 0;
  int lastReadCount = 0, writeLength = 0;
  BlockArray readBuffer{}, writeBuffer{};
  std::vector<std::int32_t> positions;
  std::vector<std::uint8_t> flagBytes;
  bool operator==(const RunOutcome&) const = default;
};

struct Entry {
  std::uint8_t code;
  std::int32_t position;
  std::uint8_t value;
};

// One random case: a file, a chain with links, modes and where the player stops.
struct Case {
  std::string file;
  int start = 0, blockLength = 0, blockCount = 0;
  std::vector<Entry> entries;
  std::vector<std::pair<int, int>> falseLinks;  // entry, target
  int hitLimit = 0;
  bool positionList = false;
  // Where the jumps go: the position list the run starts with and the
  // address registers the jumps read.
  std::vector<std::uint32_t> jumpTargets;
  std::array<std::uint32_t, 2> addressRegisters{};
  int stopAtReport = INT_MAX;
};

constexpr int kEq = 1, kTestFlag = 7, kStore = 51, kSetFlag = 57, kStartAddress = 58, kJumpDown = 77, kStop = 85;

// Bytes from a small alphabet half the time, so that tests on them pass often
// enough for long chains to be walked.
std::uint8_t someByte(std::mt19937& rng) {
  return static_cast<std::uint8_t>(rng() % 2 == 0 ? rng() % 4 : rng() % 256);
}

// An offset for a jump: inside the file, just past it, or gigabytes past it
// (a position list entry moved below zero).
std::uint32_t someTarget(std::mt19937& rng, std::size_t fileSize) {
  switch (rng() % 4) {
    case 0: return static_cast<std::uint32_t>(fileSize + rng() % 64);
    case 1: return 0u - static_cast<std::uint32_t>(1 + rng() % 4096);
    case 2: return 0x80000000u + static_cast<std::uint32_t>(rng() % 4096);
    default: return static_cast<std::uint32_t>(rng() % fileSize);
  }
}

Case randomCase(unsigned seed) {
  std::mt19937 rng(seed);
  Case c;
  // Files over a window (1 MiB) long, so that blocks straddle its edge.
  c.file.resize(1'200'000 + rng() % 1'400'000);
  for (char& b : c.file) b = static_cast<char>(someByte(rng));
  const int lengths[] = {1, 3, 16, 100, 4100};
  c.blockLength = lengths[rng() % 5];
  c.start = static_cast<int>(rng() % 1000);
  const int blocks = static_cast<int>((c.file.size() - static_cast<std::size_t>(c.start)) / c.blockLength);
  c.blockCount = blocks - 50 + static_cast<int>(rng() % 100);  // sometimes past the end of the file
  const int n = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < n; ++i) {
    const unsigned kind = rng() % 23;
    // Now and then a position past the block: a test there reads what the
    // buffer holds past the block, and one past the buffer ends the run.
    const int position = static_cast<int>(rng() % 8 == 0 ? c.blockLength + rng() % 4 : rng() % c.blockLength);
    if (kind < 14) c.entries.push_back({static_cast<std::uint8_t>(kEq + rng() % 6), position, someByte(rng)});
    else if (kind < 16) c.entries.push_back({kStore, position, someByte(rng)});
    else if (kind < 17) c.entries.push_back({kTestFlag, static_cast<std::int32_t>(rng() % 4), someByte(rng)});
    else if (kind < 19) c.entries.push_back({kSetFlag, static_cast<std::int32_t>(rng() % 4), someByte(rng)});
    else if (kind < 20) c.entries.push_back({kStop, 0, 0});
    else if (kind < 21) c.entries.push_back({kStartAddress, static_cast<std::int32_t>(rng() % 2), 0});
    else c.entries.push_back({static_cast<std::uint8_t>(kJumpDown + rng() % 2), static_cast<std::int32_t>(rng() % 2), 0});
  }
  // Links to any entry, loops included (they end the run with a message).
  for (int i = 1; i <= n; ++i) {
    if (rng() % 2 == 0) c.falseLinks.push_back({i, static_cast<int>(rng() % (n + 1))});
  }
  if (rng() % 4 == 0) c.hitLimit = 1 + static_cast<int>(rng() % 5);
  c.positionList = rng() % 3 == 0;
  if (rng() % 3 == 0) c.stopAtReport = 1 + static_cast<int>(rng() % 40);
  for (std::size_t i = rng() % 5; i > 0; --i) c.jumpTargets.push_back(someTarget(rng, c.file.size()));
  std::sort(c.jumpTargets.begin(), c.jumpTargets.end());
  for (std::uint32_t& r : c.addressRegisters) r = someTarget(rng, c.file.size());
  return c;
}

RunOutcome runCase(const Case& c, bool rejectsInPlace) {
  TestApp t;
  QP0& app = *t.app;
  t.folder.write("d.bin", c.file);
  StoppingProgress progress;
  progress.stopAtReport = c.stopAtReport;
  t.platform.progress = &progress;
  app.rejectsInPlace = rejectsInPlace;
  app.clr();
  app.finf("d.bin", c.start, c.blockLength, c.blockCount);
  for (const Entry& e : c.entries) app.tr(e.code, e.position, e.value);
  for (auto [entry, target] : c.falseLinks) app.setLink(entry, target, false);
  if (c.hitLimit > 0) app.mdcnt(c.hitLimit);
  if (c.positionList) app.mdamn();
  std::transform(c.jumpTargets.begin(), c.jumpTargets.end(), app.positionList.cells.begin(),
                 [](std::uint32_t target) { return static_cast<std::int32_t>(target); });
  app.finalPositionCount = static_cast<std::int32_t>(c.jumpTargets.size());
  std::copy(c.addressRegisters.begin(), c.addressRegisters.end(), app.addressRegisters.cells.begin());
  app.file("d.bin");
  RunOutcome o;
  o.result = app.oacc();
  t.platform.progress = nullptr;
  o.file = t.folder.read("d.bin");
  o.shown = t.sink.shown;
  o.progressReports = progress.reports;
  o.hitCount = app.hitCount;
  o.chainCursor = app.chainCursor;
  o.lastTestResult = app.lastTestResult;
  o.actionRan = app.actionRan;
  o.stopFlag = app.scan.stopFlag;
  o.operandA = app.operandA;
  o.operandB = app.operandB;
  o.lastReadCount = app.lastReadCount();
  o.writeLength = app.writeLength();
  o.readBuffer = app.readBuffer;
  o.writeBuffer = app.writeBuffer;
  o.positions.assign(app.positionList.cells.begin(), app.positionList.cells.begin() + app.finalPositionCount);
  o.flagBytes.assign(app.flagBytes.cells.begin(), app.flagBytes.cells.begin() + 4);
  return o;
}

class BlockRejectsProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(BlockRejectsProperty, LeavesWhatSteppingEveryBlockLeaves) {
  const Case c = randomCase(GetParam());
  const RunOutcome inPlace = runCase(c, true);
  const RunOutcome stepped = runCase(c, false);
  EXPECT_EQ(inPlace.result, stepped.result);
  EXPECT_EQ(inPlace.hitCount, stepped.hitCount);
  EXPECT_EQ(inPlace.shown, stepped.shown);
  EXPECT_EQ(inPlace.progressReports, stepped.progressReports);
  EXPECT_EQ(inPlace.positions, stepped.positions);
  EXPECT_TRUE(inPlace.file == stepped.file) << "the files differ";
  EXPECT_TRUE(inPlace == stepped) << "the state after the run differs";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BlockRejectsProperty, ::testing::Range(1u, 25u),
                         [](const auto& seed) { return "seed" + std::to_string(seed.param); });

}  // namespace
}  // namespace kirimine::testing
