// kirimine-cli over program sources saved as UTF-8 by an editor.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp932.h"
#include "support/cli_runner.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

class Utf8SourceTest : public ::testing::Test {
 protected:
  std::string file(const char* name) const { return (folder.path() / name).string(); }
  ScratchFolder folder;
};

// The game reads Shift-JIS: a UTF-8 source is stored as the Shift-JIS text,
// without the mark, its line ends as they were.
TEST_F(Utf8SourceTest, PackStoresAUtf8SourceInShiftJis) {
  const std::string text = "sm こんにちは\r\nsm ｶﾅ\n";
  for (const std::string& source : {text, kBom + text}) {
    folder.write("p.def", source);
    CliResult r = runCli("pack " + file("p.def"));
    EXPECT_EQ(r.status, 0) << source;
    EXPECT_EQ(r.out, "") << source;
    EXPECT_EQ(folder.read("p.def"), storedForm(utf8ToCp932(text))) << source;
  }
}

// The limit is the stored program's: a UTF-8 source longer than it packs
// when its Shift-JIS text fits, and one whose Shift-JIS text does not is
// refused as too large.
TEST_F(Utf8SourceTest, PackMeasuresAUtf8SourceByItsShiftJisText) {
  std::string fits = "sm ";
  while (fits.size() < 2600) fits += "あ";  // 3 bytes here, 2 stored
  folder.write("p.def", fits);
  EXPECT_EQ(runCli("pack " + file("p.def")).status, 0);
  EXPECT_EQ(folder.read("p.def"), storedForm(utf8ToCp932(fits)));

  std::string tooLong = "sm ";
  while (tooLong.size() < 2995) tooLong += "あ";
  folder.write("p.def", tooLong);
  CliResult r = runCli("pack " + file("p.def"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(file("p.def")), std::string::npos) << r.out;
  EXPECT_EQ(folder.read("p.def"), tooLong);
}

// Refused sources leave the file as it was and the exit status 1.
TEST_F(Utf8SourceTest, PackRefusesWhatCannotBeStored) {
  struct Case {
    std::string source;
    std::string message;  // after the file's path
  };
  const Case cases[] = {
      {"sm a\r\nsm b한c\n", ":2:5: character U+D55C has no Shift-JIS form, not packed"},
      {kBom + "sm \xE3\x81\x82\n\xFF", ":2:1: not UTF-8 although the file starts with a byte-order mark, not packed"},
      {"", "program has nothing but blanks, not packed: "},
      {kBom + " \r\n\t", "program has nothing but blanks, not packed: "},
  };
  for (const Case& c : cases) {
    folder.write("p.def", c.source);
    CliResult r = runCli("pack " + file("p.def"));
    EXPECT_EQ(r.status, 1) << c.source;
    const bool placed = c.message[0] == ':';
    EXPECT_EQ(r.out, "message: " + (placed ? file("p.def") + c.message : c.message + file("p.def")) + "\n")
        << c.source;
    EXPECT_EQ(folder.read("p.def"), c.source);
  }
}

TEST_F(Utf8SourceTest, UnpackUtf8GivesUtf8TextWithItsLineEnds) {
  const std::string text = "sm こんにちは\r\nsm ｶﾅ\n";
  folder.write("p.def", storedForm(utf8ToCp932(text)));
  CliResult r = runCli("unpack --utf8 " + file("p.def"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(folder.read("p.def"), text);
  EXPECT_EQ(runCli("pack " + file("p.def")).status, 0);
  EXPECT_EQ(runCli("unpack " + file("p.def")).status, 0);
  EXPECT_EQ(folder.read("p.def"), utf8ToCp932(text));
}

}  // namespace
}  // namespace kirimine::testing
