// Register commands that act only when a flag byte (or a char register) holds
// a given value.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

// Each test gets a fresh TestApp; app() hands back the QP0 it owns, so register and flag banks
// start from their initial state.
class ConditionalTest : public ::testing::Test {
 protected:
  QP0& app() { return *t.app; }
  testing::TestApp t;
};

// The register is reset to 7 before each case, so 7 afterwards means no assignment and 100 means
// the flag matched. The case with flag 0 and value 256 shows the value is compared whole, not cut
// to a byte: 256 would match 0 if only its low byte counted.
TEST_F(ConditionalTest, AcrgustSetsTheRegisterOnlyWhenTheFlagHoldsTheValue) {
  struct Case {
    std::uint8_t flag;
    int value;
    std::uint32_t expected;
  };
  const Case cases[] = {{1, 1, 100}, {0, 1, 7}, {0, 256, 7}, {255, 255, 100}};
  for (const Case& c : cases) {
    app().unsignedRegisters[5] = 7;
    app().flagBytes[3] = c.flag;
    ASSERT_TRUE(app().acrgust(3, c.value, 5, 100));
    EXPECT_EQ(app().unsignedRegisters[5], c.expected) << int{c.flag} << " " << c.value;
  }
}

// The first five calls test flag byte 9 against 2, which it holds, so each assigns; acrgucp and
// acrgscp copy from a source register of their bank rather than taking a constant.
TEST_F(ConditionalTest, EachCommandAssignsItsRegisterWhenTheFlagMatches) {
  QP0& a = app();
  a.flagBytes[9] = 2;
  a.unsignedRegisters[20] = 0xDEADBEEFu;
  a.textRegisters[40] = "from";
  ASSERT_TRUE(a.acrgist(9, 2, 49, -12));
  ASSERT_TRUE(a.acrgcst(9, 2, 199, 0xAB));
  ASSERT_TRUE(a.acrgsst(9, 2, 99, "text"));
  ASSERT_TRUE(a.acrgucp(9, 2, 21, 20));
  ASSERT_TRUE(a.acrgscp(9, 2, 41, 40));
  EXPECT_EQ(a.intRegisters[49], -12);
  EXPECT_EQ(a.charRegisters[199], 0xAB);
  EXPECT_EQ(a.textRegisters[99], "text");
  EXPECT_EQ(a.unsignedRegisters[21], 0xDEADBEEFu);
  EXPECT_EQ(a.textRegisters[41], "from");

  // Value 3 does not match, and these calls use other constants and sources (22 and 42 are never
  // set), so any assignment would show in the checks below.
  ASSERT_TRUE(a.acrgist(9, 3, 49, 5));
  ASSERT_TRUE(a.acrgcst(9, 3, 199, 1));
  ASSERT_TRUE(a.acrgsst(9, 3, 99, "no"));
  ASSERT_TRUE(a.acrgucp(9, 3, 21, 22));
  ASSERT_TRUE(a.acrgscp(9, 3, 41, 42));
  EXPECT_EQ(a.intRegisters[49], -12);
  EXPECT_EQ(a.charRegisters[199], 0xAB);
  EXPECT_EQ(a.textRegisters[99], "text");
  EXPECT_EQ(a.unsignedRegisters[21], 0xDEADBEEFu);
  EXPECT_EQ(a.textRegisters[41], "from");
}

// rgsad(target, a, b) stores text register a followed by b into target. With all three the same,
// "ab" becomes "abab", which needs both sources read before the target is written. rgsad(2, 1, 2)
// then gives "abab" + "XY".
TEST_F(ConditionalTest, RgsadJoinsBeforeItAssigns) {
  app().textRegisters[1] = "ab";
  app().textRegisters[2] = "XY";
  ASSERT_TRUE(app().rgsad(1, 1, 1));
  EXPECT_EQ(app().textRegisters[1], "abab");
  ASSERT_TRUE(app().rgsad(2, 1, 2));
  EXPECT_EQ(app().textRegisters[2], "ababXY");
}

// Char register 6 starts at 250 each time. The tested index 2 is a flag byte, or a char register
// when byCharRegister is set. v = -1 adds its low byte 0xFF: 250 + 255 = 505, and 505 mod 256 =
// 249.
TEST_F(ConditionalTest, AcadcAddsTheLowByteWrapping) {
  struct Case {
    bool byCharRegister;
    std::uint8_t tested, b;
    int v;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {false, 1, 1, 10, 4},   // 250 + 10 wraps to 4
      {false, 1, 2, 10, 250}, // flag does not hold b
      {false, 1, 1, 0x10A, 4},// only the low byte of v is added
      {true, 7, 7, -1, 249},  // ixadc tests char register n
      {true, 7, 8, 5, 250},
  };
  for (const Case& c : cases) {
    app().charRegisters[6] = 250;
    (c.byCharRegister ? app().charRegisters[2] : app().flagBytes[2]) = c.tested;
    ASSERT_TRUE(app().acadc(2, c.b, 6, c.v, c.byCharRegister));
    EXPECT_EQ(app().charRegisters[6], c.expected) << c.byCharRegister << " " << c.v;
  }
}

// Flag byte 0 holds 0 and every case tests against 0, so a call with in-range flag and register
// indexes would match; only the range check can be what refuses it.
TEST_F(ConditionalTest, IndexesOutsideTheirBanksAreRefusedAndNothingChanges) {
  QP0& a = app();
  a.flagBytes[0] = 0;
  struct Case {
    std::function<bool()> command;
    Bytes message;
  };
  const std::vector<Case> cases = {
      {[&] { return a.acrgust(200, 0, 0, 1); }, "index out of range: acrgust flag byte = 200 (0 to 199)"},
      {[&] { return a.acrgust(0, 0, 200, 1); }, "index out of range: acrgust unsigned register = 200 (0 to 199)"},
      {[&] { return a.acrgist(0, 0, 50, 1); }, "index out of range: acrgist int register = 50 (0 to 49)"},
      {[&] { return a.acrgcst(-1, 0, 0, 1); }, "index out of range: acrgcst flag byte = -1 (0 to 199)"},
      {[&] { return a.acrgsst(0, 0, 100, "x"); }, "index out of range: acrgsst text register = 100 (0 to 99)"},
      {[&] { return a.acrgucp(0, 0, 1, 200); }, "index out of range: acrgucp unsigned register = 200 (0 to 199)"},
      {[&] { return a.acrgscp(0, 0, 100, 1); }, "index out of range: acrgscp text register = 100 (0 to 99)"},
      {[&] { return a.rgsad(1, 1, -3); }, "index out of range: rgsad text register = -3 (0 to 99)"},
      {[&] { return a.acadc(200, 0, 0, 1, false); }, "index out of range: acadc flag byte = 200 (0 to 199)"},
      {[&] { return a.acadc(0, 0, 200, 1, true); }, "index out of range: ixadc char register = 200 (0 to 199)"},
      {[&] { return a.acadc(-5, 0, 0, 1, true); }, "index out of range: ixadc tested char register = -5 (0 to 199)"},
  };
  // takeMessages empties the sink, so each case is compared with its own message alone.
  for (const Case& c : cases) {
    EXPECT_FALSE(c.command()) << c.message;
    EXPECT_EQ(t.takeMessages(), Messages{c.message});
  }
  // None of the refused calls touched the index-0 registers.
  EXPECT_EQ(a.unsignedRegisters[0], 0u);
  EXPECT_EQ(a.intRegisters[0], 0);
  EXPECT_EQ(a.charRegisters[0], 0);
  EXPECT_EQ(a.textRegisters[1], "");
}

}  // namespace
}  // namespace kirimine
