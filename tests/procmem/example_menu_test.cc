// The example folder's memory menu through kirimine-cli against the demo game
// started under its own name, as a user runs them.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_game/launcher.h"
#include "support/cli_runner.h"
#include "support/example_folder.h"

namespace kirimine::testing {
namespace {

TEST(ExampleMenu, FindsTheDemoGameCopiesItsRecordsAndChangesThem) {
  if (!mayReadChildrenOfOthers()) GTEST_SKIP() << "ptrace_scope lets only parents read a process's memory";
  ScratchFolder folder;
  copyExampleInto(folder);
  demo::DemoGame game("kirimine-demo-game", (folder.path() / "demo" / "records.txt").string());
  ASSERT_TRUE(game.ready());

  std::string out = cliOutput("--dir " + folder.path().string() + " menu select:4 execute select:0 execute select:1 execute");
  EXPECT_NE(out.find("message: 記録の領域をmemの中へ写しました（一覧はlsout.txt）\n"), std::string::npos) << out;
  EXPECT_NE(out.find("message: 兵数を書き込みました。デモゲームでEnterを押すと見えます\n"), std::string::npos) << out;
  EXPECT_EQ(folder.read("lsout.txt"),
            "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"
            "start 0x1000D000  --  0x10015000 end  ... len = 0x00008000\n");
  EXPECT_EQ(folder.read("mem/rg0.bin").substr(0, 8), "KRMNPERS");
  std::string records = game.records();
  EXPECT_EQ(records.substr(0, records.find('\n')), "person 0 織田信長 age=48 ability=95 house=1 troops=50000");
}

}  // namespace
}  // namespace kirimine::testing
