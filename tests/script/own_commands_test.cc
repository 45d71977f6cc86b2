// The commands that the interpreter carries out on its own registers, texts,
// flags and the condition chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using OwnCommands = InterpreterTest;

// find START REG LAST adds one EQ test (code 1) for each char register from REG through LAST
// inclusive, and the test for register REG+k looks at position START+k. So "find 10 5 7" adds
// tests of 0x41, 0x82 and 0x00 at positions 10, 11 and 12.
TEST_F(OwnCommands, FindAddsOneEqualTestPerCharRegister) {
  app().charRegisters[5] = 0x41;
  app().charRegisters[6] = 0x82;
  app().charRegisters[7] = 0x00;

  app().chainReset();
  EXPECT_EQ(run("find 10 5 4"), 0);
  // When the last register is below the first, nothing is added and the cursor stays at 1, where
  // chainReset leaves it.
  EXPECT_EQ(app().chainCursor, 1);

  app().chainReset();
  EXPECT_EQ(run("find 10 5 5"), 0);
  ASSERT_EQ(app().chainCursor, 2);
  EXPECT_EQ(app().chain[1].code, 1);
  EXPECT_EQ(app().chain[1].position, 10);
  EXPECT_EQ(app().chain[1].value, 0x41);
  // Each new entry is reached from the previous entry's trueLink, so the tests hang in one line
  // from the head entry 0.
  EXPECT_EQ(app().chain[0].trueLink, 1);

  app().chainReset();
  EXPECT_EQ(run("find 10 5 7"), 0);
  ASSERT_EQ(app().chainCursor, 4);
  const std::vector<std::uint8_t> values = {0x41, 0x82, 0x00};
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(app().chain[n].code, 1) << n;
    EXPECT_EQ(app().chain[n].position, 9 + n) << n;
    EXPECT_EQ(app().chain[n].value, values[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(app().chain[n - 1].trueLink, n) << n;
  }
}

// With the cursor at 199 there is room for one more entry. Register 5's test fills entry 199 and
// the cursor reaches 200. The attempt for register 6 then stops the run with result 1, so the
// following adun never runs and the scratch cell stays 0.
TEST_F(OwnCommands, FindStopsAddingWhenTheChainIsFull) {
  app().charRegisters[5] = 0x41;
  app().charRegisters[6] = 0x42;
  app().chainCursor = 199;
  EXPECT_EQ(run("find 10 5 7 adun 1"), 1);  // refused: the run stops with result 1
  EXPECT_EQ(shown(), std::vector<Bytes>{"condition chain full, entries: 199"});
  EXPECT_EQ(app().scratchCell, 0u);
  EXPECT_EQ(app().chainCursor, 200);
  EXPECT_EQ(app().chain[199].position, 10);
  EXPECT_EQ(app().chain[199].value, 0x41);
  EXPECT_EQ(app().chain[198].trueLink, 199);
}

// itfnd REG IREG strips control characters and half-width blanks from both ends of the input text,
// stores it in char registers from REG on, and puts the index of its last byte in int register
// IREG. "a" at 149 ends at 149. The 4-byte text at 146 ends at 149, so registers 148 and 149 hold
// its last two bytes. A text that would run past 149, or a bad index, shows a message, writes
// nothing, and still lets the run finish with 0.
TEST_F(OwnCommands, ItfndCopiesTheTrimmedInputText) {
  struct Case {
    Bytes input;
    std::string arguments;
    std::vector<Bytes> messages;
    Bytes stored;  // char registers 148 and 149
    std::int32_t reg3;
  };
  const std::vector<Case> cases = {
      {"ab", "148 3", {}, "ab", 149},
      {" \t\x01" "ab\r\n ", "148 3", {}, "ab", 149},
      {"\x81@\x82\xA0", "146 3", {}, "\x82\xA0", 149},  // a full-width blank is text
      {"a", "149 3", {}, "-a", 149},
      {"abc", "148 3", {"find length set error"}, "--", -1},
      {"ab", "150 3", {"%c index over error"}, "--", -1},
      {"ab", "-1 3", {"%c index over error"}, "--", -1},
      {"ab", "148 50", {"%i index over error"}, "--", -1},
      {"ab", "148 -1", {"%i index over error"}, "--", -1},
  };
  for (const Case& c : cases) {
    // Filling both char registers with '-' and the int register with -1 shows which bytes each
    // case wrote, and that a refused case wrote none.
    app().charRegisters[148] = '-';
    app().charRegisters[149] = '-';
    app().intRegisters[3] = -1;
    app().setInputText(c.input);
    EXPECT_EQ(run("itfnd " + c.arguments), 0) << c.arguments << " " << c.input;
    EXPECT_EQ(shown(), c.messages) << c.arguments << " " << c.input;
    Bytes stored{static_cast<char>(app().charRegisters[148]), static_cast<char>(app().charRegisters[149])};
    EXPECT_EQ(stored, c.stored) << c.arguments << " " << c.input;
    EXPECT_EQ(app().intRegisters[3], c.reg3) << c.arguments << " " << c.input;
  }
}

TEST_F(OwnCommands, RegisterCopies) {
  app().textRegisters[2] = "two";
  app().textRegisters[5] = "five";
  app().charRegisters[2] = 0x22;
  app().charRegisters[5] = 0x55;
  app().intRegisters[2] = 22;
  app().intRegisters[5] = 55;
  app().unsignedRegisters[2] = 2222;
  app().unsignedRegisters[5] = 5555;
  EXPECT_EQ(run("rgscp 2 5 rgccp 2 5 rgicp 2 5 rgucp 2 5"), 0);
  // rgscp copies into its first argument, the others from it.
  EXPECT_EQ(app().textRegisters[2], "five");
  EXPECT_EQ(app().textRegisters[5], "five");
  // Register 2 keeps 0x22 while register 5 receives it, which shows the direction of rgccp.
  EXPECT_EQ(app().charRegisters[2], 0x22);
  EXPECT_EQ(app().charRegisters[5], 0x22);
  EXPECT_EQ(app().intRegisters[5], 22);
  EXPECT_EQ(app().unsignedRegisters[5], 2222u);
}

TEST_F(OwnCommands, TextRegisterCommands) {
  app().textRegisters[1] = "ab";
  app().textRegisters[2] = "cd";
  app().textRegisters[3] = "a|b c";
  app().textRegisters[4] = "keep";
  // rgscpa A B appends register B to A, even when A and B are the same ("2 2" makes "cdcd"), and
  // strgsclr empties a register. itscnv N sm2 shows register N with each '|' as a blank and leaves
  // the register unchanged; an empty register shows an empty message.
  EXPECT_EQ(run("rgscpa 1 2 rgscpa 2 2 strgsclr 4 itscnv 3 sm2 itscnv 4 sm2"), 0);
  EXPECT_EQ(app().textRegisters[1], "abcd");
  EXPECT_EQ(app().textRegisters[2], "cdcd");
  EXPECT_EQ(app().textRegisters[3], "a|b c");
  EXPECT_EQ(app().textRegisters[4], "");
  EXPECT_EQ(shown(), (std::vector<Bytes>{"a b c", ""}));
}

// Byte 0 of the scratch cell is its least significant byte.
TEST_F(OwnCommands, ScratchCell) {
  struct Case {
    std::string program;
    std::uint32_t cell;
    std::uint8_t reg1;
  };
  // stunc C B puts char register C into byte B of the cell, so "stunc 0 3" turns 0x11223344 into
  // 0xAB223344, and gtunc reads a byte back. adun adds modulo 2^32: 0x11223344 is 287454020, so
  // adding -287454021 gives -1, which is 0xFFFFFFFF. Adding 0x7FFFFFFF twice plus 2 is exactly
  // 2^32, which leaves the cell unchanged.
  const std::vector<Case> cases = {
      {"stunc 0 0", 0x112233ABu, 0},
      {"stunc 0 3", 0xAB223344u, 0},
      {"gtunc 1 0", 0x11223344u, 0x44},
      {"gtunc 1 3", 0x11223344u, 0x11},
      {"stunc 0 1 gtunc 1 1", 0x1122AB44u, 0xAB},
      {"adun 2", 0x11223346u, 0},
      {"adun -287454021", 0xFFFFFFFFu, 0},
      {"adun 0x7FFFFFFF adun 0x7FFFFFFF adun 2", 0x11223344u, 0},
      {"stun 305419896", 0x12345678u, 0},
      {"stun -1", 0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) {
    app().scratchCell = 0x11223344u;
    app().charRegisters[0] = 0xAB;
    app().charRegisters[1] = 0;
    EXPECT_EQ(run(c.program), 0) << c.program;
    EXPECT_EQ(app().scratchCell, c.cell) << c.program;
    EXPECT_EQ(app().charRegisters[1], c.reg1) << c.program;
  }
}

TEST_F(OwnCommands, UnsignedRegisterArithmetic) {
  struct Case {
    std::string program;
    std::uint32_t u0;
  };
  // Before each: u0 = 5, u1 = 0xFFFFFFF0, int register 2 = 3, int register 4 = -1.
  const std::vector<Case> cases = {
      {"rgucpm 0 1 2 8", 0x00000008u},    // 0xFFFFFFF0 + 3 * 8 wraps
      {"rgucpm 0 1 2 5", 0xFFFFFFFFu},
      {"rgucpm 0 1 4 5", 0xFFFFFFEBu},    // minus 5
      {"rgucpm 0 1 2 0x60000000", 0x1FFFFFF0u},
      {"rgucpm 0 0 2 -2", 0xFFFFFFFFu},
      {"rguadd 0 -6", 0xFFFFFFFFu},
      {"rguift 0 5 9", 9u},
      {"rguift 0 4 9", 5u},
      {"strgu 0 -1 rguift 0 -1 7", 7u},
      {"strgu 0 0xFFFFFFFF rguift 0 0x7FFFFFFF 7", 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    app().unsignedRegisters[0] = 5;
    app().unsignedRegisters[1] = 0xFFFFFFF0u;
    app().intRegisters[2] = 3;
    app().intRegisters[4] = -1;
    EXPECT_EQ(run(c.program), 0) << c.program;
    EXPECT_EQ(app().unsignedRegisters[0], c.u0) << c.program;
    // u1 is the source in every rgucpm case, and its unchanged value shows it is only read.
    EXPECT_EQ(app().unsignedRegisters[1], 0xFFFFFFF0u) << c.program;
  }
}

TEST_F(OwnCommands, TextFieldsIntoTheOutputText) {
  auto setField = [&](int n, const Bytes& text, int length) {
    TextField& f = app().textFields[n];
    f.text.fill('\0');
    std::copy(text.begin(), text.end(), f.text.begin());
    f.length = length;
  };
  setField(2, " ab\x82\xA0\t", 7);
  setField(3, "xyz", 2);             // the length cuts
  setField(4, Bytes(100, 'q'), 500);  // at most 99 bytes
  setField(5, Bytes("u\0v", 3), 3); // the text ends at its zero byte
  // Field 2 loses its leading blank and trailing tab, field 3 is cut to its length of 2, and field
  // 5 ends at its zero byte. Within one program amj and the amj2 calls after it join the fields in
  // order.
  EXPECT_EQ(run("amj 2 amj2 3 amj2 5"), 0);
  EXPECT_EQ(app().outputText(), "ab\x82\xA0xyu");
  // In this later run, amj 4 leaves exactly 99 bytes even though the field's length says 500.
  EXPECT_EQ(run("amj 4"), 0);
  EXPECT_EQ(app().outputText(), Bytes(99, 'q'));
  // A field index of 30 stops the run with result 1 and leaves the output text as it was.
  EXPECT_EQ(run("amj 30"), 1);
  EXPECT_EQ(shown(), std::vector<Bytes>{"index out of range: amj argument 1 = 30 (0 to 29)"});
  EXPECT_EQ(app().outputText(), Bytes(99, 'q'));
}

TEST_F(OwnCommands, FlagCommands) {
  app().flagBytes[9] = 0x55;
  // stacf keeps only the low byte of its value: 300 - 256 = 44, and -1 becomes 0xFF. acfcp S D
  // copies flag S into flag D and leaves S unchanged.
  EXPECT_EQ(run("stacf 7 300 stacf 8 -1 acfcp 9 10"), 0);
  EXPECT_EQ(app().flagBytes[7], 44);
  EXPECT_EQ(app().flagBytes[8], 0xFF);
  EXPECT_EQ(app().flagBytes[10], 0x55);
  EXPECT_EQ(app().flagBytes[9], 0x55);
}

TEST_F(OwnCommands, CountMessages) {
  app().hitCount = 12;
  app().passCounters[4].count = 7;
  app().passCounters[5].count = 3;
  // The count follows the text directly, with '|' shown as a blank, so "Hits:|" with hit count 12
  // shows "Hits: 12". ifpcsm N V TEXT shows TEXT only when pass counter N equals V, so only
  // "three" appears.
  EXPECT_EQ(run("sm1 Hits:| smpc 4 Count= ifpcsm 5 3 three ifpcsm 5 4 four"), 0);
  EXPECT_EQ(shown(), (std::vector<Bytes>{"Hits: 12", "Count=7", "three"}));
}

// An index outside its bank stops the run with result 1 and writes nothing.
TEST_F(OwnCommands, IndexOutsideItsBank) {
  struct Case {
    std::string statement;
    Bytes message;
  };
  // Each message names the command, the argument's position, its value and the range of its bank.
  // Flags, char registers and unsigned registers take 0 to 199; text registers take 0 to 99; int
  // registers and pass counters take 0 to 49; a byte of the scratch cell takes 0 to 3.
  const std::vector<Case> cases = {
      {"stacf 200 1", "index out of range: stacf argument 1 = 200 (0 to 199)"},
      {"stacf -1 1", "index out of range: stacf argument 1 = -1 (0 to 199)"},
      {"acfcp 1 200", "index out of range: acfcp argument 2 = 200 (0 to 199)"},
      {"strgc 250 0A", "index out of range: strgc argument 1 = 250 (0 to 199)"},
      {"rgccp 1 200", "index out of range: rgccp argument 2 = 200 (0 to 199)"},
      {"stunc 0 4", "index out of range: stunc argument 2 = 4 (0 to 3)"},
      {"stunc 200 0", "index out of range: stunc argument 1 = 200 (0 to 199)"},
      {"gtunc 1 -1", "index out of range: gtunc argument 2 = -1 (0 to 3)"},
      {"rgicp 1 50", "index out of range: rgicp argument 2 = 50 (0 to 49)"},
      {"strgu 200 1", "index out of range: strgu argument 1 = 200 (0 to 199)"},
      {"rgucpm 1 2 50 1", "index out of range: rgucpm argument 3 = 50 (0 to 49)"},
      {"rgscp 1 100", "index out of range: rgscp argument 2 = 100 (0 to 99)"},
      {"rgscpa 100 1", "index out of range: rgscpa argument 1 = 100 (0 to 99)"},
      {"strgsclr 100", "index out of range: strgsclr argument 1 = 100 (0 to 99)"},
      {"itscnv 100 sm2", "index out of range: itscnv argument 1 = 100 (0 to 99)"},
      {"smpc 50 x", "index out of range: smpc argument 1 = 50 (0 to 49)"},
      {"ifpcng 50 0", "index out of range: ifpcng argument 1 = 50 (0 to 49)"},
      {"find 10 190 200", "index out of range: find argument 3 = 200 (0 to 199)"},
  };
  for (const Case& c : cases) {
    app().scratchCell = 0x11223344u;
    app().chainReset();
    app().charRegisters[1] = 0x11;
    app().textRegisters[1] = "one";
    // If the bad statement did not stop the run, the trailing adun would make the cell 0x11223345.
    // For "find 10 190 200" the cursor staying at 1 shows that the range is checked before any
    // test is added.
    EXPECT_EQ(run(c.statement + " adun 1"), 1) << c.statement;
    EXPECT_EQ(shown(), std::vector<Bytes>{c.message}) << c.statement;
    EXPECT_EQ(app().scratchCell, 0x11223344u) << c.statement;
    EXPECT_EQ(app().chainCursor, 1) << c.statement;
    EXPECT_EQ(app().charRegisters[1], 0x11) << c.statement;
    EXPECT_EQ(app().textRegisters[1], "one") << c.statement;
  }
}

}  // namespace
}  // namespace kirimine::testing
