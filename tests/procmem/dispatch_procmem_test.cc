// The process memory and memory table commands in programs: the type-8
// argument check, the ok and ng forms, the return rules and refused indexes.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "procmem/fake_process_service.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

class MemoryCommands : public InterpreterTest {
 public:
  void SetUp() override {
    InterpreterTest::SetUp();
    t.platform.processes = &fake;
    fake.addProcess(40, "C:\\GAMES\\GAME.EXE");
    fake.map(1, 1);
    fake.put(0x1000, "KRMN");
  }
  FakeProcessService fake;
};

TEST_F(MemoryCommands, ProcessArgumentIsLookedUpByTheCheckPass) {
  EXPECT_EQ(run("sm first prc NONE.EXE"), 2);
  EXPECT_EQ(shown(), (Messages{msg::kTargetExeNotFound,
                               "*** process not found error *** line= 2 No. 1 -> NONE.EXE in .\\def\\avt5x.def"}));
  EXPECT_EQ(app().targetExeName(), "NONE.EXE");
  EXPECT_EQ(run("prc GAME.EXE sm found"), 0);
  EXPECT_EQ(shown(), Messages{"found"});
  EXPECT_EQ(app().targetExeName(), "GAME.EXE");
}

TEST_F(MemoryCommands, NamesComeFromTextRegistersAndTheRangeFromItsArguments) {
  app().textRegisters[3] = "GAME.EXE";
  app().textRegisters[4] = "m.bin";
  EXPECT_EQ(run("prc2 3 mfile2 4 minf 0x1000 8"), 0);
  EXPECT_EQ(app().targetExeName(), "GAME.EXE");
  EXPECT_EQ(app().memoryInfo.memoryFileName, "m.bin");
  EXPECT_EQ(app().memoryInfo.startAddress, 0x1000u);
  EXPECT_EQ(app().memoryInfo.length, 8);
}

struct GateCase {
  const char* program;
  int lastReadFailed;
  std::uint32_t start;  // MemoryInfo's start after the program
};

TEST_F(MemoryCommands, OkFormsRunAfterAGoodReadAndNgFormsAfterAFailedOne) {
  const GateCase cases[] = {
      {"okmif 0x50 1", 0, 0x50}, {"okmif 0x50 1", 1, 0x99}, {"ngmif 0x50 1", 0, 0x99},
      {"ngmif 0x50 1", 1, 0x50}, {"minf 0x50 1", 1, 0x50},  {"ngmcg 1 0x10", 1, 0xA9},
      {"okmcg 1 0x10", 1, 0x99},
  };
  for (const GateCase& c : cases) {
    app().setRange(0x99, 0);
    app().lastReadFailed = c.lastReadFailed;
    EXPECT_EQ(run(c.program), 0) << c.program;
    EXPECT_EQ(app().memoryInfo.startAddress, c.start) << c.program << " after " << c.lastReadFailed;
  }
}

TEST_F(MemoryCommands, ReadOutcomeDrivesTheLaterForms) {
  t.folder.write("m.bin", "");
  EXPECT_EQ(run("prc GAME.EXE mfile m.bin minf 0x2000 4 smrn mck 2 okmtf ngmif 0x1000 4 mck 2 okmtf ngmrt never"), 0);
  EXPECT_EQ(t.folder.read("m.bin"), "KRMN");
  EXPECT_TRUE(shown().empty());
}

struct StopCase {
  const char* program;
  int result;
  Messages messages;
};

TEST_F(MemoryCommands, ReturnRulesStopTheRunWithOrWithoutResult) {
  const StopCase cases[] = {
      {"prc GAME.EXE minf 0x8000 1 mck 1 ngmrt not|readable sm after", 1, {msg::kReadMemoryError, "not readable"}},
      {"prc GAME.EXE minf 0x8000 1 mck 1 ngmrt0 stop sm after", 0, {msg::kReadMemoryError, "stop"}},
      {"prc GAME.EXE minf 0x1000 1 mck 1 ngmrt never sm after", 0, {"after"}},
      {"prc GAME.EXE mfile absent.bin mtf sm after", 1, {msg::kOpenError}},
      {"prc GAME.EXE mfile absent.bin mm 1 dump|failed sm after", 1, {msg::kOpenError, "dump failed"}},
      {"prc GAME.EXE mfile absent.bin ftm sm after", 0, {msg::kOpenError, "after"}},
      {"ngrtf 2 0 sm after", 1, {}},
      {"ngrtf 2 1 sm after", 0, {"after"}},
  };
  for (const StopCase& c : cases) {
    t.folder.write("absent.bin", "");  // the check pass wants it
    std::filesystem::path later = t.folder.path() / "absent.bin";
    t.writeProgram("x", c.program);
    app().setProgram(app().programPath("x"));
    ASSERT_EQ(app().checkPass(), 0) << c.program;
    std::filesystem::remove(later);
    shown().clear();
    EXPECT_EQ(app().runPass(), c.result) << c.program;
    EXPECT_EQ(shown(), c.messages) << c.program;
  }
}

// A negative length would make the transfers move nothing and succeed: minf
// refuses it and keeps the range it had.
TEST_F(MemoryCommands, NegativeLengthIsRefusedAtMinf) {
  for (const char* command : {"minf", "okmif"}) {
    app().setRange(0x99, 4);
    app().lastReadFailed = 0;
    EXPECT_EQ(run(std::string(command) + " 0x1000 -5 sm after"), 1) << command;
    EXPECT_EQ(shown(), Messages{Bytes(msg::kLengthNegative) + "minf -5"}) << command;
    EXPECT_EQ(app().memoryInfo.startAddress, 0x99u) << command;
    EXPECT_EQ(app().memoryInfo.length, 4) << command;
  }
}

TEST_F(MemoryCommands, IndexesOutsideTheirTablesStopTheRun) {
  const std::pair<const char*, Bytes> cases[] = {
      {"ldmif 10", "ldmif argument 1 = 10 (0 to 9)"},
      {"svmif -1", "svmif argument 1 = -1 (0 to 9)"},
      {"ftml 12", "ftml argument 1 = 12 (0 to 9)"},
      {"ngstf 10 1", "ngstf argument 1 = 10 (0 to 9)"},
      {"ngrtf 10 1", "ngrtf argument 1 = 10 (0 to 9)"},
      {"prc2 100", "prc2 argument 1 = 100 (0 to 99)"},
      {"mtecb4 97 01 02 03 04", "mtecb4 argument 1 = 97 (0 to 96)"},
      {"mtecbr 0 100 ff", "mtecbr argument 2 = 100 (0 to 99)"},
      {"mkmtrg 101", "mkmtrg argument 1 = 101 (0 to 100)"},
      {"mkmtd 100 0 1 x", "mkmtd argument 1 = 100 (0 to 99)"},
  };
  for (const auto& [program, message] : cases) {
    EXPECT_EQ(run(std::string(program) + " sm after"), 1) << program;
    EXPECT_EQ(shown(), Messages{msg::kIndexOutOfRange + message}) << program;
  }
}

TEST_F(MemoryCommands, TableCommandsTakeTheirArgumentsInWrittenOrder) {
  EXPECT_EQ(run("prc GAME.EXE stmpf .\\mem\\ rg .bin mkmtd 0 0x1000 0x800 r0.bin mkmtrg 3 mtecb2 0 4b 52 "
                "mtecbr 2 2 4d mtecb1 3 4e mtecchk 4 0 mtecl 0x800 mtecadd2 16 mteclx 0x400"),
            0);
  EXPECT_EQ(app().regionCount(), 3);
  const UBMRGT& r = app().region(0);
  EXPECT_EQ(r.start, 0x1010u);
  EXPECT_EQ(r.end, 0x1410u);
  EXPECT_EQ(r.length, 0x400);
  EXPECT_EQ(r.dumpFileName, "r0.bin");
  EXPECT_EQ(r.checkState, 2);
  EXPECT_EQ(app().patternAt(3).value, 0x4E);
  EXPECT_EQ(app().region(1).excluded, 1);  // a region of length 0 at address 0
  // Region 1 cannot be read: the check ends there.
  EXPECT_EQ(shown(), (Messages{msg::kReadMemoryError, msg::kGetmem3Error}));
}

}  // namespace
}  // namespace kirimine::testing
