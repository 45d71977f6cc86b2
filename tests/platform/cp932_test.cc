/*
 * Tests the two conversions between CP932 bytes and UTF-8 against case tables shared in
 * cp932_cases. The tables cover texts that convert both ways, invalid bytes that become U+FFFD,
 * characters that map one way only to a look-alike CP932 character, and characters with no CP932
 * form, which give '?' and clear ok. Full-map tests compare every lead-byte row and every
 * high-byte row of characters against stored rows. The other tests cover the ok flag, long input,
 * and every two-byte prefix.
 */
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_cases.h"

namespace kirimine {
namespace {

using cp932_cases::OneWay;
using cp932_cases::RoundTrip;

class Cp932RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Cp932RoundTrip, ConvertsBothWays) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(cp932ToUtf8(c.sjis), c.utf8);
  bool ok = false;
  EXPECT_EQ(utf8ToCp932(c.utf8, &ok), c.sjis);
  EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(Texts, Cp932RoundTrip, ::testing::ValuesIn(cp932_cases::kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& trip) { return trip.param.name; });

std::string caseName(const ::testing::TestParamInfo<OneWay>& info) { return info.param.name; }

class Cp932InvalidInput : public ::testing::TestWithParam<OneWay> {};

TEST_P(Cp932InvalidInput, BecomesReplacementCharacter) {
  EXPECT_EQ(cp932ToUtf8(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Cp932InvalidInput, ::testing::ValuesIn(cp932_cases::kToUtf8), caseName);

class Cp932LookAlike : public ::testing::TestWithParam<OneWay> {};

TEST_P(Cp932LookAlike, GivesTheBytesOfTheCp932Character) {
  bool ok = false;
  EXPECT_EQ(utf8ToCp932(GetParam().input, &ok), GetParam().expected);
  EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(Characters, Cp932LookAlike, ::testing::ValuesIn(cp932_cases::kToCp932), caseName);

class Cp932Unconvertible : public ::testing::TestWithParam<OneWay> {};

TEST_P(Cp932Unconvertible, BecomesQuestionMarkAndGoesOn) {
  bool ok = true;
  EXPECT_EQ(utf8ToCp932(GetParam().input, &ok), GetParam().expected);
  EXPECT_FALSE(ok);
}

INSTANTIATE_TEST_SUITE_P(Texts, Cp932Unconvertible, ::testing::ValuesIn(cp932_cases::kUnconvertible), caseName);

// The whole map in both directions, so that Windows converts every byte
// sequence and every character as Linux does.
TEST(Cp932, EveryByteRowConvertsAsOnLinux) {
  // Lead bytes 0x80 to 0xFF give 128 rows; bytes below 0x80 stand alone.
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(cp932_cases::toUtf8Row(0x80 + i), cp932_cases::kToUtf8Rows[i]) << "first byte " << 0x80 + i;
  }
}

TEST(Cp932, EveryCharacterRowConvertsAsOnLinux) {
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(cp932_cases::toCp932Row(i), cp932_cases::kToCp932Rows[i]) << "high byte " << i;
  }
}

TEST(Cp932, OkIsResetOnEachCall) {
  bool ok = true;
  utf8ToCp932("\xF0\x9F\x98\x80", &ok);
  ASSERT_FALSE(ok);
  // After a failing call, the next call that succeeds must set ok to true again.
  EXPECT_EQ(utf8ToCp932("\xE3\x82\xBD", &ok), "\x83\x5C");
  EXPECT_TRUE(ok);
}

TEST(Cp932, OkMayBeOmitted) { EXPECT_EQ(utf8ToCp932("\xF0\x9F\x98\x80"), "?"); }

TEST(Cp932, LongTextConvertsWhole) {
  Bytes sjis;
  std::string utf8;
  // 5000 two-byte characters make 10000 bytes one way and 15000 the other, to check that nothing
  // is cut short.
  for (int i = 0; i < 5000; ++i) {
    sjis += "\x87\x40";
    utf8 += "\xE2\x91\xA0";
  }
  EXPECT_EQ(cp932ToUtf8(sjis), utf8);
  EXPECT_EQ(utf8ToCp932(utf8), sjis);
}

int countCodePoints(const std::string& utf8) {
  int count = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one per
  // character.
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(Cp932, EveryByteTripleGivesTwoOrThreeCharacters) {
  // Three bytes hold at least one single-byte unit and at most three; each
  // unit yields exactly one character, valid or U+FFFD.
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      // The final 0x81 is a lead byte with nothing after it, so it must still yield exactly one
      // unit of its own.
      Bytes input{static_cast<char>(a), static_cast<char>(b), '\x81'};
      int count = countCodePoints(cp932ToUtf8(input));
      ASSERT_GE(count, 2) << a << " " << b;
      ASSERT_LE(count, 3) << a << " " << b;
      // Feeds the same raw bytes in as UTF-8: the conversion to CP932 must never lengthen them,
      // whether they are valid or not.
      Bytes back = utf8ToCp932(input);
      ASSERT_LE(back.size(), input.size());
    }
  }
}

}  // namespace
}  // namespace kirimine
