// kirimine-cli for menu authors: lint, commands WORD, and check over several
// files.
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/example_folder.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// The example folder lints clean: empty output and status 0, so no count line is printed when
// nothing is found.
TEST(LintCli, TheExampleFolderHasNoProblem) {
  CliResult r = runCli("--dir " + exampleFolder().string() + " lint", true);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
}

TEST(LintCli, ProblemsArePrintedWithACountAndExitStatusOne) {
  ScratchFolder folder;
  writeOneItemMenus(folder, "hello", false);
  // The program is written as plain text rather than in stored form, so lint reports it as the one
  // error and says to pack it.
  folder.write("def/avt5hello.def", "sm hi");
  CliResult r = runCli("--dir " + folder.path().string() + " lint");
  EXPECT_EQ(r.out,
            "mntxt/mnpinf.txt:1: warning: record 1 (step program): no item of type 3, 5, 6 or 7 runs step program 1\n"
            "def/avt5hello.def: not packed (\"illigal data-file error\"): run kirimine-cli pack on it\n"
            "1 error(s), 1 warning(s)\n");
  // Status 1 comes from the problems; with --no-gate the same folder gives status 0.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(runCli("--no-gate --dir " + folder.path().string() + " lint").status, 0);
}

TEST(LintCli, CommandsWordPrintsOneEntryAndRefusesOtherWords) {
  // Two words print two entries in the order given, a command word and then a condition keyword.
  CliResult r = runCli("commands sm EQC");
  EXPECT_EQ(r.out,
            "sm MESSAGE\n  show MESSAGE\n  MESSAGE: message\n  group: The interpreter's own commands; opcode 223\n"
            "  example: sm message\n"
            "EQC (condition keyword, code 13)\n  test: the byte at pos = char register value\n  example: tr EQC 0 01\n"
            "  example: tr2 EQC 1 0\n  the value is two hexadecimal digits after the position with tr (10 is 0A), a "
            "decimal number before the position with tr2 (10)\n");
  EXPECT_EQ(r.status, 0);
  // Word lookup is case-sensitive: LS is refused, with the lowercase command suggested.
  r = runCli("commands LS", true);
  EXPECT_EQ(r.out, "kirimine-cli: not a command word or condition keyword: LS; did you mean ls?\n");
  EXPECT_EQ(r.status, 1);
}

TEST(LintCli, CheckOfSeveralFilesNamesEachFile) {
  ScratchFolder folder;
  folder.write("a.def", storedForm("sm x"));
  folder.write("b.def", storedForm("stacf 0 zz"));
  folder.write("c.def", "sm plain");
  const std::string a = (folder.path() / "a.def").string(), b = (folder.path() / "b.def").string(),
                    c = (folder.path() / "c.def").string();
  // With several files each result line is prefixed by its path, and a file's messages come before
  // its result: 0 for a, 2 for b's bad value, 1 for the unpacked c.
  EXPECT_EQ(runCli("check " + a + " " + b + " " + c).out,
            a + ": result: 0\n" + "message: *** int data error *** line= 1 No. 2 -> zz in " + b + "\n" + b +
                ": result: 2\n" + "message: illigal data-file error\n" + c + ": result: 1\n");
  // A single file prints its result without the path.
  EXPECT_EQ(runCli("check " + a).out, "result: 0\n");
}

}  // namespace
}  // namespace kirimine::testing
