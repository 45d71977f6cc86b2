// End-to-end journeys of the example folder's memory menu through
// kirimine-cli, as a user runs them on a copy of the built folder: the demo
// game's memory is probed, its records are found and copied into files, a
// copy is changed from the input box and written back. They run against each
// game a user may have: the native one, and on Linux the Windows game under
// Wine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/example_folder.h"
#include "support/journey_game.h"

namespace kirimine::testing {
namespace {

// The demo game's person table: 8 pages, records of 32 bytes after a 16-byte
// header, troops at byte 20 of a record.
constexpr std::uint32_t kPersonTable = 0x10001000;
constexpr std::uint32_t kCastleTable = 0x1000D000;
constexpr std::size_t kTableLength = 0x8000;
constexpr std::size_t kFirstTroops = 16 + 20;

constexpr char kEnterMemoryMenu[] = "select:4 execute ";

std::string le32(std::uint32_t v) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return bytes;
}

// Each test runs its own game under a name of its own, so that tests running
// side by side never reach each other's game.
class MemoryJourney : public ::testing::TestWithParam<GameKind> {
 protected:
  void SetUp() override {
    const std::string why = whyNoJourneyGame(GetParam());
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_FALSE(exampleFolder().empty()) << "KIRIMINE_EXAMPLE_DIR names no example folder";
    copyExampleInto(folder);
    for (const char* program : {"memprobe", "memfind", "memback"}) ASSERT_TRUE(nameTheGameIn(folder, program, name));
    game = startJourneyGame(GetParam(), name, folder.path(), folder.path() / "demo" / "records.txt");
    ASSERT_TRUE(game->ready());
    before = game->memory(kPersonTable, kTableLength);
    ASSERT_EQ(before.substr(0, 12), "KRMNPERS" + le32(4));
  }
  std::string menu(const std::string& actions) const {
    return cliOutput("--dir \"" + folder.path().string() + "\" menu " + actions);
  }
  std::string firstPersonLine() {
    std::string records = game->records();
    return records.substr(0, records.find('\n'));
  }

  ScratchFolder folder;
  std::string name = uniqueJourneyGameName();
  std::unique_ptr<JourneyGame> game;
  std::string before;
};

TEST_P(MemoryJourney, ProbeListsEveryReadableAreaAndCopiesNothing) {
  EXPECT_EQ(menu(std::string(kEnterMemoryMenu) + "select:3 execute"),
            "label: \nmessage: 読める領域をlsout.txtに書きました\nlabel: \n");
  EXPECT_EQ(folder.readText("lsout.txt"),
            "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"
            "start 0x1000A000  --  0x1000B000 end  ... len = 0x00001000\n"
            "start 0x1000C000  --  0x10015000 end  ... len = 0x00009000\n"
            "start 0x10016000  --  0x1001E000 end  ... len = 0x00008000\n"
            "start 0x1001F000  --  0x10020000 end  ... len = 0x00001000\n");
  EXPECT_FALSE(folder.exists("mem/rg0.bin"));
}

TEST_P(MemoryJourney, TroopsTypedIntoTheInputBoxReachTheGameThroughItsCopy) {
  std::string out = menu(std::string(kEnterMemoryMenu) + "select:0 execute input:23456 select:4 execute select:2 execute");
  EXPECT_EQ(out,
            "label: \n"
            "message: 記録の領域をmemの中へ写しました（一覧はlsout.txt）\n"
            "label: \n"
            "message: 写しの兵数を書き換えました。「写しを書き戻す」で反映します。書き換えた記録：1\n"
            "label: 織田信長\n"
            "message: 写しをデモゲームへ書き戻しました\n"
            "label: 織田信長\n");
  EXPECT_EQ(folder.readText("lsout.txt"),
            "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"
            "start 0x1000D000  --  0x10015000 end  ... len = 0x00008000\n");
  std::string expected = before;
  expected.replace(kFirstTroops, 4, le32(23456));
  EXPECT_EQ(folder.read("mem/rg0.bin"), expected);
  EXPECT_EQ(game->memory(kPersonTable, kTableLength), expected);
  std::string castles = folder.read("mem/rg2.bin");
  EXPECT_EQ(castles.substr(0, 8), "KRMNCAST");
  EXPECT_EQ(game->memory(kCastleTable, kTableLength), castles);
  // The digits, one per 8-byte block, that the program turned into a number.
  std::string digits;
  for (char c : std::string("23456\0\0\0\0", 9)) digits += c + std::string(7, '\0');
  EXPECT_EQ(folder.read("mem/digits.bin"), digits);
  EXPECT_EQ(firstPersonLine(), "person 0 織田信長 age=48 ability=95 house=1 troops=23456");
}

TEST_P(MemoryJourney, InputThatIsNoTroopsValueChangesNothing) {
  struct Case {
    const char* input;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", "入力欄に兵数を数字で入れてください"},
      {"12a", "兵数は数字だけで入れてください"},
      {"１２", "兵数は半角の数字で入れてください（全角の１２は読めません）"},
      {"1234567890", "兵数は九桁までです"},
  };
  // Before the records are copied the change has no copy to work on.
  std::string actions = std::string(kEnterMemoryMenu) + "input:5 select:4 execute select:0 execute";
  std::string expected =
      "label: \n"
      "message: ** file not found **\n"
      "message: *** file not found error *** line= 65 No. 1 -> .\\mem\\rg0.bin in .\\def\\avt5memvalue.def\n"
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
  EXPECT_EQ(game->memory(kPersonTable, kTableLength), before);
}

INSTANTIATE_TEST_SUITE_P(Games, MemoryJourney, ::testing::ValuesIn(journeyGameKinds()),
                         [](const ::testing::TestParamInfo<GameKind>& game) { return kindName(game.param); });

}  // namespace
}  // namespace kirimine::testing
