// Telling a text an editor saved as UTF-8 from the Shift-JIS the game reads.
#include "menu/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace kirimine {
namespace {

TEST(TextEncoding, Utf8IsToldFromShiftJis) {
  struct Case {
    std::string text;
    bool utf8;
  };
  const Case cases[] = {
      {"\xE7\xB9\x94\xE7\x94\xB0 0 1", true},    // 織田 in UTF-8
      {"\x90\x44\x93\x63 0 1", false},            // 織田 in Shift-JIS
      {"\x83\x81\x83\x6A\x83\x85\x81\x5B", false},  // メニュー in Shift-JIS
      {"only ascii 0 1", false},                   // nothing to tell by
      {"\xC0\xAF", false},                         // an overlong form
      {"\xED\xA0\x80", false},                     // a surrogate
      {"\xE3\x83", false},                         // cut short
      {"\xF0\x9F\x98\x80", true},                  // four bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(looksLikeUtf8(c.text), c.utf8);
  }
  EXPECT_TRUE(startsWithUtf8Mark("\xEF\xBB\xBF" "0 0 top"));
  EXPECT_FALSE(startsWithUtf8Mark("0 0 \xEF\xBB\xBF"));
}

}  // namespace
}  // namespace kirimine
