// The value search through kirimine-cli against the running demo game, as a
// menu author finds a value: scan for it, let the game change it, scan
// again, list the one address left, watch it, set it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/demo_game/launcher.h"
#include "platform/cp932.h"
#include "support/cli_runner.h"
#include "support/example_folder.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// Troops of the first person: 12000 at 0x10001024 of the person table.
constexpr char kFirstTroops[] = "0x10001024";

class FindJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!mayReadChildrenOfOthers()) GTEST_SKIP() << "ptrace_scope lets only parents read a process's memory";
    folder.write("records.txt", demo::kDemoRecords);
    game = std::make_unique<demo::DemoGame>(name, (folder.path() / "records.txt").string());
    ASSERT_TRUE(game->ready());
  }
  CliResult cli(const std::string& args) { return runCli("--dir \"" + folder.path().string() + "\" " + args, true); }
  // The game changes a value itself, as it does while it is played; the
  // first person's line after it.
  std::string gameSets(const std::string& address, unsigned value) {
    const std::string records = game->recordsAfter("set " + address.substr(2) + " " + std::to_string(value) + "\n");
    return records.substr(0, records.find('\n'));
  }
  std::string searchFile() const { return folder.path().string() + "/find/search.cand"; }

  ScratchFolder folder;
  std::string name = demo::uniqueGameName("KFJ");
  std::unique_ptr<demo::DemoGame> game;
};

TEST_F(FindJourney, AScanTheGameChangeAndANextScanLeaveTheOneAddress) {
  CliResult first = cli("find " + name + " 12000");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out, "candidates: 0\n");
  EXPECT_TRUE(folder.exists("find/search.cand"));
  ASSERT_EQ(gameSets(kFirstTroops, 13000), "person 0 織田信長 age=48 ability=95 house=1 troops=13000");
  EXPECT_EQ(cli("find next changed").out, "candidates: 1\n");
  EXPECT_EQ(cli("find list").out, "0x10001024  0x10001000-0x10009000  13000\ncandidates: 1\n");
  // Narrowed again by the value itself.
  EXPECT_EQ(cli("find next = 13000").out, "candidates: 1\n");
  EXPECT_EQ(cli("find next increased").out, "candidates: 0\n");
}

TEST_F(FindJourney, AValueTheGameSetsIsFoundByItsNewValueAlone) {
  ASSERT_EQ(cli("find " + name + " 12000").status, 0);
  gameSets(kFirstTroops, 54321);
  EXPECT_EQ(cli("find next = 54321").out, "candidates: 1\n");
  EXPECT_EQ(cli("find list").out, "0x10001024  0x10001000-0x10009000  54321\ncandidates: 1\n");
}

// The version text lies in a read-only page: not offered unless asked for.
TEST_F(FindJourney, ReadOnlyPagesAreSearchedOnlyWithAll) {
  EXPECT_EQ(cli("find " + name + " --type text \"kirimine demo game\"").out, "candidates: 0\n");
  EXPECT_EQ(cli("find " + name + " --type text \"kirimine demo game\" --all").out, "candidates: 1\n");
  EXPECT_EQ(cli("find list").out, "0x1001F000  0x1001F000-0x10020000  kirimine demo game\ncandidates: 1\n");
}

// A game started again has other addresses for the same values (its process
// is another); a game that has ended has none.
TEST_F(FindJourney, TheSearchOfAGameThatEndedOrStartedAgainIsRefused) {
  ASSERT_EQ(cli("find " + name + " 12000").status, 0);
  game->stop();
  game = std::make_unique<demo::DemoGame>(name, (folder.path() / "records.txt").string());
  ASSERT_TRUE(game->ready());
  CliResult restarted = cli("find next changed");
  EXPECT_EQ(restarted.status, 1);
  EXPECT_EQ(restarted.out, "kirimine-cli: ゲームが起動し直されたため、前に探した値は使えません。find で探し直してください\n");
  game->stop();
  CliResult ended = cli("find list");
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.out, "kirimine-cli: 探したときのゲームはもう終わっています。ゲームを起動して find で探し直してください\n");
}

TEST_F(FindJourney, ADamagedOrForeignSearchFileIsRefused) {
  ASSERT_EQ(cli("find " + name + " 12000").status, 0);
  const std::string good = folder.read("find/search.cand");
  const std::string refused =
      "kirimine-cli: 探した値のファイルが壊れているか、ほかのプログラムのファイルです。find で探し直してください: "
      "find\\search.cand\n";
  for (const std::string& bad : {good.substr(0, good.size() / 2), "KRMNPERS" + good.substr(8), std::string("x")}) {
    folder.write("find/search.cand", bad);
    CliResult r = cli("find next changed");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, refused);
  }
  folder.write("find/search.cand", good);
  EXPECT_EQ(cli("find next unchanged").status, 0);
}

TEST_F(FindJourney, WatchShowsNamedValuesAndSetsThemThroughTheGuardedWrite) {
  EXPECT_EQ(cli("watch " + name + " 0x10001024:u32 troops 0x10001020:u8 --once").out,
            "0x10001024:u32  troops  12000\n0x10001020:u8  -  48\n");
  EXPECT_EQ(cli("watch " + name + " --once").out, "0x10001024:u32  troops  12000\n");
  EXPECT_EQ(cli("watch " + name + " --set 0x10001024:u32=15000").out, "0x10001024:u32  -  15000\n");
  EXPECT_NE(game->records().find("troops=15000"), std::string::npos);
  CliResult readOnly = cli("watch " + name + " --set 0x1001F000:u8=1");
  EXPECT_EQ(readOnly.status, 1);
  EXPECT_EQ(readOnly.out,
            "kirimine-cli: 書き込めませんでした（読み取り専用のページか、使われていないアドレスです）: 0x1001F000:u8\n");
}

TEST_F(FindJourney, TheSnippetNamesTheGameSearched) {
  ASSERT_EQ(cli("find " + name + " 12000").status, 0);
  const std::string out = cli("find snippet 0x10001024:u32").out;
  EXPECT_EQ(out.substr(0, out.find("strgc")),
            "rem 0x10001024:u32の値を入力欄の数に書き換える\n"
            "rem 先にmemフォルダーへ空のファイルを置く：v10001024.bin\n"
            "rem digits.binも置く（0のバイトが72個）\n"
            "rem 種類2の項目（入力欄を渡す繰り返し）に置く：一回で終わる\n"
            "btxloop loopend\n"
            "prc " + name + "\n"
            "mfile .\\mem\\v10001024.bin\n"
            "minf 0x10001024 4\n"
            "mtf\n");
}

// The snippet packed into an item of the example's memory menu, as a menu
// author pastes it: the number typed into the input box reaches the game, a
// full-width one is refused.
TEST_F(FindJourney, TheSnippetInALoopItemWritesTheTypedNumber) {
  copyExampleInto(folder);
  ASSERT_EQ(cli("find " + name + " 12000").status, 0);
  folder.write("def/avt5mytroops.def", cli("find snippet 0x10001024:u32").out);
  folder.write("mem/v10001024.bin", "");
  ASSERT_EQ(cli("pack def/avt5mytroops.def").status, 0);
  folder.write("mntxt/mnninf.txt",
               folder.read("mntxt/mnninf.txt") + utf8ToCp932("兵数を入力欄の数にする 2 5 2 0 mytroops\n"));
  EXPECT_EQ(cli("menu select:4 execute input:15000 select:5 execute input:１６ select:5 execute").out,
            "label: \nmessage: 書き込みました\nlabel: \n"
            "message: 数字は半角で入れてください（１２３４ではなく1234）\nlabel: \n");
  const std::string records = game->records();
  EXPECT_EQ(records.substr(0, records.find('\n')), "person 0 織田信長 age=48 ability=95 house=1 troops=15000");
}

}  // namespace
}  // namespace kirimine::testing
