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

// A process under Wine shows the launcher's spelling on its command line and
// the image file's spelling on disk; a lookup tries both names of every row,
// exact first and then the second name.
TEST_F(LookupTest, ImageFileNameIsASecondNameOfTheRow) {
  fake.addProcess(3, "/usr/bin/wineserver");
  fake.addProcess(5, "game.exe", 1, "/home/u/.wine/drive_c/KOEI/GAME.EXE");
  fake.addProcess(8, "C:\\KOEI\\tool.exe", 1, "/home/u/.wine/drive_c/KOEI/Tool.exe");
  fake.addProcess(9, "C:\\KOEI\\GAME.EXE");
  ASSERT_EQ(app().buildProcessTable(), 0);
  EXPECT_EQ(app().processTable()[1].imageFileName, "GAME.EXE");
  EXPECT_EQ(app().processTable()[0].imageFileName, "");
  const std::pair<Bytes, std::uint32_t> cases[] = {
      {"GAME.EXE", 5},      // the image name of an earlier row before the command line of a later one
      {"game.exe", 5},      // the command line
      {"TOOL.EXE", 8},      // tried again as "Tool.exe", the image name
      {"Tool.exe", 8},
      {"tool.exe", 8},
      {"wineserver", 3},
      {"Game.exe", 0},      // neither spelling
      {"", 0},              // no row without an image is found by its empty image name
  };
  for (const auto& [given, id] : cases) {
    app().selectedProcessId = 0;
    EXPECT_EQ(app().findTarget(given), id == 0 ? 1 : 0) << given;
    EXPECT_EQ(app().selectedProcessId, id) << given;
  }
  EXPECT_EQ(t.takeMessages(), (std::vector<Bytes>{msg::kTargetExeNotFound, msg::kTargetExeNotFound}));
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

// A list that could not be let go of is still whole: the lookup goes on.
TEST_F(LookupTest, ListNotClosedIsReportedAndTheTableStillBuilt) {
  fake.addProcess(5, "KOEI.EXE");
  fake.listCloseFails = true;
  EXPECT_EQ(app().buildProcessTable(), 0);
  EXPECT_EQ(app().findTarget("KOEI.EXE"), 0);
  EXPECT_EQ(app().selectedProcessId, 5u);
  EXPECT_EQ(t.takeMessages(), std::vector<Bytes>{msg::kSnapShotCloseError});
}

}  // namespace
}  // namespace kirimine::testing
