// The change report and the change file summary in "chgout.txt", compared
// byte for byte, and the byte lengths of their labels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

// L and S fetch a report label and a summary label by index from the message tables.
std::string L(int n) { return msg::kChangeReportLabels[n]; }
std::string S(int n) { return msg::kChangeSummaryLabels[n]; }
// Each item gets one leading space and the line ends with a newline, so line({a, b}) is " a b\n".
std::string line(std::initializer_list<std::string> items) {
  std::string text;
  for (const std::string& item : items) text += " " + item;
  return text + "\n";
}

TEST(ChangeReportLabels, EveryLabelHasItsByteLength) {
  // Expected strlen of each of the 33 report labels, in index order.
  const std::size_t lengths[] = {16, 16, 16, 18, 16, 16, 28, 28, 16, 16, 16, 16, 16, 16, 16, 16, 8,
                                 8,  8,  6,  6,  8,  6,  16, 16, 16, 16, 16, 6,  6,  6,  6,  6};
  for (int n = 0; n < 33; ++n) EXPECT_EQ(std::strlen(msg::kChangeReportLabels[n]), lengths[n]) << n;
  // ファイル名　　：, 」：　 and 大名家（城）  ：「 byte for byte.
  EXPECT_EQ(L(0), "\x83t\x83@\x83" "C\x83\x8B\x96\xBC\x81@\x81@\x81" "F");
  EXPECT_EQ(L(22), "\x81v\x81" "F\x81@");
  EXPECT_EQ(L(3), "\x91\xE5\x96\xBC\x89\xC6\x81i\x8F\xE9\x81j  \x81" "F\x81u");
  // The summary labels are compared byte for byte as well.
  EXPECT_EQ(S(0), "\x82O\x82O");
  EXPECT_EQ(S(19), "\x82P\x82X");
  EXPECT_EQ(S(20), "\x95\xCF\x8DX");
}

class ChangeReportTest : public InterpreterTest {
 protected:
  // All change keys get their no values with dm=oda, so only the house reference is reported, with
  // text Oda and numbers 7 and 8.
  void SetUp() override {
    InterpreterTest::SetUp();
    const char* noValues[] = {"c", "oda", "no", "dm", "no", "no", "no", "no", "no", "no", "no", "no", "no", "no"};
    for (int k = 0; k < kChangeKeyCount; ++k) app().btxdt1[k] = noValues[k];
    app().changeFileName = "chgtest";
    app().textRegisters[0] = "Oda";
    app().charRegisters[113] = 7, app().charRegisters[114] = 8;
  }
  std::string report() {
    app().writeChangeReport();
    return t.readText("chgout.txt");
  }
};

// With every switch at no, the report has nine lines, each switch followed by the no label L(20).
TEST_F(ChangeReportTest, SwitchesThatAreNoGiveNineLines) {
  EXPECT_EQ(report(), line({L(0), "chgtest"}) + line({L(1), "c"}) + line({L(2), L(20)}) +
                          line({L(3), "oda", L(22), "Oda", "7", "8"}) + line({L(4), L(20)}) + line({L(12), L(20)}) +
                          line({L(13), L(20)}) + line({L(14), L(20)}) + line({L(15), L(20)}));
}

TEST_F(ChangeReportTest, GeneralsByCorpsAndRelationsGiveTheirOwnLines) {
  app().btxdt1[kBchg] = "yes", app().btxdt1[kBmode] = "gun", app().btxdt1[kBsiro] = "g1";
  app().btxdt1[kBnen] = "n1", app().btxdt1[kBhei] = "yes", app().btxdt1[kSeir] = "s1", app().btxdt1[kKuni] = "k1";
  app().btxdt1[kAllnen] = "a1";
  // 0xDC + 5 × 256 = 220 + 1280 = 1500, the first number of the general line; the two numbers
  // after it are reported as 0.
  app().charRegisters[31] = 0xDC, app().charRegisters[32] = 5;  // 1500
  app().textRegisters[1] = "Gun";
  app().charRegisters[115] = 3, app().charRegisters[116] = 4;
  app().charRegisters[61] = 1, app().charRegisters[63] = 2, app().charRegisters[65] = 3;
  // The province step and base are reported as they are: 100 and −50.
  app().provinceStep = 100, app().provinceBase = -50;
  // Levels 1, 3 and 5 choose labels 28, 30 and 32, which is 27 plus the level. Level 0 gives
  // L(20), and level 9 gives a line holding only its label.
  const int levels[] = {0, 1, 3, 5, 9};
  for (int k = 0; k < 5; ++k) app().flagBytes[103 + k] = static_cast<std::uint8_t>(levels[k]);
  EXPECT_EQ(report(), line({L(0), "chgtest"}) + line({L(1), "c"}) +
                          line({L(2), L(21), "a1", L(22), "1500", "0", "0"}) +
                          line({L(3), "oda", L(22), "Oda", "7", "8"}) + line({L(4), L(19)}) + line({L(5), L(17)}) +
                          line({L(6), "g1", L(22), "Gun", "3", "4"}) + line({L(8), L(20)}) + line({L(9), L(20)}) +
                          line({L(10), L(21), "n1", L(22), "1", "2", "3"}) + line({L(11), L(19)}) +
                          line({L(12), L(20)}) + line({L(13), L(20)}) +
                          line({L(14), L(21), "k1", L(22), "100", "-50"}) + line({L(15), L(19)}) +
                          line({L(23), L(20)}) + line({L(24), L(28)}) + line({L(25), L(30)}) + line({L(26), L(32)}) +
                          line({L(27)}));
}

TEST_F(ChangeReportTest, ProvinceRangeNamesTheProvinceCastle) {
  app().btxdt1[kBchg] = "yes", app().btxdt1[kBmode] = "kuni", app().btxdt1[kBsiro] = "p";
  app().textRegisters[2] = "Prov";
  app().charRegisters[117] = 1, app().charRegisters[118] = 2;
  const std::string text = report();
  // In kuni mode the range line carries L(18), and the bsiro reference is reported under label 7
  // with text register 2 and char registers 117 and 118.
  EXPECT_NE(text.find(line({L(5), L(18)}) + line({L(7), "p", L(22), "Prov", "1", "2"})), std::string::npos);
}

TEST_F(ChangeReportTest, SummaryWritesOneLinePerChangeFileWithItsComment) {
  app().parameterTexts[0] = "set/", app().parameterTexts[1] = ".txt";
  // Parameter int 0 names flag byte 2, which the summary leaves at 19.
  app().parameterInts[0] = 2;
  std::string expected;
  for (int i = 0; i < 20; ++i) {
    app().btxdt0[i] = "f" + std::to_string(i);
    // File 7 is missing: its line keeps the comment of file 6.
    if (i != 7) t.folder.write("set/chgf" + std::to_string(i) + ".txt", "com=note" + std::to_string(i) + " dm=x");
    const std::string comment = "note" + std::to_string(i == 7 ? 6 : i);
    // Each line holds summary label 20, the index label S(i), the file name "chg" plus the btxdt0
    // entry, label 22 and the comment.
    expected += line({S(20), S(i), S(21), "chgf" + std::to_string(i), S(22), comment});
  }
  t.takeMessages();
  EXPECT_TRUE(app().writeChangeSummary());
  EXPECT_EQ(t.readText("chgout.txt"), expected);
  // Only set/chgf7.txt fails to open, and the summary still returns true.
  EXPECT_EQ(t.takeMessages(), std::vector<Bytes>{Bytes(msg::kTextOpenError) + " set/chgf7.txt"});
  EXPECT_EQ(app().flagBytes[2], 19);
  // The report sets its own labels again.
  EXPECT_EQ(report().substr(0, 17), " " + L(0));
}

}  // namespace
}  // namespace kirimine::testing
