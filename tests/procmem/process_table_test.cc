// Finding the target: the process table, the executable file name of each
// process, and the lookup by name.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "procmem/fake_process_service.h"
#include "procmem/process_table.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

TEST(ProcessTableTest, ExeFileNameIsTheTrimmedPathAfterItsLastSeparator) {
  const std::pair<Bytes, Bytes> cases[] = {
      {"C:\\GAMES\\KIRI\\GAME.EXE", "GAME.EXE"},
      {"  C:\\Program Files\\KOEI\\GAME.EXE \t\r\n", "GAME.EXE"},
      {"/usr/lib/wine/wineserver", "wineserver"},
      {"Z:\\home\\u/bin\\x.exe", "x.exe"},
      {"kthreadd", "kthreadd"},
      {"C:\\GAMES\\", ""},
      {"", ""},
      // ソ is 0x83 0x5C: its second byte is no backslash.
      {"C:\\\x83\x5C\x83t\x83g.EXE", "\x83\x5C\x83t\x83g.EXE"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(exeFileNameOf(path), name) << path;
}

TEST(ProcessTableTest, SecondLookupNameLowersEveryLetterButTheFirst) {
  const std::pair<Bytes, Bytes> cases[] = {
      {"GAME.EXE", "Game.exe"},
      {"game.EXE", "game.exe"},
      {"G", "G"},
      {"", ""},
      {"\x83\x41GAME.EXE", "\x83\x41game.exe"},  // アGAME.EXE: the double-byte first character stays
  };
  for (const auto& [given, second] : cases) EXPECT_EQ(secondLookupName(given), second) << given;
}

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override { t.platform.processes = &fake; }
  QP0& app() { return *t.app; }
  TestApp t;
  FakeProcessService fake;
};

TEST_F(LookupTest, FirstRowWithTheNameWinsExactBeforeTheSecondTry) {
  fake.addProcess(4, "C:\\A\\Game.exe");
  fake.addProcess(9, "C:\\B\\GAME.EXE");
  fake.addProcess(12, "C:\\C\\GAME.EXE");
  ASSERT_EQ(app().buildProcessTable(), 0);
  EXPECT_EQ(app().findTarget("GAME.EXE"), 0);
  EXPECT_EQ(app().selectedProcessId, 9u);
  EXPECT_EQ(app().findTarget("GAME.exe"), 0);  // tried again as "Game.exe"
  EXPECT_EQ(app().selectedProcessId, 4u);
  EXPECT_EQ(app().findTarget("game.exe"), 1);  // "game.exe" both times
  EXPECT_EQ(t.takeMessages(), std::vector<Bytes>{msg::kTargetExeNotFound});
}

TEST_F(LookupTest, TableHoldsEveryProcessEvenPastAHundred) {
  for (std::uint32_t id = 1; id <= 300; ++id) fake.addProcess(id, "p" + std::to_string(id));
  ASSERT_EQ(app().buildProcessTable(), 0);
  EXPECT_EQ(app().processTable().size(), 300u);
  EXPECT_EQ(app().findTarget("p300"), 0);
  EXPECT_EQ(app().selectedProcessId, 300u);
  EXPECT_TRUE(t.takeMessages().empty());
}

TEST_F(LookupTest, ListFailuresShowTheirMessages) {
  fake.listFails = true;
  EXPECT_EQ(app().buildProcessTable(), 1);
  fake.listFails = false;
  EXPECT_EQ(app().buildProcessTable(), 1);  // no process at all
  t.platform.processes = nullptr;
  EXPECT_EQ(app().buildProcessTable(), 1);
  EXPECT_EQ(t.takeMessages(), (std::vector<Bytes>{msg::kSnapShotCreateError, msg::kProcessNotFoundMessage,
                                                  msg::kSnapShotCreateError}));
}

}  // namespace
}  // namespace kirimine::testing
