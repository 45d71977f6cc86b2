#include "platform/sjis_bytes.h"

#include <gtest/gtest.h>

namespace kirimine {
namespace {

// Names compare as Windows compares them: letters A to Z without regard to
// case, the second byte of a double-byte character as it is.
TEST(AsciiLowerCaseTest, FoldsLettersButNeverTheSecondByteOfACharacter) {
  struct Case {
    Bytes name, folded;
  };
  const Case cases[] = {
      {"KMDATA1.DAT", "kmdata1.dat"},
      {"\x83\x41.DAT", "\x83\x41.dat"},         // ア: its second byte reads as 'A'
      {"\x90\x4D\x92\x6E", "\x90\x4D\x92\x6E"},  // 信地: 'M' inside a character
      {"\x82\x60" "A\x82\x60", "\x82\x60" "a\x82\x60"},  // Ａ, a letter, Ａ
      {"\x83", "\x83"},                          // a lead byte at the end
  };
  for (const Case& c : cases) EXPECT_EQ(asciiLowerCase(c.name), c.folded) << c.name;
  EXPECT_NE(asciiLowerCase("\x83\x41"), asciiLowerCase("\x83\x61"));  // ア and ヂ stay two names
  EXPECT_NE(asciiLowerCase("\x8B\x41"), asciiLowerCase("\x8B\x61"));  // 帰 and 蟻
}

}  // namespace
}  // namespace kirimine
