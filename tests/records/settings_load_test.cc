// Loading settings texts: the five parse modes, the count check, the refusals
// and the item rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

class SettingsLoadTest : public InterpreterTest {
 protected:
  // The menu engine's currentItem() hides the settings item of the same name.
  QBTxrd2d& records() { return app(); }
  // Writes content to s.txt and sets the item, parse mode and expected word count. It drops
  // earlier messages and returns the result of loadSettings: 0 on success, 1 on refusal.
  int load(const std::string& content, int item, int mode, int count) {
    t.folder.write("s.txt", content);
    records().currentItem = item, app().parseMode = mode, app().expectedCount = count;
    t.takeMessages();
    return app().loadSettings("s.txt");
  }
  // Returns every byte of name row r, padding included, as a string.
  std::string row(int r) const {
    const NameRow& bytes = t.app->nameRows[r];
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(SettingsLoadTest, ModeZeroStoresTwentyNamesAndMissingOnesAreEmpty) {
  std::string names;
  for (int k = 0; k < 22; ++k) names += "n" + std::to_string(k) + " ";
  EXPECT_EQ(load(names, 1, 0, 0), 0);
  // The second group holds n20, n21 and 18 empty names: no word of an
  // earlier file is parsed again.
  EXPECT_EQ(app().btxdt0[0], "n20");
  EXPECT_EQ(app().btxdt0[1], "n21");
  EXPECT_EQ(app().btxdt0[2], "");
  // 22 names make two groups of 20, so stepCount is 2, and both the file name and the count are
  // kept with item 1.
  EXPECT_EQ(app().stepCount, 2);
  EXPECT_EQ(app().settingsFiles[1].fileName, "s.txt");
  EXPECT_EQ(app().settingsFiles[1].stepCount, 2);
}

TEST_F(SettingsLoadTest, ModeOneSetsOnlyTheNamedKeysAndWarnsOfAWordWithoutEquals) {
  app().btxdt1[kBchg] = "old";
  // xyz is no key and is ignored, and siro= sets an empty value. "broken" has no equals sign and
  // gives the one warning, yet stepCount counts all six words.
  EXPECT_EQ(load("com=test dm=12 allnen=no xyz=1 siro= broken", 1, 1, 0), 0);
  EXPECT_EQ(t.takeMessages(), Messages{msg::kEqualNotFound});
  EXPECT_EQ(app().btxdt1[kCom], "test");
  EXPECT_EQ(app().btxdt1[kDm], "12");
  EXPECT_EQ(app().btxdt1[kAllnen], "no");
  EXPECT_EQ(app().btxdt1[kSiro], "");
  EXPECT_EQ(app().btxdt1[kBchg], "old");  // absent keys keep their values
  EXPECT_EQ(app().stepCount, 6);
}

TEST_F(SettingsLoadTest, TooFewWordsAreReportedWithTheFileNameAndNoRuleIsApplied) {
  // Two words against an expected count of 3 fail with the file name in the message; a count of 0
  // accepts them.
  EXPECT_EQ(load("com=a dm=b", 1, 1, 3), 1);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kSettingsTooFewWords) + "s.txt"});
  EXPECT_EQ(load("com=a dm=b", 1, 1, 0), 0);
  EXPECT_EQ(t.takeMessages(), Messages{});
  // The sentinel 99 shows that the failed empty load applied no group.
  app().numberList[0] = 99;
  EXPECT_EQ(load("", 2, 2, 3), 1);  // an empty file takes no step
  EXPECT_EQ(app().stepCount, 0);
  EXPECT_EQ(app().numberList[0], 99);
}

// A reference text shorter than one group (two numbers and a text) is
// refused: the reference of the file loaded before it is not applied again.
TEST_F(SettingsLoadTest, ModeThreeRefusesAFileShorterThanOneGroup) {
  // A complete group is loaded first, so a refused load must visibly keep its values.
  ASSERT_EQ(load("5 6 First", 3, 3, 0), 0);
  for (const std::string content : {"", "7", "7 8"}) {
    SCOPED_TRACE(content);
    app().charRegisters[113] = 0xAA, app().textRegisters[0] = "kept";
    EXPECT_EQ(load(content, 3, 3, 0), 1);
    EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kSettingsTooFewWords) + "s.txt"});
    EXPECT_EQ(app().charRegisters[113], 0xAA);
    EXPECT_EQ(app().textRegisters[0], "kept");
  }
  // A short last group of a longer file stays unstored; the first is applied.
  EXPECT_EQ(load("1 2 Whole 3 4", 3, 3, 0), 0);
  EXPECT_EQ(t.takeMessages(), Messages{});
  EXPECT_EQ(app().charRegisters[113], 1);
  EXPECT_EQ(app().charRegisters[114], 2);
  EXPECT_EQ(app().textRegisters[0], "Whole");
}

// Settings texts of old editors end with Ctrl-Z, which is no word of them.
TEST_F(SettingsLoadTest, CtrlZEndsASettingsText) {
  // The text ends in CR LF and then Ctrl-Z. With an expected count of 2, the load passes only if
  // Ctrl-Z is not taken as a third word.
  EXPECT_EQ(load("com=z dm=1\r\n\x1A", 1, 1, 2), 0);
  EXPECT_EQ(t.takeMessages(), Messages{});
  EXPECT_EQ(app().btxdt1[kCom], "z");
  EXPECT_EQ(app().stepCount, 2);
}

TEST_F(SettingsLoadTest, ModeTwoKeepsTheLastCompleteGroup) {
  // Seven numbers in groups of three are 1 2 3, 4 5 6 and a lone 7. The lone 7 is dropped, so
  // numberList holds 4, 5, 6.
  EXPECT_EQ(load("1 2 3 4 5 6 7", 0, 2, 3), 0);
  EXPECT_EQ(app().numberList[0], 4);
  EXPECT_EQ(app().numberList[1], 5);
  EXPECT_EQ(app().numberList[2], 6);
}

TEST_F(SettingsLoadTest, ModeThreeTakesTwoLowBytesAndAText) {
  // 258 is 0x102, and only its low byte 2 is kept. The text is stored byte for byte, and a word
  // that is not a number throws ConversionError.
  EXPECT_EQ(load("258 7 \x95\x90\x93\x63", 0, 3, 0), 0);
  EXPECT_EQ(app().referenceEntry.first, 2);
  EXPECT_EQ(app().referenceEntry.second, 7);
  EXPECT_EQ(app().referenceEntry.text, "\x95\x90\x93\x63");
  EXPECT_THROW(load("x 1 t", 0, 3, 0), ConversionError);
}

TEST_F(SettingsLoadTest, ModeTwentyOneFillsTheRowFieldByField) {
  // The row starts as 0xEE, so the last 8 of the 40 compared bytes show that the load writes only
  // the first 32.
  app().nameRows[0].fill(0xEE);
  // The four words fill the row's fields in order, padded with NUL and spaces; CDEFGH is cut to
  // CDEFG.
  EXPECT_EQ(load("AB CDEFGH X Y", 21, 21, 0), 0);
  EXPECT_EQ(row(0), std::string("AB\0  CDEFGX\0   Y\0         ABCDEF", 32) + std::string(8, '\xEE'));
  EXPECT_EQ(app().rowCount, 1);
}

TEST_F(SettingsLoadTest, NameRowsBeyondOneHundredAreRefused) {
  std::string content;
  // 101 rows of four words. The 101st is refused with one message, while the load still returns 0.
  for (int k = 0; k < 101; ++k) content += "a b c d\n";
  EXPECT_EQ(load(content, 21, 21, 0), 0);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kNameRowsFull) + "s.txt"});
  EXPECT_EQ(app().rowCount, 100);
}

TEST_F(SettingsLoadTest, WordsBeyondFiveHundredAreNotRead) {
  std::string content;
  // 501 words. Only 500 are read, so the last com value stored is 499.
  for (int k = 0; k < 501; ++k) content += "com=" + std::to_string(k) + " ";
  EXPECT_EQ(load(content, 1, 1, 0), 0);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kTooManyWords) + "s.txt (500)"});
  EXPECT_EQ(app().btxdt1[kCom], "499");
}

TEST_F(SettingsLoadTest, ModesThatTakeNoWordsAndItemsOutsideTheTableAreRefused) {
  struct Case {
    int item, mode, count;
    Bytes message;
  };
  // Refused are mode 4 with count 0, mode 2 with count 0 or 6, and the items 30 and −1.
  const Case cases[] = {
      {1, 4, 0, Bytes(msg::kParseModeRefused) + "4 count 0: s.txt"},
      {1, 2, 0, Bytes(msg::kParseModeRefused) + "2 count 0: s.txt"},
      {1, 2, 6, Bytes(msg::kParseModeRefused) + "2 count 6: s.txt"},
      {30, 1, 0, Bytes(msg::kSettingsItemRefused) + "30"},
      {-1, 1, 0, Bytes(msg::kSettingsItemRefused) + "-1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load("1 2 3", c.item, c.mode, c.count), 1);
    EXPECT_EQ(t.takeMessages(), Messages{c.message});
  }
}

TEST_F(SettingsLoadTest, AMissingFileFailsAndAppliesNothing) {
  records().currentItem = 2, app().parseMode = 2, app().expectedCount = 3;
  // The sentinel 77 shows that a file that cannot be opened applies nothing.
  app().charRegisters[31] = 77;
  EXPECT_EQ(app().loadSettings("none.txt"), 1);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kTextOpenError) + " none.txt"});
  EXPECT_EQ(app().charRegisters[31], 77);
}

// Number rules: flag markers for numbers above 0, values into char registers.
TEST_F(SettingsLoadTest, NumberItemRulesSetMarkersAndRegisters) {
  struct Case {
    int item, count;
    std::string numbers;
    std::vector<int> flags;             // flag bytes that get their marker
    std::vector<int> untouchedFlags;    // flag bytes of numbers that are 0
    std::vector<std::pair<int, int>> registers;
  };
  // Item 2 stores two bytes per number, low byte first (1500 gives DC 05). Items 6 and 7 keep one
  // byte each, so 300 becomes 44 = 300 − 256. Item 8 uses two bytes, so 256 gives 00 01. Item 9
  // puts 65535 in 75 and 76 as FF FF.
  const std::vector<Case> cases = {
      {2, 3, "1500 0 2", {13, 15}, {14}, {{31, 0xDC}, {32, 0x05}, {33, 0}, {34, 0}, {35, 2}, {36, 0}}},
      {6, 4, "1 0 300 4", {26, 28, 29}, {27}, {{51, 1}, {52, 0}, {53, 44}, {54, 4}}},
      {7, 3, "0 9 8", {34, 35}, {33}, {{55, 0}, {56, 9}, {57, 8}}},
      {8, 3, "256 1 0", {43, 44}, {45}, {{61, 0}, {62, 1}, {63, 1}, {64, 0}, {65, 0}}},
      {9, 3, "3 0 65535", {73, 75}, {74}, {{71, 3}, {72, 0}, {75, 0xFF}, {76, 0xFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The 0xAA fill lets the test see that a 0 number leaves its flag byte alone.
    app().flagBytes.cells.fill(0xAA);
    EXPECT_EQ(load(c.numbers, c.item, 2, c.count), 0);
    for (int f : c.flags) EXPECT_EQ(app().flagBytes[f], f);
    for (int f : c.untouchedFlags) EXPECT_EQ(app().flagBytes[f], 0xAA);
    for (auto [reg, value] : c.registers) EXPECT_EQ(app().charRegisters[reg], value) << reg;
  }
}

TEST_F(SettingsLoadTest, ReferenceAndProvinceAndRowRules) {
  for (int item = 3; item <= 5; ++item) {
    EXPECT_EQ(load(std::to_string(item) + " 9 name" + std::to_string(item), item, 3, 0), 0);
    // Item i stores its two numbers in char registers 113 + 2(i − 3) and 114 + 2(i − 3) and its
    // text in text register i − 3.
    EXPECT_EQ(app().charRegisters[113 + 2 * (item - 3)], item);
    EXPECT_EQ(app().charRegisters[114 + 2 * (item - 3)], 9);
    EXPECT_EQ(app().textRegisters[item - 3], "name" + std::to_string(item));
  }
  // Item 10 takes step 100 and base −50. The three two-byte registers from 81 hold base plus 1, 2
  // and 3 steps: 50, 150, 250.
  EXPECT_EQ(load("100 -50", 10, 2, 2), 0);
  EXPECT_EQ(app().provinceStep, 100);
  EXPECT_EQ(app().provinceBase, -50);
  const int expected[] = {50, 150, 250};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(app().charRegisters[81 + 2 * k], expected[k] & 0xFF);
    EXPECT_EQ(app().charRegisters[82 + 2 * k], expected[k] >> 8);
  }
}

TEST_F(SettingsLoadTest, ItemZeroChoosesTheChangeFileByTheFlagByteOfParameterZero) {
  app().parameterTexts[0] = "set/", app().parameterTexts[1] = ".txt";
  app().parameterInts[0] = 2;
  // Parameter int 0 names flag byte 2, whose 19 picks the 20th name, f19; it becomes chgf19 and
  // the load name set/chgf19.txt.
  app().flagBytes[2] = 19;
  std::string names;
  for (int k = 0; k < 20; ++k) names += "f" + std::to_string(k) + " ";
  EXPECT_EQ(load(names, 0, 0, 20), 0);
  EXPECT_EQ(app().changeFileName, "chgf19");
  EXPECT_EQ(app().keyValueName, "chgf19");
  EXPECT_EQ(app().loadName, "set/chgf19.txt");
  // 20 lies beyond the 20 names, so it is refused and changeFileName keeps chgf19.
  app().flagBytes[2] = 20;
  EXPECT_EQ(load(names, 0, 0, 20), 1);
  EXPECT_EQ(t.takeMessages(), Messages{Bytes(msg::kNameChoiceRefused) + "flag byte 2 holds 20"});
  EXPECT_EQ(app().changeFileName, "chgf19");
}

}  // namespace
}  // namespace kirimine::testing
