// The example folder's memory menu through kirimine-cli against the demo game
// started under its own name, as a user runs them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/demo_game/launcher.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

std::string cliOutput(const std::string& args) {
  std::string out;
  FILE* pipe = popen((std::string(KIRIMINE_CLI) + " " + args + " </dev/null 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// The game runs as a child of this test, not of kirimine-cli: a system that
// lets only parents read a process's memory refuses the menu.
bool mayReadChildrenOfOthers() {
  FILE* f = std::fopen("/proc/sys/kernel/yama/ptrace_scope", "r");
  if (f == nullptr) return true;
  int c = std::fgetc(f);
  std::fclose(f);
  return c == '0' || (c != '3' && geteuid() == 0);
}

TEST(ExampleMenu, FindsTheDemoGameCopiesItsRecordsAndChangesThem) {
  if (!mayReadChildrenOfOthers()) GTEST_SKIP() << "ptrace_scope lets only parents read a process's memory";
  ScratchFolder folder;
  const std::filesystem::path example = std::filesystem::path(KIRIMINE_CLI).parent_path() / "examples" / "game";
  std::filesystem::copy(example, folder.path(), std::filesystem::copy_options::recursive);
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
