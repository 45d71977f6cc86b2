// The candidate set: small while its values agree, exact when they differ,
// and refused when its stored bytes are not whole.
#include "procmem/candidate_set.h"

#include <gtest/gtest.h>

#include "procmem/saved_search.h"

namespace kirimine {
namespace {

const std::string k7("\x07\x00\x00\x00", 4), k8("\x08\x00\x00\x00", 4);

TEST(CandidateSetTest, AgreeingValuesAreKeptOnceAndDifferingOnesPerCandidate) {
  CandidateSet set(ValueType::kU32, 4);
  ASSERT_TRUE(set.add(0x1000, k7));
  ASSERT_TRUE(set.add(0x1004, k7));
  EXPECT_EQ(set.bytesPerCandidate(), 4u);
  ASSERT_TRUE(set.add(0x2000, k8));
  EXPECT_EQ(set.bytesPerCandidate(), 8u);
  EXPECT_EQ(set.valueBefore(0), k7);
  EXPECT_EQ(set.valueBefore(2), k8);
  EXPECT_TRUE(set.sameAsBefore(1, k7));
  EXPECT_FALSE(set.sameAsBefore(2, k7));
}

TEST(CandidateSetTest, TextIsRememberedByADigestOfFourBytes) {
  CandidateSet set(ValueType::kText, 8);
  set.add(0x1000, "ABCDEFGH");
  set.add(0x2000, "abcdefgh");
  EXPECT_EQ(set.bytesPerCandidate(), 8u);
  EXPECT_TRUE(set.sameAsBefore(1, "abcdefgh"));
  EXPECT_FALSE(set.sameAsBefore(1, "abcdefgX"));
}

// Sets found apart (by threads, each over its own stretch of memory) join in
// address order and remember what each candidate showed.
TEST(CandidateSetTest, SetsFoundApartJoinAsOne) {
  auto setOf = [](ValueType kind, std::size_t width, std::vector<std::pair<std::uint32_t, std::string>> found) {
    CandidateSet set(kind, width);
    for (const auto& [address, value] : found) set.add(address, value);
    return set;
  };
  CandidateSet joined(ValueType::kU32, 4);
  ASSERT_TRUE(joined.append(setOf(ValueType::kU32, 4, {})));
  ASSERT_TRUE(joined.append(setOf(ValueType::kU32, 4, {{0x1000, k7}, {0x1004, k7}})));
  ASSERT_TRUE(joined.append(setOf(ValueType::kU32, 4, {{0x2000, k7}})));
  EXPECT_EQ(joined.bytesPerCandidate(), 4u);  // all still show 7
  ASSERT_TRUE(joined.append(setOf(ValueType::kU32, 4, {{0x3000, k8}, {0x3004, k7}})));
  ASSERT_TRUE(joined.append(setOf(ValueType::kU32, 4, {{0x4000, k8}})));
  EXPECT_EQ(joined.addresses(), (std::vector<std::uint32_t>{0x1000, 0x1004, 0x2000, 0x3000, 0x3004, 0x4000}));
  const std::string before[] = {k7, k7, k7, k8, k7, k8};
  for (std::size_t i = 0; i < joined.size(); ++i) EXPECT_EQ(joined.valueBefore(i), before[i]) << i;

  CandidateSet text = setOf(ValueType::kText, 3, {{0x10, "abc"}});
  ASSERT_TRUE(text.append(setOf(ValueType::kText, 3, {{0x20, "abc"}, {0x30, "xyz"}})));
  EXPECT_TRUE(text.sameAsBefore(0, "abc"));
  EXPECT_TRUE(text.sameAsBefore(1, "abc"));
  EXPECT_TRUE(text.sameAsBefore(2, "xyz"));
  EXPECT_FALSE(text.sameAsBefore(2, "abc"));
}

SavedSearch sampleSearch() {
  SavedSearch s;
  s.exeName = "GAME.EXE";
  s.process = {4242, "C:\\GAMES\\GAME.EXE", 987654321, {}};
  s.readOnlyToo = true;
  s.candidates = CandidateSet(ValueType::kU32, 4);
  s.candidates.add(0x10001024, k7);
  s.candidates.add(0x10002000, k8);
  return s;
}

TEST(CandidateSetTest, ASavedSearchReadsBackWhole) {
  std::optional<SavedSearch> back = decodeSearch(encodeSearch(sampleSearch()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->exeName, "GAME.EXE");
  EXPECT_EQ(back->process.id, 4242u);
  EXPECT_EQ(back->process.startTime, 987654321u);
  EXPECT_EQ(back->process.path, "C:\\GAMES\\GAME.EXE");
  EXPECT_TRUE(back->readOnlyToo);
  EXPECT_FALSE(back->everyAddress);
  EXPECT_EQ(back->candidates.addresses(), (std::vector<std::uint32_t>{0x10001024, 0x10002000}));
  EXPECT_EQ(back->candidates.valueBefore(1), k8);
}

// Every byte changed, the file cut short or grown, or another program's file:
// none is taken for a search.
TEST(CandidateSetTest, ADamagedOrForeignFileIsNoSearch) {
  const std::string good = encodeSearch(sampleSearch());
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x20);
    EXPECT_FALSE(decodeSearch(bad)) << "byte " << i;
  }
  EXPECT_FALSE(decodeSearch(good.substr(0, good.size() - 1)));
  EXPECT_FALSE(decodeSearch(good + "x"));
  EXPECT_FALSE(decodeSearch("KRMNPERS"));
  EXPECT_FALSE(decodeSearch(""));
}

// A file with a sound digest that asks for more than a search can hold (a
// value wider than the longest one looked for, a kept value of another width
// than its candidates') is refused before anything is made that wide.
TEST(CandidateSetTest, AFileAskingForValuesWiderThanASearchHoldsIsNoSearch) {
  for (const auto& [width, value] : {std::pair<std::size_t, Bytes>{kLongestValue + 1, Bytes(kLongestValue + 1, 'a')},
                                     std::pair<std::size_t, Bytes>{0xFFFFFFFF, "abc"},
                                     std::pair<std::size_t, Bytes>{4, "ab"}}) {
    SavedSearch s = sampleSearch();
    s.candidates = CandidateSet(width == 4 ? ValueType::kU32 : ValueType::kText, width);
    s.candidates.add(0x10001024, value);
    EXPECT_FALSE(decodeSearch(encodeSearch(s))) << width;
  }
  EXPECT_FALSE(encodeValue(ValueType::kText, Bytes(kLongestValue + 1, 'a')));
  EXPECT_TRUE(encodeValue(ValueType::kText, Bytes(kLongestValue, 'a')));
}

}  // namespace
}  // namespace kirimine
