// Checking and evaluating arguments, and the error report of the check pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/interpreter_fixture.h"
#include "script/qtas.h"

namespace kirimine::testing {
namespace {

// The program path given to setProgram, which ends every check report.
const Bytes kPath = ".\\def\\avt5x.def";

// Builds one check-pass report: line is the statement number and No. the argument number, with 0
// for the command word, so report("*** ecp data error ***", 2, 1, "eq") reads "... line= 2 No. 1
// -> eq in .\def\avt5x.def".
Bytes report(const std::string& text, int line, int no, const std::string& token) {
  return text + " line= " + std::to_string(line) + " No. " + std::to_string(no) + " -> " + token + " in " + kPath;
}

using Arguments = InterpreterTest;

// An accepted token's value, or the error text of a refused one.
struct ArgumentCase {
  std::string token;
  std::uint32_t value;  // when accepted
  std::string error;    // empty when accepted
};

// Runs "dmy dmy dmy <statement> <token>" for each case: an accepted token's
// value lands in the cell that `stored` reads; a refused one leaves the cell
// as `reset` set it and the check reports the fourth statement's second
// argument.
template <typename Reset, typename Stored>
void runCases(Arguments& f, const std::string& statement, const std::vector<ArgumentCase>& cases, Reset reset,
              Stored stored) {
  for (const ArgumentCase& c : cases) {
    // reset stores a known value and returns it, so a refused token can be shown to leave the cell
    // untouched.
    std::uint32_t before = reset();
    int r = f.run("dmy dmy dmy " + statement + " " + c.token);
    if (c.error.empty()) {
      EXPECT_EQ(r, 0) << c.token;
      EXPECT_EQ(stored(), c.value) << c.token;
      EXPECT_TRUE(f.shown().empty()) << c.token;
    } else {
      // Status 2 is a check refusal; nothing in the program runs.
      EXPECT_EQ(r, 2) << c.token;
      EXPECT_EQ(stored(), before) << c.token;
      EXPECT_EQ(f.shown(), std::vector<Bytes>{report(c.error, 4, 2, c.token)}) << c.token;
    }
  }
}

TEST_F(Arguments, ByteArguments) {
  // %c199 is accepted and %c200 refused, so these registers give %c7 and %c199 known values.
  app().charRegisters[7] = 0x5C;
  app().charRegisters[199] = 0x3E;
  // One or three hex digits give the digits error; a bad digit, a register of another kind or a
  // bad register number gives the data error.
  runCases(*this, "strgc 5",
           {
               {"0A", 0x0A, ""},
               {"0a", 0x0A, ""},
               {"ff", 0xFF, ""},
               {"%c7", 0x5C, ""},
               {"%c199", 0x3E, ""},
               {"A", 0, "*** hexa digits error ***"},
               {"100", 0, "*** hexa digits error ***"},
               {"0G", 0, "*** hexa data error ***"},
               {"%i5", 0, "*** hexa data error ***"},
               {"%c200", 0, "*** hexa data error ***"},
               {"%c250", 0, "*** hexa data error ***"},
               {"%c1x", 0, "*** hexa data error ***"},
           },
           [&] { return app().charRegisters[5] = 0x99; }, [&] { return std::uint32_t{app().charRegisters[5]}; });
}

TEST_F(Arguments, IntArguments) {
  // %i49 holds -5, read back as the 32-bit pattern 0xFFFFFFFB.
  app().intRegisters[49] = -5;
  // The cell is unsignedRegisters[0], reset to 0 before each run; -17 lands as 0xFFFFFFEF, hex
  // above 0x7FFFFFFF and decimal above 2147483647 give the over-limit error, eleven digits the
  // digits error, and an upper-case X the data error.
  runCases(*this, "rguadd 0",
           {
               {"-17", 0xFFFFFFEFu, ""},
               {"0", 0, ""},
               {"2147483647", 0x7FFFFFFFu, ""},
               {"0x7FFFFFFF", 0x7FFFFFFFu, ""},
               {"0xff", 0xFFu, ""},
               {"%i49", 0xFFFFFFFBu, ""},
               {"0x80000000", 0, "*** int over limit error ***"},
               {"2147483648", 0, "*** int over limit error ***"},
               {"0X10", 0, "*** int data error ***"},
               {"1O", 0, "*** int data error ***"},
               {"12345678901", 0, "*** int digits error ***"},
               {"0x1FFFFFFFF", 0, "*** int over limit error ***"},
               {"-", 0, "*** int data error ***"},
               {"--5", 0, "*** int data error ***"},
               {"-0x1F", 0, "*** int data error ***"},
               {"%i50", 0, "*** int data error ***"},
               {"%u3", 0, "*** int data error ***"},
           },
           [&] { return app().unsignedRegisters[0] = 0; }, [&] { return app().unsignedRegisters[0]; });
}

TEST_F(Arguments, UnsignedArguments) {
  app().unsignedRegisters[3] = 77;
  // Negatives down to -2147483648 keep their 32-bit pattern, so -2147483648 stores 2147483648; out
  // of range here gives the digits error, not an over-limit one.
  runCases(*this, "strgu 7",
           {
               {"0xFFFFFFFF", 4294967295u, ""},
               {"-1", 4294967295u, ""},
               {"-2147483648", 2147483648u, ""},
               {"123", 123, ""},
               {"3000000000", 3000000000u, ""},
               {"4294967295", 4294967295u, ""},
               {"0x000000001", 1, ""},
               {"%u3", 77, ""},
               {"%i3", 0, "*** uns data error ***"},
               {"0X1", 0, "*** uns data error ***"},
               {"12345678901", 0, "*** uns digits error ***"},
               {"4294967296", 0, "*** uns digits error ***"},
               {"9999999999", 0, "*** uns digits error ***"},
               {"-2147483649", 0, "*** uns digits error ***"},
               {"0x1FFFFFFFF", 0, "*** uns digits error ***"},
               {"-", 0, "*** uns data error ***"},
               {"--5", 0, "*** uns data error ***"},
               {"-0x1F", 0, "*** uns data error ***"},
           },
           [&] { return app().unsignedRegisters[7] = 5; }, [&] { return app().unsignedRegisters[7]; });
}

// A literal the check lets through never stops a program half-way: one that
// would not convert is refused before anything runs.
TEST_F(Arguments, CheckedLiteralsAlwaysConvert) {
  // The refusal comes before "before" is shown, so only the report appears.
  EXPECT_EQ(run("sm before strgu 1 4294967296 sm after"), 2);
  EXPECT_EQ(shown(), std::vector<Bytes>{report("*** uns digits error ***", 2, 2, "4294967296")});
  EXPECT_EQ(run("sm before strgu 1 3000000000 sm after"), 0);
  EXPECT_EQ(shown(), (std::vector<Bytes>{"before", "after"}));
  EXPECT_EQ(app().unsignedRegisters[1], 3000000000u);
}

TEST_F(Arguments, KeywordArgument) {
  // Lower-case eq is refused as the keyword, while EQ is accepted in the scan tests.
  EXPECT_EQ(run("dmy tr eq 5 0A"), 2);
  EXPECT_EQ(shown(), std::vector<Bytes>{report("*** ecp data error ***", 2, 1, "eq")});
}

TEST_F(Arguments, MessageTextTurnsBarsIntoBlanks) {
  // Each bar becomes one blank: "Not|found|" shows "Not found " and "||" two blanks.
  EXPECT_EQ(run("sm Not|found| sm ||"), 0);
  EXPECT_EQ(shown(), (std::vector<Bytes>{"Not found ", "  "}));
}

// ポ is 0x83 0x7C in Shift-JIS: its second byte is not a bar.
TEST_F(Arguments, MessageTextKeepsShiftJisSecondBytes) {
  // The bar between the two characters is a real separator and becomes a blank.
  EXPECT_EQ(run("sm \x83\x7C|\x83\x7C"), 0);
  EXPECT_EQ(shown(), std::vector<Bytes>{"\x83\x7C \x83\x7C"});
}

TEST_F(Arguments, UnknownWord) {
  // LS is no command, so it is reported as argument 0 of statement 2.
  EXPECT_EQ(run("strgc 5 0A LS strgc 6 0B"), 2);
  EXPECT_EQ(shown(), std::vector<Bytes>{report("*** defferent word error ***", 2, 0, "LS")});
  EXPECT_EQ(app().charRegisters[5], 0);  // nothing runs after a check error
}

// A program written by an old editor ends with Ctrl-Z; nothing after it is read.
TEST_F(Arguments, CtrlZEndsTheProgram) {
  EXPECT_EQ(run("strgc 5 0A\r\n\x1A" "strgc 6 0B"), 0);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(app().charRegisters[5], 0x0A);
  EXPECT_EQ(app().charRegisters[6], 0);
}

// An argument that the program does not hold fails with its type's error;
// the words of an earlier, longer program are not read.
TEST_F(Arguments, ArgumentsPastTheEndOfTheProgram) {
  struct Case {
    std::string program;
    Bytes message;
  };
  // Each program stops before an argument; the report names the missing argument with an empty
  // token and the error of its type, or argument missing for text.
  const std::vector<Case> cases = {
      {"strgc 5", report("*** hexa data error ***", 1, 2, "")},
      {"dmy stacf 1", report("*** int data error ***", 2, 2, "")},
      {"strgu 1", report("*** uns data error ***", 1, 2, "")},
      {"tr", report("*** ecp data error ***", 1, 1, "")},
      {"rfile", report("*** file not found error ***", 1, 1, "")},
      {"sm", report("*** argument missing error ***", 1, 1, "")},
      {"stmpf a b", report("*** argument missing error ***", 1, 3, "")},
      {"dmy rem", report("*** argument missing error ***", 2, 1, "")},
  };
  for (const Case& c : cases) {
    // The longer program runs first so its words would follow the short one if the end were not
    // kept.
    ASSERT_EQ(run("strgc 5 0A strgc 6 0B stmpf a b c stacf 1 2 rem zz"), 0);
    EXPECT_EQ(run(c.program), 2) << c.program;
    EXPECT_EQ(shown(), std::vector<Bytes>{c.message}) << c.program;
  }
}

TEST_F(Arguments, FileArguments) {
  t.folder.write("sub/x.bin", "x");
  // A folder is no file: it is refused like a missing one.
  for (const std::string command : {"file", "wfile", "mfile"}) {
    // A missing file, a subfolder and the current folder each show the file message and then the
    // report.
    for (const std::string name : {"nofile.dat", "sub", "."}) {
      EXPECT_EQ(run("dmy " + command + " " + name), 2) << command << " " << name;
      EXPECT_EQ(shown(), (std::vector<Bytes>{"** file not found **",
                                             report("*** file not found error ***", 2, 1, name)}))
          << command << " " << name;
    }
  }
  t.folder.write("data.bin", "abc");
  for (const std::string command : {"file", "wfile", "mfile"}) {
    t.writeProgram("x", "dmy " + command + " data.bin");
    app().setProgram(kPath);
    // Cleared so that only what the check pass itself shows is seen.
    shown().clear();
    EXPECT_EQ(app().checkPass(), 0) << command;
    EXPECT_TRUE(shown().empty()) << command;
  }
}

TEST(ArgumentLiterals, ByteLiteralCheck) {
  struct Case {
    Bytes token;
    int status;
  };
  // Status 0 accepts, 2 marks a wrong digit count and 1 a bad character or register reference,
  // matching the digits and data errors seen above.
  const std::vector<Case> cases = {{"0A", 0}, {"fF", 0}, {"A", 2}, {"100", 2}, {"0G", 1}, {"G", 1}, {"%c5", 1}};
  for (const Case& c : cases) EXPECT_EQ(QTas::checkByteLiteral(c.token), c.status) << c.token;
}

TEST(ArgumentLiterals, IntegerLiteralCheck) {
  struct Case {
    Bytes token;
    int signedStatus;
    int unsignedStatus;
  };
  // 0 accepts, 1 is a data error, 2 a digits error and 3 the over-limit error; the unsigned check
  // never gives 3 here.
  const std::vector<Case> cases = {
      {"0", 0, 0},           {"-2147483647", 0, 0}, {"2147483648", 3, 0}, {"4294967295", 3, 0},
      {"0x7FFFFFFF", 0, 0},  {"0x80000000", 3, 0},  {"0xFFFFFFFF", 3, 0}, {"0X10", 1, 1},
      {"0x1G", 1, 1},        {"12a", 1, 1},         {"99999999999", 2, 2}, {"0x12345678901", 2, 2},
      {"4294967296", 3, 2},  {"0x100000000", 3, 2}, {"-2147483648", 3, 0}, {"-2147483649", 3, 2},
      {"-", 1, 1},           {"--5", 1, 1},         {"-0x1F", 1, 1},       {"", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QTas::checkIntegerLiteral(c.token, true), c.signedStatus) << c.token;
    EXPECT_EQ(QTas::checkIntegerLiteral(c.token, false), c.unsignedStatus) << c.token;
  }
}

TEST(ArgumentLiterals, Conversion) {
  struct Case {
    Bytes token;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {"0", 0}, {"-17", -17}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"0xFFFFFFFF", -1}, {"0x10", 16},
  };
  // Hex up to 0xFFFFFFFF keeps its bit pattern, so 0xFFFFFFFF gives -1, while decimal above
  // 2147483647 throws.
  for (const Case& c : cases) EXPECT_EQ(argumentToInt(c.token), c.value) << c.token;
  for (const Bytes token : {"4294967295", "2147483648", "-0x10", "-", "0x", "0x100000000", "--5"})
    EXPECT_THROW(argumentToInt(token), ConversionError) << token;
}

// Unsigned decimals run up to 4294967295; negative ones keep their 32-bit
// pattern, as for the signed type.
TEST(ArgumentLiterals, UnsignedConversion) {
  struct Case {
    Bytes token;
    std::uint32_t value;
  };
  const std::vector<Case> cases = {
      {"3000000000", 3000000000u}, {"4294967295", 4294967295u}, {"-1", 4294967295u}, {"0xB2D05E00", 3000000000u},
  };
  // -1 gives 4294967295 and 0xB2D05E00 gives 3000000000.
  for (const Case& c : cases) EXPECT_EQ(argumentToUnsigned(c.token), c.value) << c.token;
  for (const Bytes token : {"4294967296", "-2147483649", "-0x10", "-", "--5", "0x100000000"})
    EXPECT_THROW(argumentToUnsigned(token), ConversionError) << token;
}

}  // namespace
}  // namespace kirimine::testing
