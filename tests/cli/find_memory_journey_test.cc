// The value search through kirimine-cli against each game a user may have:
// the native demo game, and on Linux the Windows game under Wine, whose
// process maps far more than the game's own tables. A troop count is found,
// changed by the game, narrowed to its one address, watched and set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/cli_runner.h"
#include "support/journey_game.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

constexpr char kRecords[] =
    "person 織田信長 48 95 1 12000\n"
    "person 豊臣秀吉 45 90 1 8000\n"
    "castle 清洲城 1 3000 5000\n";

std::string firstLine(const std::string& records) { return records.substr(0, records.find('\n')); }

class FindMemoryJourney : public ::testing::TestWithParam<GameKind> {
 protected:
  void SetUp() override {
    const std::string why = whyNoJourneyGame(GetParam());
    if (!why.empty()) GTEST_SKIP() << why;
    folder.write("demo/records.txt", kRecords);
    game = startJourneyGame(GetParam(), name, folder.path(), folder.path() / "demo" / "records.txt");
    ASSERT_TRUE(game->ready());
  }
  CliResult cli(const std::string& args) { return runCli("--dir \"" + folder.path().string() + "\" " + args, true); }

  ScratchFolder folder;
  std::string name = uniqueJourneyGameName();
  std::unique_ptr<JourneyGame> game;
};

TEST_P(FindMemoryJourney, AFoundTroopCountIsNarrowedWatchedAndSet) {
  CliResult first = cli("find " + name + " 12000");
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_NE(first.out, "candidates: 0\n");
  ASSERT_EQ(firstLine(game->recordsAfter("set 10001024 13000\n")),
            "person 0 織田信長 age=48 ability=95 house=1 troops=13000");
  EXPECT_EQ(cli("find next = 13000").out, "candidates: 1\n");
  EXPECT_EQ(cli("find list").out, "0x10001024  0x10001000-0x10009000  13000\ncandidates: 1\n");
  EXPECT_EQ(cli("watch " + name + " 0x10001024:u32 troops --once").out, "0x10001024:u32  troops  13000\n");
  EXPECT_EQ(cli("watch " + name + " --set 0x10001024:u32=15000").out, "0x10001024:u32  -  15000\n");
  EXPECT_EQ(firstLine(game->records()), "person 0 織田信長 age=48 ability=95 house=1 troops=15000");
}

INSTANTIATE_TEST_SUITE_P(Games, FindMemoryJourney, ::testing::ValuesIn(journeyGameKinds()),
                         [](const ::testing::TestParamInfo<GameKind>& game) { return kindName(game.param); });

}  // namespace
}  // namespace kirimine::testing
