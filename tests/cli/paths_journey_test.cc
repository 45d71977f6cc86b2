// The folder commands of the example folder through kirimine-cli: a picked
// file is kept in the folder control file and used again by a later session.
// The open dialog of kirimine-cli gives a native Linux path in the form a
// game under Wine sees it (Z:), which this checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/cli_runner.h"
#include "support/example_folder.h"

namespace kirimine::testing {
namespace {

constexpr char kEnterPathsMenu[] = "select:6 execute ";

// A native path as kirimine-cli keeps a picked file: on Wine's root drive.
std::string windowsForm(const std::filesystem::path& native) {
  std::string out = "Z:";
  for (char c : native.string()) out += c == '/' ? '\\' : c;
  return out;
}

std::string hexBytes(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char two[4];
    std::snprintf(two, sizeof two, "%02X ", c);
    out += two;
  }
  return out;
}

class ExampleFolder : public ::testing::Test {
 protected:
  void SetUp() override { copyExampleInto(folder); }
  std::string menu(const std::string& actions) const {
    return cliOutput("--dir " + folder.path().string() + " menu " + actions);
  }
  ScratchFolder folder;
};

class PathsJourney : public ExampleFolder {
 protected:
  std::string bodout(const std::string& control, const std::string& path, const std::string& folderPart) const {
    std::string text = "CTRL:" + hexBytes(control.substr(0, 16)) + "\nDEFT:" + path + "\nFOLD:" + folderPart + "\n";
    for (int n = 1; n <= 5; ++n) text += std::to_string(n) + "   :" + path + "\n";
    return text;
  }
};

TEST_F(PathsJourney, PickedFileIsRememberedAndUsedByALaterSession) {
  const std::string records = windowsForm(folder.path() / "demo" / "records.txt");
  const std::string troops = windowsForm(folder.path() / "mem" / "troops.bin");
  const std::string memFolder = windowsForm(folder.path() / "mem") + "\\";
  std::string control(2864, '\0');
  ASSERT_EQ(folder.read("bodctl.dat"), control);

  EXPECT_EQ(menu(std::string(kEnterPathsMenu) +
                 "select:1 execute select:0 pick: execute pick:demo/records.txt execute"),
            "label: \n"
            "message: まだファイルを覚えていません\n"
            "label: \n"
            "dialog: cancelled\n"
            "message: ファイルが選ばれませんでした\n"
            "label: \n"
            "dialog: " + records + "\n"
            "message: 選んだファイルを覚えました（一覧はbodout.txt）\n"
            "label: \n");
  control[1] = control[15] = '\x01';
  control.replace(304, records.size(), records);
  EXPECT_EQ(folder.read("bodctl.dat"), control);
  EXPECT_EQ(folder.read("bodout.txt"), bodout(control, records, ""));

  // A new session: the path comes from the control file.
  EXPECT_EQ(menu(std::string(kEnterPathsMenu) + "select:1 execute select:2 pick:mem/troops.bin execute"),
            "label: \n"
            "message: 覚えたファイルの始めの１６バイトをlsout.txtに書きました\n"
            "label: \n"
            "dialog: " + troops + "\n"
            "message: フォルダを覚えました。次からダイアログはそこで開きます\n"
            "label: \n");
  EXPECT_EQ(folder.read("lsout.txt"),
            "**********: 0  1  2  3  4  5  6  7  8  9  10 11 12 13 14 15 \n"
            "----------++--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+\n"
            "1         : " + hexBytes(folder.read("demo/records.txt").substr(0, 16)) + "\n");
  control[0] = '\x01';
  control.replace(32, memFolder.size(), memFolder);
  EXPECT_EQ(folder.read("bodctl.dat"), control);
  EXPECT_EQ(folder.read("bodout.txt"), bodout(control, records, memFolder));
}

// A remembered file too short for the listing's 16 bytes lists nothing, and
// the item says so instead of claiming it wrote lsout.txt.
TEST_F(PathsJourney, ShortRememberedFileIsListedAsNothing) {
  folder.write("short.bin", "abcd");
  EXPECT_EQ(menu(std::string(kEnterPathsMenu) + "select:0 pick:short.bin execute select:1 execute"),
            "label: \n"
            "dialog: " + windowsForm(folder.path() / "short.bin") + "\n"
            "message: 選んだファイルを覚えました（一覧はbodout.txt）\n"
            "label: \n"
            "message: lsout.txtには何も書きませんでした（ファイルが無いか、１６バイトに足りません）\n"
            "label: \n");
  EXPECT_FALSE(folder.exists("lsout.txt"));
}

}  // namespace
}  // namespace kirimine::testing
