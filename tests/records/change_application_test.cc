// Applying a change file in its fixed order, the relation rule, the dialog
// procedures and the record operations of the BTX action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using Messages = std::vector<Bytes>;

class ChangeApplicationTest : public InterpreterTest {
 protected:
  // The menu engine's currentItem() hides the settings item of the same name.
  QBTxrd2d& records() { return app(); }
  void SetUp() override {
    InterpreterTest::SetUp();
    app().parameterTexts[0] = "set/";
    app().parameterTexts[1] = ".txt";
  }
  // Loads a change file as item 1 in mode 1.
  void loadChange(const std::string& words) {
    t.folder.write("set/chg.txt", words);
    records().currentItem = 1, app().parseMode = 1, app().expectedCount = 0;
    ASSERT_EQ(app().loadSettings("set/chg.txt"), 0);
  }
  static std::string allNoExceptDm() {
    return "com=c dm=oda bchg=no bmode=dm bsiro=no bskla=no bsklb=no bnen=no bhei=no allnen=no gchg=no siro=no "
           "kuni=no seir=no";
  }
};

// With every switch at no, only the dm key has work to do: set/regioda.txt is the one file loaded,
// and the test expects only two ranges of flag bytes to be cleared.
TEST_F(ChangeApplicationTest, KeysThatAreNoClearTheirRangesAndLoadOnlyTheHouseFile) {
  t.folder.write("set/regioda.txt", "7 8 Oda");
  loadChange(allNoExceptDm());
  // Every flag byte starts as 0xAA, so the loop below can tell a cleared cell (0) from one the
  // change file left alone.
  app().flagBytes.cells.fill(0xAA);
  t.takeMessages();
  app().applyChangeFile();
  EXPECT_EQ(t.takeMessages(), Messages{});
  for (int n = 0; n < kFlagByteCount; ++n) {
    // The expected cleared ranges are 10..109 and 113..119; bytes 110..112 and everything below 10
    // or above 119 must keep the 0xAA fill.
    const bool cleared = (n >= 10 && n <= 109) || (n >= 113 && n <= 119);
    EXPECT_EQ(app().flagBytes[n], cleared ? 0 : 0xAA) << n;
  }
  // The two numbers and the text of set/regioda.txt go to char registers 113 and 114 and text
  // register 0, and that file name is kept as item 3.
  EXPECT_EQ(app().charRegisters[113], 7);
  EXPECT_EQ(app().charRegisters[114], 8);
  EXPECT_EQ(app().textRegisters[0], "Oda");
  EXPECT_EQ(app().settingsFiles[3].fileName, "set/regioda.txt");
}

TEST_F(ChangeApplicationTest, EveryKeySetsItsMarkersAndLoadsItsFileAsItsItem) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"set/regioda.txt", "1 2 Oda"},     {"set/regigun1.txt", "3 4 Gun"}, {"set/allnena.txt", "5 0 6"},
      {"set/bsklaa.txt", "1 2 3 4"},      {"set/bsklba.txt", "5 6 7"},    {"set/bnena.txt", "1 1 1"},
      {"set/siroa.txt", "2 2 2"},         {"set/kunia.txt", "10 1"},      {"set/seira.txt", "2 0 5 0 1"}};
  for (const auto& [name, content] : files) t.folder.write(name, content);
  // Every switch is set and bmode is gun, so the bsiro reference gun1 is looked for as
  // set/regigun1.txt and loaded as item 4, while the province item 5 stays unset.
  loadChange("com=c dm=oda bchg=yes bmode=gun bsiro=gun1 bskla=a bsklb=a bnen=a bhei=yes allnen=a gchg=yes "
             "siro=a kuni=a seir=a");
  t.takeMessages();
  app().applyChangeFile();
  EXPECT_EQ(t.takeMessages(), Messages{});
  // Each pair is a flag byte and the marker it must hold. Most markers equal their own index, but
  // flag byte 22 holds 24, the range marker of gun mode.
  const std::vector<std::pair<int, int>> markers = {
      {11, 11}, {13, 13}, {15, 15}, {21, 21}, {22, 24}, {24, 24}, {31, 31}, {41, 41},
      {51, 51}, {61, 61}, {71, 71}, {81, 81}, {91, 91}, {93, 93}, {95, 95}, {97, 97}};
  for (auto [n, v] : markers) EXPECT_EQ(app().flagBytes[n], v) << n;
  EXPECT_EQ(app().flagBytes[14], 0);  // the second age number is 0
  // The first number of set/regigun1.txt, 3, lands in char register 115, next to the house numbers
  // in 113 and 114.
  EXPECT_EQ(app().charRegisters[115], 3);
  EXPECT_EQ(app().textRegisters[1], "Gun");
  const std::vector<std::pair<int, std::string>> items = {
      {2, "set/allnena.txt"}, {3, "set/regioda.txt"}, {4, "set/regigun1.txt"}, {6, "set/bsklaa.txt"},
      {7, "set/bsklba.txt"},  {8, "set/bnena.txt"},   {9, "set/siroa.txt"},    {10, "set/kunia.txt"},
      {11, "set/seira.txt"}};
  for (const auto& [item, name] : items) EXPECT_EQ(app().settingsFiles[item].fileName, name) << item;
  // Item 5 is only loaded in kuni mode, so here its file name stays empty.
  EXPECT_EQ(app().settingsFiles[5].fileName, "");
}

TEST_F(ChangeApplicationTest, RangeMarkerFollowsTheMode) {
  t.folder.write("set/regioda.txt", "1 2 Oda");
  t.folder.write("set/regic.txt", "1 2 C");
  struct Case {
    const char* mode;
    int marker, item;  // the item the bsiro reference is loaded as, -1 for none
  };
  // The mode chooses the marker written into flag byte 22 (22 for dm, 24 for gun, 26 for kuni) and
  // the item the bsiro file is loaded as: none, 4 or 5.
  for (const Case& c : {Case{"dm", 22, -1}, {"gun", 24, 4}, {"kuni", 26, 5}}) {
    // The appended words come after bchg=no, bsiro=no and bmode=dm of the base text. Because the
    // later value of a key wins, these settings take effect.
    loadChange(allNoExceptDm() + " bchg=yes bsiro=c bmode=" + c.mode);
    // Items 4 and 5 are cleared on each pass, so a name left by an earlier mode cannot satisfy the
    // check.
    app().settingsFiles[4].fileName.clear(), app().settingsFiles[5].fileName.clear();
    app().applyChangeFile();
    EXPECT_EQ(app().flagBytes[22], c.marker) << c.mode;
    for (int i : {4, 5}) EXPECT_EQ(app().settingsFiles[i].fileName, i == c.item ? "set/regic.txt" : "") << c.mode;
  }
}

TEST_F(ChangeApplicationTest, RelationRuleFollowsItsTable) {
  t.folder.write("set/seira.txt", "2 0 5 0 1");
  // Item 11 in parse mode 2 reads groups of five numbers. Char register 94 and int register 4 get
  // sentinels to show that a zero number leaves its slot alone.
  records().currentItem = 11, app().parseMode = 2, app().expectedCount = 5;
  app().charRegisters[94] = 0xAA, app().intRegisters[4] = -1;
  ASSERT_EQ(app().loadSettings("set/seira.txt"), 0);
  // The numbers 2, 5 and 1 sit at positions 0, 2 and 4. Each marks its flag byte (93, 95 or 97)
  // with that byte's own index and stores its value in flag byte 103, 105 or 107.
  EXPECT_EQ(app().flagBytes[93], 93);
  EXPECT_EQ(app().flagBytes[95], 95);
  EXPECT_EQ(app().flagBytes[97], 97);
  EXPECT_EQ(app().flagBytes[103], 2);
  EXPECT_EQ(app().flagBytes[105], 5);
  EXPECT_EQ(app().flagBytes[107], 1);
  EXPECT_EQ(app().charRegisters[93], 25);
  EXPECT_EQ(app().charRegisters[95], 100);
  EXPECT_EQ(app().charRegisters[97], 0);
  EXPECT_EQ(app().intRegisters[3], 160);
  EXPECT_EQ(app().intRegisters[5], 160);
  EXPECT_EQ(app().intRegisters[7], 176);
  EXPECT_EQ(app().charRegisters[103], 25);
  EXPECT_EQ(app().charRegisters[105], 29);
  EXPECT_EQ(app().charRegisters[107], 21);
  EXPECT_EQ(app().charRegisters[94], 0xAA);  // groups 1 and 3 untouched
  EXPECT_EQ(app().intRegisters[4], -1);
  // percent is indexed by the value v: 1 gives 0, 2 gives 25, 3 gives 50, 4 gives 75, and 5 and 6
  // give 100. So "2 0 5 0 1" yields 25, 100 and 0 in char registers 93, 95 and 97.
  const int percent[] = {0, 0, 25, 50, 75, 100, 100};
  // The int and char results depend only on the position k and not on the value; the loop checks
  // this for every v from 1 to 6.
  const int intValue[] = {160, 160, 160, 144, 176}, charValue[] = {25, 27, 29, 22, 21};
  for (int v = 1; v <= 6; ++v) {
    for (int k = 0; k < 5; ++k) {
      app().relationRule(k, v);
      EXPECT_EQ(app().charRegisters[93 + k], percent[v]);
      EXPECT_EQ(app().intRegisters[3 + k], intValue[k]);
      EXPECT_EQ(app().charRegisters[103 + k], charValue[k]);
      EXPECT_EQ(app().flagBytes[103 + k], v);
    }
  }
}

TEST_F(ChangeApplicationTest, DialogNumbersGiveTheScanSettings) {
  struct Case {
    const char* text;
    int reg0, flag3, char14;
  };
  // Each case gives dialog text 2 and the expected int register 0, flag byte 3 and char register
  // 14. "12", "" and "4x" all end as 9, and flag byte 3 is 1 only for the texts 1 and 2.
  for (const Case& c : {Case{"3", 3, 0, 0}, {"2", 2, 1, 64}, {"12", 9, 0, 96}, {"", 9, 0, 96}, {"4x", 9, 0, 96},
                        {"8", 8, 0, 80}, {"1", 1, 1, 0}}) {
    // Dialog texts 3 and 4 stay "1" and "6", so int registers 1 and 2 and flag bytes 4 and 5 are
    // checked against the same values in every case.
    app().dialogText2 = c.text, app().dialogText3 = "1", app().dialogText4 = "6";
    app().convertDialogNumbers();
    EXPECT_EQ(app().intRegisters[0], c.reg0) << c.text;
    EXPECT_EQ(app().intRegisters[1], 1);
    EXPECT_EQ(app().intRegisters[2], 6);
    EXPECT_EQ(app().flagBytes[3], c.flag3) << c.text;
    EXPECT_EQ(app().flagBytes[4], 2);
    EXPECT_EQ(app().flagBytes[5], 1);
    EXPECT_EQ(app().charRegisters[14], c.char14) << c.text;
  }
  // A number that overflows int comes back as 0, while the largest int, 2147483647, comes through
  // unchanged.
  EXPECT_EQ(dialogNumber("99999999999"), 0);
  EXPECT_EQ(dialogNumber("2147483647"), 2147483647);
}

TEST_F(ChangeApplicationTest, NarrowingKeepsTheMarkedOfTheFirstTwentyEntries) {
  // The entry at position p (counted from 1) holds 99 + p, so each kept entry shows where it came
  // from.
  for (int k = 0; k < 25; ++k) app().dataList[k] = 100 + k;
  app().finalDataCount = 25;
  app().flagBytes[5] = 1;
  // Flag byte 5 at 1 switches narrowing on, and int registers 1 and 2 give the wanted positions,
  // 18 to 40.
  app().intRegisters[1] = 18, app().intRegisters[2] = 40;
  app().narrowDataList();
  ASSERT_EQ(app().finalDataCount, 3);  // positions 18..20; 21..25 lie beyond the mask
  EXPECT_EQ(app().dataList[0], 117);
  EXPECT_EQ(app().dataList[2], 119);
  app().finalDataCount = 4;
  // With the range 1 to 6, all four remaining entries lie inside it, so the count stays 4.
  app().intRegisters[1] = 1, app().intRegisters[2] = 6;
  app().narrowDataList();
  EXPECT_EQ(app().finalDataCount, 4);
  // With flag byte 5 at 0, narrowing is off and the count stays 4 whatever range is set.
  app().flagBytes[5] = 0;
  app().intRegisters[1] = 2;
  app().narrowDataList();
  EXPECT_EQ(app().finalDataCount, 4);
}

TEST_F(ChangeApplicationTest, DialogNumberBytesGoToTheNamedCharRegisters) {
  app().dialogText2 = "12";
  // Parameter int 0 is the byte count, and parameter ints 2, 3 and 4 name the char registers that
  // receive the bytes in order.
  app().parameterInts[0] = 3, app().parameterInts[1] = 1;
  app().parameterInts[2] = 20, app().parameterInts[3] = 21, app().parameterInts[4] = 22;
  ASSERT_TRUE(app().storeDialogNumberBytes());
  // "12" becomes 120000 in int register 0. That is 0x01D4C0, stored low byte first as C0, D4, 01.
  EXPECT_EQ(app().intRegisters[0], 120000);
  EXPECT_EQ(app().charRegisters[20], 0xC0);
  EXPECT_EQ(app().charRegisters[21], 0xD4);
  EXPECT_EQ(app().charRegisters[22], 0x01);
  t.takeMessages();
  // A count of 5 and a char register of 200 are each refused with a message naming the bad value.
  app().parameterInts[0] = 5;
  EXPECT_FALSE(app().storeDialogNumberBytes());
  app().parameterInts[0] = 3, app().parameterInts[4] = 200;
  EXPECT_FALSE(app().storeDialogNumberBytes());
  EXPECT_EQ(t.takeMessages(), (Messages{Bytes(msg::kRecordIndexRefused) + "byte count 5 (at most 4)",
                                        Bytes(msg::kRecordIndexRefused) + "char register 200"}));
}

// A count of 0 or below stores no byte, yet int register 0 gets the number
// and the program goes on.
TEST_F(ChangeApplicationTest, DialogNumberBytesWithNoCountStoreNothingAndTheRunGoesOn) {
  app().dialogText2 = "7";
  // The script sets parameter ints 0, 1 and 2 before btxdo 7 runs the byte store, so the count
  // under test reaches the procedure through a program.
  for (const std::string count : {"0", "-1", "-2147483647"}) {
    SCOPED_TRACE(count);
    app().intRegisters[0] = -5;
    app().charRegisters[20] = 0xAA;
    EXPECT_EQ(run("btxprmi 0 " + count + "\nbtxprmi 1 1\nbtxprmi 2 20\nbtxdo 7\nsm after\n"), 0);
    EXPECT_EQ(shown(), Messages{"after"});
    // The number is still scaled, 7 to 70000, while char register 20 keeps its 0xAA because no
    // byte was stored.
    EXPECT_EQ(app().intRegisters[0], 70000);
    EXPECT_EQ(app().charRegisters[20], 0xAA);
  }
}

TEST_F(ChangeApplicationTest, ReferenceByFlagAndDialogFileName) {
  t.folder.write("set/regiabc.txt", "1 2 Abc");
  app().dialogText1 = "abc";
  app().parameterInts[0] = 7;
  for (int range : {0, 1, 2}) {
    app().flagBytes[7] = static_cast<std::uint8_t>(range);
    ASSERT_TRUE(app().loadReferenceByFlag());
    EXPECT_EQ(app().textRegisters[range], "Abc");
    EXPECT_EQ(app().settingsFiles[3 + range].fileName, "set/regiabc.txt");
  }
  app().parameterInts[0] = 200;
  // Parameter int 200 names a flag byte that the call refuses, so it returns false.
  EXPECT_FALSE(app().loadReferenceByFlag());
  // The name is the "set/" prefix, then dialog text 1, then the ".txt" suffix from SetUp.
  app().makeDialogFileName();
  EXPECT_EQ(app().flagTextCell, "set/abc.txt");
}

TEST_F(ChangeApplicationTest, GapRulesMoveTheFirstValueTowardsTheSecond) {
  struct Case {
    int type, a, b, result;
  };
  // Type 0 moves a to b − 20 for a gap of 60 but not for a gap of 30. Type 1 does so when a lies
  // above b − 20, and 10 − 20 = −10 wraps to 65526 in 16 bits. Type 5 changes nothing.
  for (const Case& c : {Case{0, 1500, 1560, 1540}, {0, 1500, 1530, 1500}, {1, 1550, 1560, 1540},
                        {1, 1500, 1560, 1500}, {1, 30, 10, 65526}, {5, 30, 10, 30}}) {
    // Each value is split into a low and a high char register: a goes in 46 and 47, b in 43 and
    // 44. An empty return means no refusal.
    app().charRegisters[46] = c.a & 0xFF, app().charRegisters[47] = c.a >> 8;
    app().charRegisters[43] = c.b & 0xFF, app().charRegisters[44] = c.b >> 8;
    EXPECT_EQ(app().recordOperation(c.type), "");
    EXPECT_EQ(app().charRegisters[46] + 256 * app().charRegisters[47], c.result) << c.type << " " << c.a;
  }
}

// The name row of the record is chosen by a pass counter; the scan engine's
// BTX action copies it into the block and the block is written back.
TEST_F(ChangeApplicationTest, BtxActionCopiesNameRowsIntoTheBlocksOfARun) {
  t.folder.write("names.txt", "AB CD E F\nGH IJ K L\n");
  records().currentItem = 21, app().parseMode = 21, app().expectedCount = 0;
  // Mode 21 turns each line of names.txt into one name row, so two rows are loaded.
  ASSERT_EQ(app().loadSettings("names.txt"), 0);
  t.folder.write("data.bin", std::string(30, '.'));
  // Parameters 0, 1 and 2 choose pass counter 0, offset 2 and length 5. Block 0 gets the first
  // five bytes of row 0 at offset 2, block 1 gets those of row 1, and block 2 has no row left and
  // stays unchanged.
  EXPECT_EQ(run("btxprmi 0 0\nbtxprmi 1 2\nbtxprmi 2 5\n"
                "file data.bin\n"
                "finf 0 10 3\n"
                "tr PC 0 00\n"  // pass counter 0 counts the blocks before
                "tr BTX 21 00\n"
                "oacc\n"),
            0);
  EXPECT_EQ(shown(), Messages{});
  EXPECT_EQ(t.folder.read("data.bin"),
            std::string("..AB\0  ...", 10) + std::string("..GH\0  ...", 10) + std::string(10, '.'));
}

TEST_F(ChangeApplicationTest, NameRowCopyOutsideItsRowOrTheBufferIsRefused) {
  // A single row filled with 'x', so any byte that is copied is visible in the write buffer.
  app().rowCount = 1;
  app().nameRows[0].fill('x');
  struct Case {
    int counter, offset, length;
    Bytes refusal;
  };
  // Each case must return its refusal and leave blockModified at 0: an offset past 4095, a
  // negative offset, a length of 41, and a pass counter of 50.
  for (const Case& c : {Case{0, 4096, 5, Bytes(msg::kNameRowCopyRefused) + "offset 4096 length 5"},
                        {0, 0, 41, Bytes(msg::kNameRowCopyRefused) + "offset 0 length 41"},
                        {0, -1, 1, Bytes(msg::kNameRowCopyRefused) + "offset -1 length 1"},
                        {50, 0, 1, Bytes(msg::kRecordIndexRefused) + "pass counter 50"}}) {
    app().parameterInts[0] = c.counter, app().parameterInts[1] = c.offset, app().parameterInts[2] = c.length;
    app().scan.blockModified = 0;
    EXPECT_EQ(app().recordOperation(21), c.refusal);
    EXPECT_EQ(app().scan.blockModified, 0);
  }
  // Offset 4095 with length 5 is accepted. The last copied byte lands at 4095 + 4 = 4099, and the
  // block is marked modified.
  app().parameterInts[0] = 0, app().parameterInts[1] = 4095, app().parameterInts[2] = 5;
  EXPECT_EQ(app().recordOperation(21), "");
  EXPECT_EQ(app().writeBuffer[4099], 'x');
  EXPECT_EQ(app().scan.blockModified, 1);
  app().passCounters[0].count = 1;  // past the loaded rows: nothing happens
  app().scan.blockModified = 0;
  EXPECT_EQ(app().recordOperation(21), "");
  EXPECT_EQ(app().scan.blockModified, 0);
}

}  // namespace
}  // namespace kirimine::testing
