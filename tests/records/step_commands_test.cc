// The eighteen step commands as programs use them, and a menu loop whose
// programs choose their successors until "loopend".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

class StepCommandsTest : public InterpreterTest {
 protected:
  // The menu engine's currentItem() hides the settings item of the same name.
  QBTxrd2d& records() { return app(); }
};

TEST_F(StepCommandsTest, ParametersAndStepTablesAreSetInsideTheirTables) {
  // Each statement sets one table cell: a text, an unsigned, an int, a byte given in hex, the
  // four- and five-value step tables, and through btxinip the item, parse mode and count.
  EXPECT_EQ(run("btxprms 9 front\nbtxprmu 0 0x80000000\nbtxprmi 3 -7\nbtxprmc 11 FE\n"
                "btxset 9 1 2 3 4\nbtxai 9 4 5\nbtxinip 21 21 0\n"),
            0);
  EXPECT_EQ(shown(), Messages{});
  EXPECT_EQ(app().parameterTexts[9], "front");
  EXPECT_EQ(app().parameterUnsigned[0], 0x80000000u);
  EXPECT_EQ(app().parameterInts[3], -7);
  EXPECT_EQ(app().byteParameters[11], 0xFE);
  EXPECT_EQ(app().stepTable4[9], (std::array<std::int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(app().stepTable5[9][4], 5);
  EXPECT_EQ(records().currentItem, 21);
  EXPECT_EQ(app().parseMode, 21);
  EXPECT_EQ(app().expectedCount, 0);
}

TEST_F(StepCommandsTest, IndexesOutsideTheTablesStopTheRun) {
  struct Case {
    std::string statement;
    Bytes message;
  };
  // Each index is outside its table. The message names the argument and the allowed range, and run
  // returns 1 before "sm after".
  const Case cases[] = {
      {"btxprms 10 x", "btxprms argument 1 = 10 (0 to 9)"},
      {"btxprmu -1 1", "btxprmu argument 1 = -1 (0 to 9)"},
      {"btxprmi 10 1", "btxprmi argument 1 = 10 (0 to 9)"},
      {"btxprmc 12 01", "btxprmc argument 1 = 12 (0 to 11)"},
      {"btxset 10 1 2 3 4", "btxset argument 1 = 10 (0 to 9)"},
      {"btxai 0 5 1", "btxai argument 2 = 5 (0 to 4)"},
      {"btxflc 200 00 x", "btxflc argument 1 = 200 (0 to 199)"},
      {"btxiflp 200 0 a b", "btxiflp argument 1 = 200 (0 to 199)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.statement + "\nsm after"), 1) << c.statement;
    EXPECT_EQ(shown(), Messages{Bytes(msg::kIndexOutOfRange) + c.message});
  }
}

TEST_F(StepCommandsTest, LoadsByNameAndByTheRememberedName) {
  t.folder.write("a.txt", "com=first");
  t.folder.write("b.txt", "com=second");
  // char register 5 is 0, not 1: loadName stays empty and btxini2 fails.
  EXPECT_EQ(run("btxinip 1 1 0\nbtxini1 a.txt\nbtxflc 5 01 b.txt\nbtxini2\n"), 1);
  EXPECT_EQ(shown(), Messages{Bytes(msg::kTextOpenError) + " "});
  EXPECT_EQ(app().btxdt1[kCom], "first");
  // Once char register 5 holds 01, btxflc keeps b.txt as the load name, and btxini2 loads it.
  EXPECT_EQ(run("strgc 5 01\nbtxflc 5 01 b.txt\nbtxini2\n"), 0);
  EXPECT_EQ(app().btxdt1[kCom], "second");
  // An expected count of 2 against the single word of a.txt refuses the load and stops the run.
  EXPECT_EQ(run("btxinip 1 1 2\nbtxini1 a.txt\nsm after\n"), 1);
  EXPECT_EQ(shown(), Messages{Bytes(msg::kSettingsTooFewWords) + "a.txt"});
}

TEST_F(StepCommandsTest, ProceduresAndOperationsOutsideTheirNumbersDoNothing) {
  app().charRegisters[46] = 1;
  app().charRegisters[43] = 200;
  // btxdo 8, btxgo 5 and btxgr 5 lie outside their numbers and do nothing. btxgr 0 with a = 1 and
  // b = 200 moves a to 200 − 20.
  EXPECT_EQ(run("btxdo 8\nbtxgo 5 0\nbtxgr 5 0 never\nbtxgr 0 0 never\nsm after\n"), 0);
  EXPECT_EQ(shown(), Messages{"after"});
  EXPECT_EQ(app().charRegisters[46], 180);  // btxgr 0 ran the wide gap rule
}

TEST_F(StepCommandsTest, RefusedProceduresAndOperationsStopTheRun) {
  // Parameter int 0 named pass counter 60 and then flag byte 250; both are refused and stop the
  // run.
  EXPECT_EQ(run("btxprmi 0 60\nbtxgo 21 0\nsm after\n"), 1);
  EXPECT_EQ(shown(), Messages{Bytes(msg::kRecordIndexRefused) + "pass counter 60"});
  EXPECT_EQ(run("btxprmi 0 250\nbtxdo 1\nsm after\n"), 1);
  EXPECT_EQ(shown(), Messages{Bytes(msg::kRecordIndexRefused) + "flag byte 250"});
}

TEST_F(StepCommandsTest, BtxitrStopsWithoutResultWhenTheRegisterMatches) {
  // Char register 7 holds 0, not 01, so the run goes on. Once it matches, the text is shown and
  // the run ends with error code 1, yet run still returns 0.
  EXPECT_EQ(run("btxitr 7 01 differs\nsm after\n"), 0);
  EXPECT_EQ(shown(), Messages{"after"});
  EXPECT_EQ(run("strgc 7 01\nbtxitr 7 01 same\nsm after\n"), 0);
  EXPECT_EQ(shown(), Messages{"same"});
  EXPECT_EQ(app().errorCode(), 1);
}

TEST_F(StepCommandsTest, LoopCommandsChooseTheNextProgram) {
  // 300 keeps only its low byte, 44 = 300 − 256, and so matches flag byte 2. 301 gives 45 and
  // picks the second name.
  app().flagBytes[2] = 44;
  EXPECT_EQ(run("btxiflp 2 300 a b"), 0);
  EXPECT_EQ(app().nextProgramName, "a");
  EXPECT_EQ(run("btxiflp 2 301 a b"), 0);
  EXPECT_EQ(app().nextProgramName, "b");
  // btxiftlp sets the name only on a match; otherwise the previous name stays.
  EXPECT_EQ(run("btxiftlp 2 301 c"), 0);
  EXPECT_EQ(app().nextProgramName, "b");
  EXPECT_EQ(run("btxiftlp 2 44 c"), 0);
  EXPECT_EQ(app().nextProgramName, "c");
  EXPECT_EQ(run("btxloop d"), 0);
  EXPECT_EQ(app().nextProgramName, "d");
  // With phaseFlag at 0, btxif1lp picks its first name once and its second name after that; btx1st
  // brings the first back.
  app().phaseFlag = 0;
  EXPECT_EQ(run("btxif1lp first later"), 0);
  EXPECT_EQ(app().nextProgramName, "first");
  EXPECT_EQ(run("btxif1lp first later"), 0);
  EXPECT_EQ(app().nextProgramName, "later");
  EXPECT_EQ(run("btx1st\nbtxif1lp first later"), 0);
  EXPECT_EQ(app().nextProgramName, "first");
}

// p0 starts the loop with pa after the menu was shown, later with pc; pa, pb
// and pc hand on through a flag byte until one of them chooses "loopend".
TEST_F(StepCommandsTest, MenuLoopRunsTheChosenProgramsUntilLoopend) {
  // The five mntxt files describe one menu whose single entry runs program p0; menutxt only needs
  // to exist.
  t.folder.write("mntxt/mncinf.txt", "0 0 Top\n");
  t.folder.write("mntxt/mnninf.txt", "loop 0 0 8 0 p0\n");
  t.folder.write("mntxt/mnpinf.txt", "1 x x x x x x x x x x x x\n");
  t.folder.write("mntxt/mnsinf.txt", "0 1 300 400 3 1\n");
  t.folder.write("mntxt/mneinf.txt", "0 start\n0 end\n");
  t.folder.write("menutxt/.keep", "");
  t.writeProgram("p0", "btxif1lp pa pc");
  t.writeProgram("pa", "sm ran|a\nstacf 9 1\nbtxiflp 9 1 pb loopend");
  t.writeProgram("pb", "sm ran|b\nbtxiftlp 9 1 pc");
  t.writeProgram("pc", "sm ran|c\nstacf 9 0\nbtxiflp 9 1 pa loopend");
  app().setUpMenus();
  t.takeMessages();
  app().selected = 0;
  // On the first run p0 picks pa. pa sets flag byte 9 to 1, so it picks pb; pb sees 1 and picks
  // pc; pc sets 0, so it picks loopend.
  app().execute();
  EXPECT_EQ(t.takeMessages(), (Messages{"ran a", "ran b", "ran c"}));
  // On the second run p0 picks its later program pc, which goes straight to loopend.
  app().execute();
  EXPECT_EQ(t.takeMessages(), Messages{"ran c"});
  EXPECT_EQ(app().nextProgramName, "loopend");
}

}  // namespace
}  // namespace kirimine::testing
