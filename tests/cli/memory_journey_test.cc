// End-to-end journeys of the example folder through kirimine-cli, as a user
// runs them on a copy of the built folder: the demo game's memory is probed,
// its records are found and copied into files, a copy is changed from the
// input box and written back; a picked file is kept in the folder control
// file and used again by a later session.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_game/launcher.h"
#include "support/cli_runner.h"
#include "support/example_folder.h"

namespace kirimine::testing {
namespace {

// The demo game's person table: 8 pages, records of 32 bytes after a 16-byte
// header, troops at byte 20 of a record.
constexpr std::uint32_t kPersonTable = 0x10001000;
constexpr std::uint32_t kCastleTable = 0x1000D000;
constexpr std::size_t kTableLength = 0x8000;
constexpr std::size_t kFirstTroops = 16 + 20;

constexpr char kEnterMemoryMenu[] = "select:4 execute ";
constexpr char kEnterPathsMenu[] = "select:6 execute ";

std::string le32(std::uint32_t v) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return bytes;
}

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

// Each test runs its own game under a name of its own, so that tests running
// side by side never reach each other's game.
class MemoryJourney : public ExampleFolder {
 protected:
  void SetUp() override {
    if (!mayReadChildrenOfOthers()) GTEST_SKIP() << "ptrace_scope lets only parents read a process's memory";
    ExampleFolder::SetUp();
    for (const char* program : {"memprobe", "memfind", "memback"}) ASSERT_TRUE(nameTheGameIn(folder, program, name));
    game = std::make_unique<demo::DemoGame>(name, (folder.path() / "demo" / "records.txt").string());
    ASSERT_TRUE(game->ready());
    before = memory(kPersonTable, kTableLength);
    ASSERT_EQ(before.substr(0, 12), "KRMNPERS" + le32(4));
  }
  // The game's memory, read past the tool.
  std::string memory(std::uint32_t address, std::size_t n) {
    std::string bytes(n, '\0');
    int handle = processes.openMemory(static_cast<std::uint32_t>(game->pid()));
    bool read = handle >= 0 && processes.readMemory(handle, address, bytes.data(), n);
    if (handle >= 0) processes.closeMemory(handle);
    return read ? bytes : "unreadable";
  }
  std::string firstPersonLine() {
    std::string records = game->records();
    return records.substr(0, records.find('\n'));
  }

  std::string name = demo::uniqueGameName("KMJ");
  std::unique_ptr<demo::DemoGame> game;
  LinuxProcessService processes;
  std::string before;
};

TEST_F(MemoryJourney, ProbeListsEveryReadableAreaAndCopiesNothing) {
  EXPECT_EQ(menu(std::string(kEnterMemoryMenu) + "select:3 execute"),
            "label: \nmessage: 読める領域をlsout.txtに書きました\nlabel: \n");
  EXPECT_EQ(folder.read("lsout.txt"),
            "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"
            "start 0x1000A000  --  0x1000B000 end  ... len = 0x00001000\n"
            "start 0x1000C000  --  0x10015000 end  ... len = 0x00009000\n"
            "start 0x10016000  --  0x1001E000 end  ... len = 0x00008000\n"
            "start 0x1001F000  --  0x10020000 end  ... len = 0x00001000\n");
  EXPECT_FALSE(folder.exists("mem/rg0.bin"));
}

TEST_F(MemoryJourney, TroopsTypedIntoTheInputBoxReachTheGameThroughItsCopy) {
  std::string out = menu(std::string(kEnterMemoryMenu) + "select:0 execute input:23456 select:4 execute select:2 execute");
  EXPECT_EQ(out,
            "label: \n"
            "message: 記録の領域をmemの中へ写しました（一覧はlsout.txt）\n"
            "label: \n"
            "message: 写しの兵数を書き換えました。「写しを書き戻す」で反映します。書き換えた記録：1\n"
            "label: 織田信長\n"
            "message: 写しをデモゲームへ書き戻しました\n"
            "label: 織田信長\n");
  EXPECT_EQ(folder.read("lsout.txt"),
            "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"
            "start 0x1000D000  --  0x10015000 end  ... len = 0x00008000\n");
  std::string expected = before;
  expected.replace(kFirstTroops, 4, le32(23456));
  EXPECT_EQ(folder.read("mem/rg0.bin"), expected);
  EXPECT_EQ(memory(kPersonTable, kTableLength), expected);
  std::string castles = folder.read("mem/rg2.bin");
  EXPECT_EQ(castles.substr(0, 8), "KRMNCAST");
  EXPECT_EQ(memory(kCastleTable, kTableLength), castles);
  // The digits, one per 8-byte block, that the program turned into a number.
  std::string digits;
  for (char c : std::string("23456\0\0\0\0", 9)) digits += c + std::string(7, '\0');
  EXPECT_EQ(folder.read("mem/digits.bin"), digits);
  EXPECT_EQ(firstPersonLine(), "person 0 織田信長 age=48 ability=95 house=1 troops=23456");
}

TEST_F(MemoryJourney, InputThatIsNoTroopsValueChangesNothing) {
  struct Case {
    const char* input;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", "入力欄に兵数を数字で入れてください"},
      {"12a", "兵数は数字だけで入れてください"},
      {"１２", "兵数は数字だけで入れてください"},
      {"1234567890", "兵数は九桁までです"},
  };
  // Before the records are copied the change has no copy to work on.
  std::string actions = std::string(kEnterMemoryMenu) + "input:5 select:4 execute select:0 execute";
  std::string expected =
      "label: \n"
      "message: ** file not found **\n"
      "message: *** file not found error *** line= 61 No. 1 -> .\\mem\\rg0.bin in .\\def\\avt5memvalue.def\n"
      "message: loop step error\n"
      "label: \n"
      "message: 記録の領域をmemの中へ写しました（一覧はlsout.txt）\n"
      "label: \n";
  for (const Case& c : cases) {
    actions += std::string(" input:") + c.input + " select:4 execute";
    expected += std::string("message: ") + c.message + "\nlabel: \n";
  }
  actions += " select:2 execute";
  expected += "message: 写しをデモゲームへ書き戻しました\nlabel: \n";
  EXPECT_EQ(menu(actions), expected);
  EXPECT_EQ(folder.read("mem/rg0.bin"), before);
  EXPECT_EQ(memory(kPersonTable, kTableLength), before);
}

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

}  // namespace
}  // namespace kirimine::testing
