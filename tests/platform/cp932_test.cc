#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace kirimine {
namespace {

struct RoundTrip {
  const char* name;
  Bytes sjis;
  std::string utf8;
};

class Cp932RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Cp932RoundTrip, ConvertsBothWays) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(cp932ToUtf8(c.sjis), c.utf8);
  bool ok = false;
  EXPECT_EQ(utf8ToCp932(c.utf8, &ok), c.sjis);
  EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RoundTrip,
    ::testing::Values(
        RoundTrip{"Empty", "", ""},
        RoundTrip{"Ascii", "def\\avt5x.def 0-9", "def\\avt5x.def 0-9"},
        RoundTrip{"HalfWidthKana", "\xB1\xB2\xB3", "\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3"},
        RoundTrip{"Hiragana", "\x82\xA0\x82\xA2", "\xE3\x81\x82\xE3\x81\x84"},
        RoundTrip{"Kanji", "\x95\x90\x8F\xAB", "\xE6\xAD\xA6\xE5\xB0\x86"},  // 武将
        RoundTrip{"FullWidthSpace", "\x81\x40", "\xE3\x80\x80"},
        RoundTrip{"CircledOne", "\x87\x40", "\xE2\x91\xA0"},
        RoundTrip{"KatakanaSo", "\x83\x5C", "\xE3\x82\xBD"},
        RoundTrip{"KanjiHyou", "\x95\x5C", "\xE8\xA1\xA8"},
        RoundTrip{"Mixed", "a\x83\x5C\\b\x87\x40", "a\xE3\x82\xBD\\b\xE2\x91\xA0"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

struct BadInput {
  const char* name;
  Bytes sjis;
  std::string utf8;
};

class Cp932InvalidInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(Cp932InvalidInput, BecomesReplacementCharacter) {
  EXPECT_EQ(cp932ToUtf8(GetParam().sjis), GetParam().utf8);
}

#define FFFD "\xEF\xBF\xBD"
INSTANTIATE_TEST_SUITE_P(
    Inputs, Cp932InvalidInput,
    ::testing::Values(
        BadInput{"TruncatedLeadAtEnd", "ab\x82", "ab" FFFD},
        BadInput{"LoneLeadOnly", "\x95", FFFD},
        BadInput{"UnassignedSingleByte", "a\xFF" "b", "a" FFFD "b"},
        BadInput{"BadSecondByteKeepsIt", "\x81\x20x", FFFD " x"},
        BadInput{"SeveralInARow", "\x80\xA0\xFD", FFFD FFFD FFFD},
        BadInput{"ValidAfterInvalid", "\xFF\x83\x5C", FFFD "\xE3\x82\xBD"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });
#undef FFFD

TEST(Cp932, UnconvertibleCharacterBecomesQuestionMark) {
  bool ok = true;
  EXPECT_EQ(utf8ToCp932("a\xF0\x9F\x98\x80" "b", &ok), "a?b");  // emoji
  EXPECT_FALSE(ok);
}

TEST(Cp932, OkIsResetOnEachCall) {
  bool ok = true;
  utf8ToCp932("\xF0\x9F\x98\x80", &ok);
  ASSERT_FALSE(ok);
  EXPECT_EQ(utf8ToCp932("\xE3\x82\xBD", &ok), "\x83\x5C");
  EXPECT_TRUE(ok);
}

TEST(Cp932, InvalidUtf8BecomesQuestionMarkAndGoesOn) {
  bool ok = true;
  EXPECT_EQ(utf8ToCp932("a\xFF" "b\xE3\x82", &ok), "a?b??");
  EXPECT_FALSE(ok);
}

TEST(Cp932, OkMayBeOmitted) { EXPECT_EQ(utf8ToCp932("\xF0\x9F\x98\x80"), "?"); }

TEST(Cp932, LongTextConvertsWhole) {
  Bytes sjis;
  std::string utf8;
  for (int i = 0; i < 5000; ++i) {
    sjis += "\x87\x40";
    utf8 += "\xE2\x91\xA0";
  }
  EXPECT_EQ(cp932ToUtf8(sjis), utf8);
  EXPECT_EQ(utf8ToCp932(utf8), sjis);
}

int countCodePoints(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(Cp932, EveryByteTripleGivesTwoOrThreeCharacters) {
  // Three bytes hold at least one single-byte unit and at most three; each
  // unit yields exactly one character, valid or U+FFFD.
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      Bytes input{static_cast<char>(a), static_cast<char>(b), '\x81'};
      int count = countCodePoints(cp932ToUtf8(input));
      ASSERT_GE(count, 2) << a << " " << b;
      ASSERT_LE(count, 3) << a << " " << b;
      Bytes back = utf8ToCp932(input);
      ASSERT_LE(back.size(), input.size());
    }
  }
}

}  // namespace
}  // namespace kirimine
