// The one rule by which the windows, kirimine-cli and the tests' view split a
// menu caption file.
#include "app/core/caption_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kirimine {
namespace {

TEST(CaptionLines, EndAtCrLfLfOrALoneCr) {
  using Lines = std::vector<Bytes>;
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\n", {""}},
      // The second byte of a double-byte character is never a line end.
      {"\x83\x5C\r\n\x95\x5C", {"\x83\x5C", "\x95\x5C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(captionLines(c.text), c.lines);
  }
}

}  // namespace
}  // namespace kirimine
