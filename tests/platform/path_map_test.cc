/*
 * Tests how program paths, given as Shift-JIS bytes with either slash, become native paths.
 * splitProgramPath is checked on its own for separators, dot parts and double-byte characters.
 * nativePath is checked against a real temporary tree, where each part is matched to an existing
 * entry without regard to ASCII case, and drive letters go through a Wine prefix that the fixture
 * names in WINEPREFIX. keptProgramPath goes the other way, from a native or drive path to a
 * Shift-JIS drive path.
 */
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
  // A 0x5C second byte must stay inside its character instead of splitting the path there.
  const Bytes so = "\x83\x5C";   // ソ: second byte is a backslash
  const Bytes hyou = "\x95\x5C";  // 表
  // Empty and "." parts vanish and runs of mixed slashes count as one, but ".." is kept as a part
  // and "C:" is an ordinary part with absolute false; a lead byte at the very end stays a part of
  // its own.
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
    // mkdtemp writes the created name over the X's in place, so pattern then holds the new
    // folder's path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/def");
    fs::create_directories(root_ + "/\xE6\xAD\xA6\xE5\xB0\x86");  // 武将
    touch("def/avt5x.def");
    touch("A.txt");
    // Both cases of one name exist, so a case-blind lookup of A.TXT finds two entries.
    touch("a.txt");
    touch("\xE6\xAD\xA6\xE5\xB0\x86/x.txt");
    touch("\xEF\xBD\x81.txt");  // full-width small a
    // A Wine prefix of the test's own, whatever the machine has.
    const char* prefix = getenv("WINEPREFIX");
    if (prefix != nullptr) savedPrefix_ = prefix;
    hadPrefix_ = prefix != nullptr;
    // The prefix folder is not created here, so only tests that build dosdevices themselves see
    // any drives in it.
    setenv("WINEPREFIX", (root_ + "/prefix").c_str(), 1);
  }
  void TearDown() override {
    if (hadPrefix_) setenv("WINEPREFIX", savedPrefix_.c_str(), 1);
    else unsetenv("WINEPREFIX");
    fs::remove_all(root_);
  }

  // The file gets one byte; the temporary stream closes it at the end of the statement.
  void touch(const std::string& relative) { std::ofstream(root_ + "/" + relative).put('x'); }

  std::string root_;
  std::string savedPrefix_;
  bool hadPrefix_ = false;
};

TEST_F(NativePathTest, RelativePaths) {
  struct Case {
    Bytes program;
    std::string expected;  // relative to the root; "" is the root itself
  };
  // A part with one case-blind match takes that entry's spelling, with two matches it is kept as
  // given, and a missing part is kept as given after the folders before it were matched. The
  // Shift-JIS folder name is converted and matched to its UTF-8 name on disk, while full-width
  // letters are not folded, so Ａ finds no entry.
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
  // A backslashed copy of the root, so the same folder is also named in Windows form, with and
  // without Z:.
  for (char& c : windowsRoot) c = c == '/' ? '\\' : c;
  const std::vector<Bytes> programs = {
      root + "/DEF/AVT5X.DEF",
      windowsRoot + "\\def\\avt5x.def",
      "Z:" + windowsRoot + "\\DEF\\avt5x.def",
      "z:" + windowsRoot + "\\def\\AVT5X.def",
  };
  for (const Bytes& program : programs) {
    SCOPED_TRACE(program);
    // The current folder "/nonexistent" plays no part, since every path here starts at the root.
    EXPECT_EQ(nativePath(program, "/nonexistent"), root_ + "/def/avt5x.def");
  }
  EXPECT_EQ(nativePath("\\", root_), "/");
  EXPECT_EQ(nativePath("Z:", root_), "/");
}

// A drive letter is found where the Wine prefix keeps that drive
// (dosdevices/d: is a link to the drive's folder); Z: is always the root.
TEST_F(NativePathTest, DriveLettersMapThroughTheWinePrefix) {
  fs::create_directories(root_ + "/prefix/dosdevices");
  fs::create_directories(root_ + "/prefix/drive_c/Games");
  // z: points at def, yet "Z:\\" below still gives "/", which shows Z: is not looked up in the
  // prefix.
  fs::create_directory_symlink(root_ + "/prefix/drive_c", root_ + "/prefix/dosdevices/c:");
  fs::create_directory_symlink(root_, root_ + "/prefix/dosdevices/d:");
  fs::create_directory_symlink(root_ + "/def", root_ + "/prefix/dosdevices/z:");
  // Results keep the link's own path, not the folder it points to.
  const std::string c = root_ + "/prefix/dosdevices/c:";
  struct Case {
    Bytes program;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"C:\\Games\\save.dat", c + "/Games/save.dat"},
      {"c:\\games\\SAVE.dat", c + "/Games/SAVE.dat"},
      {"C:", c},
      {"D:\\DEF\\avt5x.def", root_ + "/prefix/dosdevices/d:/def/avt5x.def"},
      {"Z:\\", "/"},
      {"E:\\x", root_ + "/E:/x"},  // the prefix has no drive E: kept as written
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.program);
    EXPECT_EQ(nativePath(k.program, root_), k.expected);
  }
  // Without a prefix named, ~/.wine is the prefix.
  const char* home = getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  // An empty WINEPREFIX counts as none, so HOME/.wine is used; TearDown restores WINEPREFIX, while
  // HOME is restored below.
  setenv("WINEPREFIX", "", 1);
  setenv("HOME", (root_ + "/home").c_str(), 1);
  fs::create_directories(root_ + "/home/.wine/dosdevices");
  fs::create_directory_symlink(root_ + "/def", root_ + "/home/.wine/dosdevices/c:");
  EXPECT_EQ(nativePath("C:\\AVT5X.DEF", "/nonexistent"), root_ + "/home/.wine/dosdevices/c:/avt5x.def");
  if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

TEST(KeptProgramPath, NativePathsGoToTheRootDriveAndDrivePathsStay) {
  struct Case {
    std::string given;
    Bytes kept;
  };
  // Relative paths are resolved against "/game" before going under Z:, e.g. "../other/y.dat"
  // becomes /other/y.dat and then Z:\other\y.dat; a path with a drive letter only has its slashes
  // turned.
  const Case cases[] = {
      {"/a/b.dat", "Z:\\a\\b.dat"},
      {"save/./x.dat", "Z:\\game\\save\\x.dat"},
      {"../other/y.dat", "Z:\\other\\y.dat"},
      {"C:/Games/s.dat", "C:\\Games\\s.dat"},
      {"d:\\x", "d:\\x"},
      {"/\xE6\xAD\xA6\xE5\xB0\x86.dat", "Z:\\\x95\x90\x8F\xAB.dat"},  // 武将
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Bytes kept;
    EXPECT_TRUE(keptProgramPath(c.given, "/game", kept));
    EXPECT_EQ(kept, c.kept);
  }
  Bytes kept;
  EXPECT_FALSE(keptProgramPath("/\xF0\x9F\x98\x80", "/game", kept));  // an emoji has no Shift-JIS form
}

TEST_F(NativePathTest, ParentPartsStepUp) {
  std::string def = root_ + "/def";
  EXPECT_EQ(nativePath("..\\A.txt", def), root_ + "/A.txt");
  EXPECT_EQ(nativePath("..", def), root_);
  // ".." at the root stays at the root.
  EXPECT_EQ(nativePath("\\..\\..", def), "/");
}

TEST_F(NativePathTest, TrailingSlashOfCurrentFolderIsNotDoubled) {
  // A current folder with a trailing slash still yields a single separator before def.
  EXPECT_EQ(nativePath("DEF", root_ + "/"), root_ + "/def");
}

}  // namespace
}  // namespace kirimine
