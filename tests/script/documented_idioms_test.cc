// The worked idioms of the language pages run as written: the program text is
// taken from the page itself, so a change of the page that breaks an idiom
// fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "procmem/value_snippet.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

// The first ```text block after the heading, in Shift-JIS as a program file
// holds it; empty when the page has no such heading.
std::string programUnderHeading(const std::string& page, const std::string& heading) {
  std::ifstream in(std::string(KIRIMINE_SOURCE_DIR) + "/" + page, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  std::size_t at = s.find("\n" + heading + "\n");
  if (at == std::string::npos) return "";
  std::size_t start = s.find("```text\n", at);
  std::size_t end = start == std::string::npos ? start : s.find("```", start + 8);
  if (end == std::string::npos) return "";
  return utf8ToCp932(s.substr(start + 8, end - start - 8));
}

// The messages of one page's idiom, in UTF-8.
struct IdiomPage {
  std::string page, heading;
  std::string empty, tooLong, fullWidth, notDigits;
};

class DocumentedIdioms : public InterpreterTest, public ::testing::WithParamInterface<IdiomPage> {};

TEST_P(DocumentedIdioms, InputTextBecomesANumberOrAMessage) {
  const IdiomPage& p = GetParam();
  const std::string program = programUnderHeading(p.page, p.heading);
  ASSERT_FALSE(program.empty()) << p.page << ": the idiom's heading or program block is missing";
  struct Case {
    std::string input;  // UTF-8
    std::vector<std::string> messages;
    std::optional<std::uint32_t> number;  // u100 after the run; it is 7 before
  };
  const std::vector<Case> cases = {
      {"1234", {}, 1234},
      {" 42 ", {}, 42},
      {"999999999", {}, 999999999},
      {"0", {}, 0},
      {"", {p.empty}, 7},
      {"1234567890", {p.tooLong}, 7},
      {"12a", {p.notDigits}, std::nullopt},
      {"４２", {p.fullWidth}, std::nullopt},
  };
  for (const Case& c : cases) {
    t.folder.write("mem/digits.bin", std::string(72, '\0'));
    app().unsignedRegisters[100] = 7;
    app().setInputText(utf8ToCp932(c.input));
    EXPECT_EQ(run(program), 0) << p.page << " " << c.input;
    std::vector<std::string> messages;
    for (const Bytes& m : shown()) messages.push_back(cp932ToUtf8(m));
    EXPECT_EQ(messages, c.messages) << p.page << " " << c.input;
    if (c.number) {
      EXPECT_EQ(app().unsignedRegisters[100], *c.number) << p.page << " " << c.input;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagePages, DocumentedIdioms,
    ::testing::Values(IdiomPage{"docs/language.md", "### Turning the input box's text into a number", "Type a number",
                                "Nine digits at most", "Type the digits half-width (1234, not １２３４)",
                                "Digits only please"},
                      IdiomPage{"docs/ja/language.md", "## 入力欄の文字を数にする", "数を入れてください",
                                "九桁までの数を入れてください", "数字は半角で入れてください（１２３４ではなく1234）",
                                "数字だけを入れてください"}),
    [](const ::testing::TestParamInfo<IdiomPage>& page) { return page.index == 0 ? "English" : "Japanese"; });

// A program's statements with their messages left out: the comment lines are
// dropped and a line that shows a message loses its last word.
std::vector<std::string> statementsWithoutMessages(const std::string& program) {
  std::vector<std::string> statements;
  std::istringstream lines(program);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("rem ", 0) == 0) continue;
    if (line.rfind("btxitr ", 0) == 0 || line.rfind("ngfmes ", 0) == 0) line.erase(line.rfind(' '));
    statements.push_back(line);
  }
  return statements;
}

// find snippet prints the idiom as the language page documents it, between
// the read of the found value and the store of the number.
TEST(DocumentedIdiomsInTheSnippet, TheSnippetConvertsTheInputAsThePageDoes) {
  const std::string page = programUnderHeading("docs/language.md", "### Turning the input box's text into a number");
  const std::string snippet = *valueSnippet("G.EXE", *parseWatchedValue("0x10001024:u32"));
  const std::size_t from = snippet.find("strgc 0 00\n");
  const std::size_t to = snippet.find('\n', snippet.rfind("ngfmes ")) + 1;
  ASSERT_NE(from, std::string::npos);
  EXPECT_EQ(statementsWithoutMessages(snippet.substr(from, to - from)), statementsWithoutMessages(page));
}

// The tutorials quote the beginning of what find snippet prints for the demo
// game, as a reader sees it with head.
TEST(DocumentedIdiomsInTheSnippet, TheTutorialsQuoteTheSnippetsBeginning) {
  const std::string snippet = *valueSnippet("kirimine-demo-game", *parseWatchedValue("0x10001024:u32"));
  std::size_t end = 0;
  for (int line = 0; line < 9; ++line) end = snippet.find('\n', end) + 1;
  for (const char* page : {"docs/tutorial.md", "docs/ja/tutorial.md"})
    EXPECT_EQ(programUnderHeading(page, "head -9 /tmp/tut/mytroops.txt"), snippet.substr(0, end)) << page;
}

}  // namespace
}  // namespace kirimine::testing
