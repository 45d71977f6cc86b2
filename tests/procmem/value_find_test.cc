// The value search against the in-memory target: which pages a first scan
// reads, what it finds there, and what each next scan keeps.
#include "procmem/value_find.h"

#include <gtest/gtest.h>

#include "procmem/fake_process_service.h"
#include "procmem/saved_search.h"

namespace kirimine {
namespace {

using testing::FakeProcessService;
using Addresses = std::vector<std::uint32_t>;

std::string le32(std::uint32_t v) {
  std::string b;
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

class ValueFindTest : public ::testing::Test {
 protected:
  void SetUp() override { fake.knowsMap = true; }
  Addresses scan(const FirstScan& s) {
    CandidateSet found;
    EXPECT_EQ(firstScan(fake, 7, s, found), ScanOutcome::kDone);
    return found.addresses();
  }
  FirstScan u32(std::uint32_t v) { return {ValueType::kU32, le32(v), false, false}; }

  FakeProcessService fake;
};

TEST_F(ValueFindTest, FirstScanLooksInWritablePagesAtAlignedAddresses) {
  fake.map(0x10000, 2);
  fake.map(0x10002, 1, true, false);  // read-only data
  fake.put(0x10000010, le32(12000));
  fake.put(0x10001031, le32(12000));
  fake.put(0x10002000, le32(12000));
  EXPECT_EQ(scan(u32(12000)), (Addresses{0x10000010}));
  FirstScan every = u32(12000);
  every.everyAddress = true;
  EXPECT_EQ(scan(every), (Addresses{0x10000010, 0x10001031}));
  FirstScan all = u32(12000);
  all.readOnlyToo = true;
  EXPECT_EQ(scan(all), (Addresses{0x10000010, 0x10002000}));
}

TEST_F(ValueFindTest, AValueAcrossTwoPiecesIsFound) {
  fake.map(0x10000, 257);
  const std::uint32_t across = 0x10000000 + kScanPieceSize - 2;
  fake.put(across, le32(0xCAFEF00D));
  FirstScan s = u32(0xCAFEF00D);
  s.everyAddress = true;
  EXPECT_EQ(scan(s), (Addresses{across}));
  fake.put(across, le32(0));
  fake.put(across, "KRMN");
  EXPECT_EQ(scan({ValueType::kText, "KRMN", false, false}), (Addresses{across}));
}

// The file mapping's second page is missing: its piece fails to read and is
// passed over, and the scan goes on to the next region.
TEST_F(ValueFindTest, APieceThatCannotBeReadIsPassedOver) {
  fake.map(0x20000, 1);
  fake.fileMappings.push_back({0x20000, 2});
  fake.put(0x20000100, le32(77));
  fake.map(0x30000, 1);
  fake.put(0x30000010, le32(77));
  EXPECT_EQ(scan(u32(77)), (Addresses{0x30000010}));
}

TEST_F(ValueFindTest, NoMapNoScan) {
  fake.knowsMap = false;
  fake.map(0x10000, 1);
  CandidateSet found;
  EXPECT_EQ(firstScan(fake, 7, u32(0), found), ScanOutcome::kNoMap);
}

// Four candidates showed 10. Now: A 10, B 15, C 5, and D's page is gone.
TEST_F(ValueFindTest, NextScansKeepWhatMeetsTheCondition) {
  constexpr std::uint32_t A = 0x10000000, B = 0x10000008, C = 0x10000FFC, D = 0x10001000;
  fake.map(0x10000, 2);
  for (std::uint32_t a : {A, B, C, D}) fake.put(a, le32(10));
  CandidateSet before;
  ASSERT_EQ(firstScan(fake, 7, u32(10), before), ScanOutcome::kDone);
  ASSERT_EQ(before.addresses(), (Addresses{A, B, C, D}));
  fake.put(B, le32(15));
  fake.put(C, le32(5));
  fake.pages[0x10001].readable = false;
  const std::pair<std::vector<std::string_view>, Addresses> cases[] = {
      {{"=", "15"}, {B}},     {{"changed"}, {B, C}}, {{"unchanged"}, {A}}, {{"increased"}, {B}},
      {{"decreased"}, {C}},   {{"+", "5"}, {B}},     {{"-", "5"}, {C}},    {{"-", "6"}, {}},
  };
  for (const auto& [words, kept] : cases) {
    std::optional<NextScan> condition = parseCondition(words, ValueType::kU32);
    ASSERT_TRUE(condition) << words[0];
    EXPECT_EQ(nextScan(fake, 7, before, *condition).addresses(), kept) << words[0];
  }
}

// After "changed" each candidate has a value of its own: A 10 -> 11,
// B 15 -> 15, C 5 -> 6.
TEST_F(ValueFindTest, NextScansCompareEachCandidateWithItsOwnValueBefore) {
  constexpr std::uint32_t A = 0x10000000, B = 0x10000008, C = 0x10000010;
  fake.map(0x10000, 1);
  CandidateSet before(ValueType::kU32, 4);
  before.add(A, le32(10));
  before.add(B, le32(15));
  before.add(C, le32(5));
  fake.put(A, le32(11));
  fake.put(B, le32(15));
  fake.put(C, le32(6));
  const std::pair<std::vector<std::string_view>, Addresses> cases[] = {
      {{"changed"}, {A, C}}, {{"unchanged"}, {B}}, {{"=", "15"}, {B}}, {{"+", "1"}, {A, C}}, {{"decreased"}, {}},
  };
  for (const auto& [words, kept] : cases) {
    std::optional<NextScan> condition = parseCondition(words, ValueType::kU32);
    ASSERT_TRUE(condition) << words[0];
    EXPECT_EQ(nextScan(fake, 7, before, *condition).addresses(), kept) << words[0];
  }
}

// With reads from several threads the scans share out the memory and the
// candidates, and find what one thread finds: values in every slice, one
// across two slices, and next scans over several parts.
TEST_F(ValueFindTest, ManyThreadsFindWhatOneFinds) {
  const std::uint32_t base = 0x10000000;
  const std::uint32_t pages = static_cast<std::uint32_t>(3 * kScanSliceSize / 4096 + 3);
  fake.map(base / 4096, pages);
  const std::uint32_t across = base + static_cast<std::uint32_t>(kScanSliceSize) - 2;
  const Addresses sevens = {base + 0x40, across, base + static_cast<std::uint32_t>(2 * kScanSliceSize) + 0x100,
                            base + pages * 4096 - 4};
  for (std::uint32_t a : sevens) fake.put(a, le32(7));
  FirstScan every = u32(7);
  every.everyAddress = true;
  for (bool concurrent : {false, true}) {
    fake.concurrentReads = concurrent;
    EXPECT_EQ(scan(every), sevens) << concurrent;
  }

  // Zeros every 48 bytes, over three and a half parts; then four change.
  for (std::uint32_t a : sevens) fake.put(a, le32(0));
  CandidateSet zeros(ValueType::kU32, 4);
  for (std::uint32_t i = 0; i < 7 * kNextScanPart / 2; ++i) zeros.add(base + 0x1000 + 48 * i, le32(0));
  const Addresses changed = {zeros.address(0), zeros.address(kNextScanPart), zeros.address(kNextScanPart + 1),
                             zeros.address(zeros.size() - 1)};
  for (std::uint32_t a : changed) fake.put(a, le32(1));
  for (bool concurrent : {false, true}) {
    fake.concurrentReads = concurrent;
    EXPECT_EQ(nextScan(fake, 7, zeros, *parseCondition({"changed"}, ValueType::kU32)).addresses(), changed)
        << concurrent;
    EXPECT_EQ(nextScan(fake, 7, zeros, *parseCondition({"unchanged"}, ValueType::kU32)).size(),
              zeros.size() - changed.size())
        << concurrent;
  }
}

// A u8 of 0 at every address of 64 MiB and one page more: one more page of
// candidates than a search holds, however the threads share them.
TEST_F(ValueFindTest, TooManyCandidatesStopTheScan) {
  fake.map(0x10000, static_cast<std::uint32_t>(kCandidateCap / 4096 + 1));
  fake.concurrentReads = true;
  CandidateSet found;
  EXPECT_EQ(firstScan(fake, 7, {ValueType::kU8, std::string(1, '\0'), false, true}, found), ScanOutcome::kTooMany);
  EXPECT_TRUE(found.empty());
}

TEST_F(ValueFindTest, ConditionsAreCheckedAgainstTheKind) {
  const std::pair<std::vector<std::string_view>, ValueType> refused[] = {
      {{"increased"}, ValueType::kText}, {{"+", "1"}, ValueType::kBytes}, {{"=", "x"}, ValueType::kU32},
      {{"+"}, ValueType::kU32},          {{"changed", "1"}, ValueType::kU32}, {{"bigger"}, ValueType::kU32},
  };
  for (const auto& [words, kind] : refused) EXPECT_FALSE(parseCondition(words, kind)) << words[0];
  EXPECT_TRUE(parseCondition({"changed"}, ValueType::kText));
}

TEST_F(ValueFindTest, TheSearchKnowsWhetherItsGameStillRuns) {
  fake.addProcess(40, "C:\\GAMES\\GAME.EXE", 1000);
  SavedSearch search;
  search.exeName = "GAME.EXE";
  search.process = fake.processes[0];
  EXPECT_EQ(gameStateOf(fake, search), GameState::kSameRun);
  fake.processes[0].startTime = 2000;  // the id passed to a game started again
  EXPECT_EQ(gameStateOf(fake, search), GameState::kRestarted);
  fake.processes.clear();
  EXPECT_EQ(gameStateOf(fake, search), GameState::kEnded);
}

}  // namespace
}  // namespace kirimine
