// The whole way of a memory program against the running demo game, through
// programs as the menu runs them: find the game by name, probe its memory,
// filter the regions by length and start bytes, move starts past headers,
// compact, create and fill the region files, list them, change a file, write
// it back and see the change in the game.
#include <gtest/gtest.h>

#include <memory>

#include "platform/messages.h"
#include "app/demo_game/launcher.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using demo::DemoGame;
using demo::kDemoRecords;
using demo::uniqueGameName;

using Messages = std::vector<Bytes>;

class DemoGameJourney : public InterpreterTest {
 public:
  void SetUp() override {
    InterpreterTest::SetUp();
    t.folder.write("records.txt", kDemoRecords);
    t.folder.write("mem/.keep", "");
    game = std::make_unique<DemoGame>(name, (t.folder.path() / "records.txt").string());
    ASSERT_TRUE(game->ready());
  }
  // The records line of the game that starts with `start`.
  std::string line(const std::string& start) {
    std::string all = game->records();
    std::size_t at = all.find(start);
    return at == std::string::npos ? "" : all.substr(at, all.find('\n', at) - at);
  }
  std::string program(const std::string& body) { return "prc " + name + " " + body; }

  std::string name = uniqueGameName("KDJ");
  std::unique_ptr<DemoGame> game;
};

// Pages 65536 to 65568 cover the game's area from 0x10000000 to 0x10020000.
constexpr char kFindRecords[] =
    "stmpf .\\mem\\ rg .bin mrgclr mgcrt 65536 65568 mtfini "
    "mtecl 8192 mtecclr mtecb4 0 4b 52 4d 4e mtecchk 16 0 "
    "mtecadd 4096 mtecchk 16 2 mtecng 1 mtprs mtmtf mgout";

TEST_F(DemoGameJourney, FindDumpChangeAndWriteBack) {
  ASSERT_EQ(run(program(kFindRecords)), 0);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(t.folder.read("lsout.txt"),
            "start 0x10001000  --  0x10009000 end  ... len = 0x00008000\n"
            "start 0x1000D000  --  0x10015000 end  ... len = 0x00008000\n");
  for (const char* made : {"mem/rg1.bin", "mem/rg3.bin", "mem/rg4.bin"}) EXPECT_EQ(t.folder.read(made), "") << made;
  std::string persons = t.folder.read("mem/rg0.bin");
  std::string castles = t.folder.read("mem/rg2.bin");
  ASSERT_EQ(persons.size(), 0x8000u);
  ASSERT_EQ(castles.size(), 0x8000u);
  EXPECT_EQ(persons.substr(0, 8), "KRMNPERS");
  EXPECT_EQ(castles.substr(0, 8), "KRMNCAST");

  persons.replace(16 + 20, 4, std::string("\x50\xC3\x00\x00", 4));       // troops of person 0: 50000
  castles.replace(32 + 16 + 24, 4, std::string("\x9F\x86\x01\x00", 4));  // gold of castle 1: 99999
  t.folder.write("mem/rg0.bin", persons);
  t.folder.write("mem/rg2.bin", castles);
  ASSERT_EQ(run(program("mtftm")), 0);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(line("person 0"), "person 0 織田信長 age=48 ability=95 house=1 troops=50000");
  EXPECT_EQ(line("castle 1"), "castle 1 岡崎城 owner=2 soldiers=2000 gold=99999");
  EXPECT_EQ(line("person 1"), "person 1 豊臣秀吉 age=45 ability=90 house=1 troops=8000");
}

TEST_F(DemoGameJourney, ReadOutcomesSteerTheRangeCommandsAndSlots) {
  t.folder.write("mem/work.bin", "");
  // From the page without access before the work area, walk to the first
  // readable page, dump 9 bytes there and keep the range in slot 3.
  ASSERT_EQ(run(program("mfile .\\mem\\work.bin minf 0x10009000 9 smrn mck 1 "
                        "ngmkgl 1 0x1000 0 okmtf ngmrt not|found svmif 3")),
            0);
  EXPECT_EQ(t.folder.read("mem/work.bin"), "work area");
  EXPECT_EQ(app().memoryInfo.startAddress, 0x1000A000u);

  t.folder.write("mem/work.bin", "WORK AREA");
  ASSERT_EQ(run(program("minf 0 0 ftml 3 mck 2 ngmrt lost")), 0);
  std::string bytes(9, '\0');
  int handle = t.processes.openMemory(static_cast<std::uint32_t>(game->pid()));
  ASSERT_TRUE(t.processes.readMemory(handle, 0x1000A000, bytes.data(), 9));
  EXPECT_EQ(bytes, "WORK AREA");

  // An unreadable range fails the ng check: the run stops with result 1.
  EXPECT_EQ(run(program("rsmrn minf 0x10000000 16 mck 2 ngmrt header|unreadable sm after")), 1);
  EXPECT_EQ(shown(), (Messages{msg::kReadMemoryError, "header unreadable"}));
}

TEST_F(DemoGameJourney, GameThatHasEndedIsNotFound) {
  game->stop();
  EXPECT_EQ(run(program("mgcrt 65536 65568")), 2);
  EXPECT_EQ(shown(), (Messages{msg::kTargetExeNotFound, "*** process not found error *** line= 1 No. 1 -> " + name +
                                                            " in .\\def\\avt5x.def"}));
}

}  // namespace
}  // namespace kirimine::testing
