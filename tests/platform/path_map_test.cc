#include "platform/path_map.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp932.h"

namespace kirimine {
namespace {

namespace fs = std::filesystem;

struct SplitCase {
  Bytes path;
  bool absolute;
  std::vector<Bytes> parts;
};

TEST(SplitProgramPath, Cases) {
  const Bytes so = "\x83\x5C";   // ソ: second byte is a backslash
  const Bytes hyou = "\x95\x5C";  // 表
  const std::vector<SplitCase> cases = {
      {"", false, {}},
      {".", false, {}},
      {"\\", true, {}},
      {"/", true, {}},
      {"avt5x.def", false, {"avt5x.def"}},
      {".\\def\\avt5x.def", false, {"def", "avt5x.def"}},
      {"./def/avt5x.def", false, {"def", "avt5x.def"}},
      {"\\def\\avt5x.def", true, {"def", "avt5x.def"}},
      {"def\\\\avt5x.def", false, {"def", "avt5x.def"}},
      {"def//\\avt5x.def\\", false, {"def", "avt5x.def"}},
      {"a\\.\\b\\.", false, {"a", "b"}},
      {"..\\a\\..\\b", false, {"..", "a", "..", "b"}},
      {"C:\\x", false, {"C:", "x"}},
      {so + "\\x.txt", false, {so, "x.txt"}},
      {so, false, {so}},
      {"\\" + so + hyou + "\\" + hyou, true, {so + hyou, hyou}},
      {"a" + so + "/b", false, {"a" + so, "b"}},
      {"\xB1\\b", false, {"\xB1", "b"}},           // half-width kana is one byte
      {"\xE0\x5C" "a\\b", false, {"\xE0\x5C" "a", "b"}},  // lead byte 0xE0
      {"\xFC\x5C", false, {"\xFC\x5C"}},                 // lead byte 0xFC
      {"a\\\x83", false, {"a", "\x83"}},                 // truncated at end
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.path);
    PathParts got = splitProgramPath(c.path);
    EXPECT_EQ(got.absolute, c.absolute);
    EXPECT_EQ(got.parts, c.parts);
  }
}

class NativePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/kirimine_path_map_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/def");
    fs::create_directories(root_ + "/\xE6\xAD\xA6\xE5\xB0\x86");  // 武将
    touch("def/avt5x.def");
    touch("A.txt");
    touch("a.txt");
    touch("\xE6\xAD\xA6\xE5\xB0\x86/x.txt");
    touch("\xEF\xBD\x81.txt");  // full-width small a
  }
  void TearDown() override { fs::remove_all(root_); }

  void touch(const std::string& relative) { std::ofstream(root_ + "/" + relative).put('x'); }

  std::string root_;
};

TEST_F(NativePathTest, RelativePaths) {
  struct Case {
    Bytes program;
    std::string expected;  // relative to the root; "" is the root itself
  };
  const std::vector<Case> cases = {
      {"", ""},
      {".", ""},
      {".\\", ""},
      {"def\\avt5x.def", "/def/avt5x.def"},
      {".\\def\\avt5x.def", "/def/avt5x.def"},
      {"DEF\\AVT5X.DEF", "/def/avt5x.def"},
      {"Def/Avt5x.Def", "/def/avt5x.def"},
      {"a.txt", "/a.txt"},
      {"A.txt", "/A.txt"},
      {"A.TXT", "/A.TXT"},  // two entries match: kept as given
      {"missing.bin", "/missing.bin"},
      {"DEF\\missing.BIN", "/def/missing.BIN"},
      {"NoFolder\\AVT5X.DEF", "/NoFolder/AVT5X.DEF"},
      {"\x95\x90\x8F\xAB\\X.TXT", "/\xE6\xAD\xA6\xE5\xB0\x86/x.txt"},
      {"\x82\x60.txt", "/\xEF\xBC\xA1.txt"},  // full-width capital A: no folding
      {"def\\..\\a.txt", "/a.txt"},
      {"C:\\x", "/C:/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(nativePath(c.program, root_), root_ + c.expected);
  }
}

TEST_F(NativePathTest, AbsolutePathsStartAtTheRoot) {
  Bytes root = utf8ToCp932(root_);
  Bytes windowsRoot = root;
  for (char& c : windowsRoot) c = c == '/' ? '\\' : c;
  const std::vector<Bytes> programs = {
      root + "/DEF/AVT5X.DEF",
      windowsRoot + "\\def\\avt5x.def",
      "Z:" + windowsRoot + "\\DEF\\avt5x.def",
      "z:" + windowsRoot + "\\def\\AVT5X.def",
  };
  for (const Bytes& program : programs) {
    SCOPED_TRACE(program);
    EXPECT_EQ(nativePath(program, "/nonexistent"), root_ + "/def/avt5x.def");
  }
  EXPECT_EQ(nativePath("\\", root_), "/");
  EXPECT_EQ(nativePath("Z:", root_), "/");
}

TEST_F(NativePathTest, ParentPartsStepUp) {
  std::string def = root_ + "/def";
  EXPECT_EQ(nativePath("..\\A.txt", def), root_ + "/A.txt");
  EXPECT_EQ(nativePath("..", def), root_);
  EXPECT_EQ(nativePath("\\..\\..", def), "/");
}

TEST_F(NativePathTest, TrailingSlashOfCurrentFolderIsNotDoubled) {
  EXPECT_EQ(nativePath("DEF", root_ + "/"), root_ + "/def");
}

}  // namespace
}  // namespace kirimine
