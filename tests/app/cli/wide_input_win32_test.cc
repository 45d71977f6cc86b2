// Lines typed into a Windows console reach the command line as UTF-8 lines.
#include "app/cli/wide_input_win32.h"

#include <gtest/gtest.h>

#include <istream>
#include <string>
#include <vector>

namespace kirimine::testing {
namespace {

// The lines read through the buffer when the console gives `pieces`.
std::vector<std::string> linesFrom(std::vector<std::wstring> pieces) {
  std::size_t next = 0;
  WideInputBuffer buffer([&](std::wstring& piece) {
    if (next == pieces.size()) return false;
    piece = pieces[next++];
    return true;
  });
  std::istream in(&buffer);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WideInputBuffer, GivesUtf8LinesWithoutTheConsolesCarriageReturns) {
  struct Case {
    std::vector<std::wstring> pieces;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{L"select:1\r\n", L"input:\u7E54\u7530\r\n"}, {"select:1", "input:織田"}},
      // A line in several pieces, an empty piece, a character whose halves
      // come in two pieces (U+20B9F).
      {{L"inp", L"", L"ut:\xD842", L"\xDF9F\r\n"}, {"input:𠮟"}},
      // Ctrl+Z at the start of a line ends the input; later text is not read.
      {{L"q1\r\n", L"\x1A\r\n", L"select:2\r\n"}, {"q1"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesFrom(c.pieces), c.lines);
}

}  // namespace
}  // namespace kirimine::testing
