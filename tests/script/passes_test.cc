// The check pass and the run pass over whole programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/interpreter_fixture.h"
#include "script/qtas.h"

namespace kirimine::testing {
namespace {

const Bytes kPath = ".\\def\\avt5x.def";

using Passes = InterpreterTest;

std::string repeat(const std::string& statement, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += statement + "\n";
  return text;
}

TEST_F(Passes, EmptyProgram) {
  for (const std::string text : {"", " \r\n\t "}) {
    t.writeProgram("x", text);
    app().setProgram(kPath);
    EXPECT_EQ(app().checkPass(), 0);
    EXPECT_EQ(app().runPass(), 0);
    EXPECT_TRUE(shown().empty());
  }
}

TEST_F(Passes, CommentTakesOneWord) {
  EXPECT_EQ(run("rem this is a text"), 2);
  EXPECT_EQ(app().errorCode(), 50);
  EXPECT_EQ(app().statementNumber(), 2);
  EXPECT_EQ(shown(), std::vector<Bytes>{"*** defferent word error *** line= 2 No. 0 -> is in " + kPath});
  EXPECT_EQ(run("rem this_is_a_text adun 1"), 0);
  EXPECT_EQ(app().scratchCell, 1u);
}

// Statements 1 to 99 run; later ones are walked and their arguments
// evaluated, but they do nothing.
TEST_F(Passes, OnlyTheFirst99StatementsAreExecuted) {
  EXPECT_EQ(run(repeat("adun 1", 120)), 0);
  EXPECT_EQ(app().scratchCell, 99u);

  app().debugText = "dbg";
  EXPECT_EQ(run(repeat("smd", 120)), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>(99, "dbg"));

  app().scratchCell = 0;
  EXPECT_EQ(run(repeat("adun 1", 99) + "sm late"), 0);
  EXPECT_EQ(app().scratchCell, 99u);
  EXPECT_TRUE(shown().empty());

  // The 101st statement is not executed, but its argument is converted.
  EXPECT_EQ(run(repeat("dmy", 100) + "strgu 1 4294967295"), 0);
  EXPECT_EQ(app().slots().unsignedSlot, 4294967295u);
  EXPECT_EQ(app().unsignedRegisters[1], 0u);
}

// A command that stops the run at statement 5: later statements are neither
// evaluated (the unsigned slot keeps its value) nor executed.
TEST_F(Passes, StoppedRunEndsAtTheStoppingStatement) {
  app().passCounters[3].count = 8;
  app().flagBytes[7] = 0x2C;
  struct Case {
    std::string stopper;
    int result;
    std::vector<Bytes> messages;
  };
  const std::vector<Case> cases = {
      {"ifpcng 3 8", 1, {}},
      {"ngfmes 7 2D Flag|differs", 0, {"Flag differs"}},
      {"stacf 200 1", 1, {"index out of range: stacf argument 1 = 200 (0 to 199)"}},
  };
  for (const Case& c : cases) {
    app().scratchCell = 0;
    EXPECT_EQ(run("adun 1 adun 1 adun 1 adun 1 " + c.stopper + " adun 1 strgu 1 4294967295 sm after"), c.result)
        << c.stopper;
    EXPECT_EQ(app().statementNumber(), 5) << c.stopper;
    EXPECT_EQ(app().scratchCell, 4u) << c.stopper;
    EXPECT_EQ(app().slots().unsignedSlot, 0u) << c.stopper;
    EXPECT_EQ(shown(), c.messages) << c.stopper;

    // The next program starts from a clean error state.
    EXPECT_EQ(run("dmy adun 1", "y"), 0) << c.stopper;
    EXPECT_EQ(app().errorCode(), 0) << c.stopper;
    EXPECT_EQ(app().scratchCell, 5u) << c.stopper;
  }
}

TEST_F(Passes, ConditionsThatHoldDoNotStop) {
  app().passCounters[3].count = 8;
  app().flagBytes[7] = 0x2C;
  EXPECT_EQ(run("ifpcng 3 9 ngfmes 7 2C Flag|differs ckacf 7 44 adun 1"), 0);
  EXPECT_EQ(app().scratchCell, 1u);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(app().runLock(), 0);
}

TEST_F(Passes, ProgramOfMoreThan400WordsIsRefused) {
  EXPECT_EQ(run(repeat("adun 1", 200)), 0);
  EXPECT_EQ(app().scratchCell, 99u);
  EXPECT_TRUE(shown().empty());

  app().scratchCell = 0;
  EXPECT_EQ(run(repeat("adun 1", 200) + "dmy"), 2);
  EXPECT_GT(app().errorCode(), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{"program has more than 400 words: " + kPath});
  EXPECT_EQ(app().scratchCell, 0u);

  // A refused program leaves no words behind for the next one.
  EXPECT_EQ(run("adun 2"), 0);
  EXPECT_EQ(app().scratchCell, 2u);
}

TEST_F(Passes, RunLockRefusesEveryProgram) {
  app().flagBytes[7] = 43;
  run("ckacf 7 300");  // 300 is 44 as a byte
  EXPECT_EQ(app().runLock(), 1);
  EXPECT_EQ(run("adun 1"), 3);
  EXPECT_EQ(app().runProgram("nosuchprogram"), 3);
  EXPECT_EQ(app().scratchCell, 0u);
  EXPECT_TRUE(shown().empty());

  app().clearRunLock();
  app().flagBytes[7] = 44;
  EXPECT_EQ(run("ckacf 7 300 adun 1"), 0);
  EXPECT_EQ(app().runLock(), 0);
  EXPECT_EQ(app().scratchCell, 1u);
}

TEST_F(Passes, CommandServedByAnotherEngineRunsBetweenOwnCommands) {
  // oddir asks the open dialog; without one it is cancelled and the run goes on.
  EXPECT_EQ(run("adun 1 oddir adun 1"), 0);
  for (const Bytes& text : shown()) EXPECT_EQ(text.find("command not available"), Bytes::npos) << text;
  EXPECT_EQ(app().scratchCell, 2u);
}

}  // namespace
}  // namespace kirimine::testing
