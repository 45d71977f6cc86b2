// The example folder's memory programs, as shipped, against a game whose
// memory the system will not open: each says what it did not do after the
// system's message, stops with result 1 and touches nothing, instead of
// going on to its message of success.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/messages.h"
#include "procmem/fake_process_service.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

std::string shippedProgram(const std::string& name) {
  std::ifstream in(std::string(KIRIMINE_SOURCE_DIR) + "/examples/game/def/avt5" + name + ".def", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ExampleMemoryPrograms : public InterpreterTest {
 public:
  void SetUp() override {
    InterpreterTest::SetUp();
    t.platform.processes = &game;
    game.addProcess(40, "/usr/lib/kirimine/kirimine-demo-game");
    game.map(0x10001, 8);
    game.refuseOpen = true;
    for (const char* file : {"mem/check.bin", "mem/troops.bin", "mem/digits.bin"}) t.folder.write(file, "KRMN");
  }
  FakeProcessService game;
};

TEST_F(ExampleMemoryPrograms, RefusedMemorySaysWhatWasNotDoneAndStops) {
  struct Case {
    const char* program;
    const char* notDone;
  };
  const std::vector<Case> cases = {
      {"memtroops", "兵数は書き込んでいません"},
      {"memback", "写しは書き戻していません"},
      {"memfind", "記録の領域は写していません"},
      {"memprobe", "領域は調べていません"},
  };
  for (const Case& c : cases) {
    const std::string program = shippedProgram(c.program);
    ASSERT_FALSE(program.empty()) << c.program;
    EXPECT_EQ(run(program, c.program), 1) << c.program;
    const Bytes said = utf8ToCp932(std::string("デモゲームのメモリを読めないため") + c.notDone +
                                   "（READMEの「困ったとき」を見てください）");
    EXPECT_EQ(shown(), (Messages{msg::kOpenMemoryError, said})) << c.program;
  }
  EXPECT_TRUE(game.writes.empty());
  EXPECT_EQ(t.folder.read("mem/check.bin"), "KRMN");
  EXPECT_FALSE(t.folder.exists("lsout.txt"));
}

}  // namespace
}  // namespace kirimine::testing
