// The demo game as a player drives it: a typed "quit" ends it, whether the
// line ends in LF or, as a Windows console gives it, in CR LF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/demo_game/launcher.h"

namespace kirimine::testing {
namespace {

std::string exampleRecords() { return (std::filesystem::path(KIRIMINE_EXAMPLE_DIR) / "demo" / "records.txt").string(); }

TEST(DemoGame, QuitEndsTheGameWithEitherLineEnd) {
  for (const char* line : {"quit\n", "quit\r\n"}) {
    demo::DemoGame game(demo::DemoGame::nativeLaunch(demo::uniqueGameName("KMQ"), exampleRecords()));
    ASSERT_TRUE(game.ready());
    EXPECT_TRUE(game.endsAfter(line)) << line;
  }
}

// The Windows game under Wine, when scripts/test-windows.sh built it.
TEST(DemoGame, TheWindowsGameEndsOnQuitWithCrLf) {
  const char* exe = std::getenv("KIRIMINE_WINE_DEMO_GAME");
  if (exe == nullptr) GTEST_SKIP() << "no Windows game: scripts/test-windows.sh sets KIRIMINE_WINE_DEMO_GAME";
  demo::DemoGame game(demo::DemoGame::wineLaunch(exe, exampleRecords()));
  ASSERT_TRUE(game.ready());
  EXPECT_TRUE(game.endsAfter("quit\r\n"));
}

}  // namespace
}  // namespace kirimine::testing
