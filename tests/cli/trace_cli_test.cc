// kirimine-cli run and menu with --trace: each statement as it runs.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_runner.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// Builds a folder whose menu has one item, run by select:0, that runs the program stored in
// def/avt5t.def.
class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("mntxt/mncinf.txt", "0 0 top\n");
    folder.write("mntxt/mnninf.txt", "go 0 0 1 0 t\n");
    folder.write("mntxt/mnpinf.txt", "1 a b c d e f g h i j k l\n");
    folder.write("mntxt/mnsinf.txt", "0 0 288 339 4 1\n");
    folder.write("mntxt/mneinf.txt", "0 start\n0 end\n");
    folder.write("menutxt/.keep", "");
    folder.write("def/avt5t.def", storedForm("strgu 100 300\n\nsm hi\nckacf 7 1 sm never"));
  }
  std::string dir() const { return "--dir " + folder.path().string() + " "; }
  ScratchFolder folder;
};

// Each changed value shows old->new in decimal and hex, e.g. u100 going from 0 to 300 reads
// 0x0->0x12C.
const std::string kTrace =
    "trace: .\\def\\avt5t.def:1: strgu 100 300 | u100=0->300 (0x0->0x12C), slot.i0=0->100 (0x0->0x64), "
    "slot.u=0->300 (0x0->0x12C) | result 0\n"
    "message: hi\n"
    "trace: .\\def\\avt5t.def:3: sm hi | slot.message=\"\"->\"hi\" | result 0\n"
    "trace: .\\def\\avt5t.def:4: ckacf 7 1 | slot.i0=100->7 (0x64->0x7), slot.i1=0->1 (0x0->0x1) | result 0, run "
    "stopped with code 1\n";

TEST_F(TraceTest, RunTracePrintsEachStatementWithWhatItChanged) {
  // Although ckacf stopped the run with code 1, the run still prints result 0.
  EXPECT_EQ(runCli(dir() + "run --trace t").out, kTrace + "result: 0\n");
  EXPECT_EQ(runCli(dir() + "run t").out, "message: hi\nresult: 0\n");
}

TEST_F(TraceTest, MenuTracePrintsTheStatementsOfTheProgramsItRuns) {
  // The menu prints the item's trace before its closing label line.
  EXPECT_EQ(runCli(dir() + "menu --trace select:0 execute").out, kTrace + "label: \n");
}

}  // namespace
}  // namespace kirimine::testing
