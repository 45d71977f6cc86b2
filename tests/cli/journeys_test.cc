// End-to-end journeys over the example game's data file: kirimine-cli runs the
// items of the menu データファイル on a copy of the built example folder, and
// the data file, the listing and the change report are checked whole.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "support/cli_runner.h"
#include "support/example_folder.h"

namespace kirimine::testing {
namespace {

constexpr char kDataFile[] = "save/kmdata1.dat";
constexpr std::size_t kHeaderLength = 16, kRecordLength = 32, kCrcFirst = 28;
constexpr int kPersonCount = 6;

// Enters the menu データファイル from the top menu (the label of that execute
// is the first line of every journey's output).
constexpr char kEnterDataMenu[] = "select:5 execute ";

// The listing's two header lines: the record bytes 12 to 19, then the name.
constexpr char kListingHead[] =
    "**********: 12 13 14 15 16 17 18 19 \n"
    "----------++--+--+--+--+--+--+--+--+\n";

// CRC-32/MPEG-2 worked bit by bit, independent of the engine's table.
std::uint32_t crc32Mpeg2(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

std::size_t recordStart(int record) { return kHeaderLength + static_cast<std::size_t>(record) * kRecordLength; }

std::string storedCrc(const std::string& file, int record) {
  std::uint32_t crc = crc32Mpeg2(file.substr(recordStart(record), kCrcFirst));
  std::string bytes;
  for (int k = 0; k < 4; ++k) bytes += static_cast<char>((crc >> (24 - 8 * k)) & 0xFF);
  return bytes;
}

struct FieldEdit {
  int record;
  std::size_t offset;
  std::string bytes;
};

// The data file as it must be after the edits: every edited record with its
// checksum recomputed, every other byte as it was.
std::string edited(std::string file, const std::vector<FieldEdit>& edits) {
  for (const FieldEdit& e : edits) file.replace(recordStart(e.record) + e.offset, e.bytes.size(), e.bytes);
  for (const FieldEdit& e : edits) file.replace(recordStart(e.record) + kCrcFirst, 4, storedCrc(file, e.record));
  return file;
}

std::string byte(int value) { return std::string(1, static_cast<char>(value)); }

class DataFileJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    copyExampleInto(folder);
    original = folder.read(kDataFile);
  }
  std::string menu(const std::string& actions) const {
    return cliOutput("--dir " + folder.path().string() + " menu " + kEnterDataMenu + actions);
  }
  std::string sjisFile(const std::string& name) const { return cp932ToUtf8(folder.read(name)); }

  ScratchFolder folder;
  std::string original;
};

TEST_F(DataFileJourney, TheDemoDataFileHoldsSixPersonsWithRightChecksums) {
  struct Person {
    const char* name;
    std::array<int, 6> bytes;  // age, four abilities, house
    int troops;
  };
  const Person persons[kPersonCount] = {
      {"織田信長", {48, 95, 88, 92, 85, 1}, 12000}, {"豊臣秀吉", {45, 90, 70, 95, 91, 1}, 8000},
      {"徳川家康", {41, 88, 80, 90, 93, 2}, 10000}, {"武田信玄", {52, 96, 90, 94, 88, 3}, 15000},
      {"柴田勝家", {58, 82, 93, 51, 40, 1}, 6000},  {"本多忠勝", {36, 75, 99, 55, 45, 2}, 7000},
  };
  ASSERT_EQ(original.size(), kHeaderLength + kPersonCount * kRecordLength);
  EXPECT_EQ(original.substr(0, kHeaderLength), std::string("KRMNSAVE\x01\x00\x06\x00\x20\x00\x00\x00", 16));
  for (int r = 0; r < kPersonCount; ++r) {
    std::string expected = utf8ToCp932(persons[r].name);
    expected.resize(12, '\0');
    for (int b : persons[r].bytes) expected += byte(b);
    expected += byte(persons[r].troops & 0xFF) + byte(persons[r].troops >> 8) + std::string(8, '\0');
    EXPECT_EQ(original.substr(recordStart(r), kCrcFirst), expected) << persons[r].name;
    EXPECT_EQ(original.substr(recordStart(r) + kCrcFirst, 4), storedCrc(original, r)) << persons[r].name;
  }
}

TEST_F(DataFileJourney, EveryDataFileProgramPassesTheCheck) {
  for (const char* name : {"dage", "dabil", "dtroop", "dchg", "dloop", "dlpend"}) {
    // Checked in the game folder, where the data file the programs name lies.
    std::string program = "def/avt5" + std::string(name) + ".def";
    EXPECT_EQ(cliOutput("--dir " + folder.path().string() + " check " + program), "result: 0\n") << name;
  }
}

TEST_F(DataFileJourney, AddingAYearChangesEveryAgeAndListsThePersons) {
  EXPECT_EQ(menu("select:0 execute"), "label: \nmessage: 年齢を一つ加えた武将の数：6\nlabel: \n");
  std::vector<FieldEdit> ages;
  for (int r = 0; r < kPersonCount; ++r) ages.push_back({r, 12, byte(original[recordStart(r) + 12] + 1)});
  EXPECT_EQ(folder.read(kDataFile), edited(original, ages));
  EXPECT_EQ(sjisFile("lsout.txt"), std::string(kListingHead) +
                                       "1         : 30 5F 58 5C 55 01 E0 2E  織田信長\n"
                                       "2         : 2D 5A 46 5F 5B 01 40 1F  豊臣秀吉\n"
                                       "3         : 29 58 50 5A 5D 02 10 27  徳川家康\n"
                                       "4         : 34 60 5A 5E 58 03 98 3A  武田信玄\n"
                                       "5         : 3A 52 5D 33 28 01 70 17  柴田勝家\n"
                                       "6         : 24 4B 63 37 2D 02 58 1B  本多忠勝\n");
}

TEST_F(DataFileJourney, RaisingAbilitiesChangesOnlyThoseBelowSixty) {
  EXPECT_EQ(menu("select:1 execute"), "label: \nmessage: 能力を上げた武将の数：2\nlabel: \n");
  // 柴田勝家 (knowledge 51, politics 40) and 本多忠勝 (55, 45); the others
  // have no ability below sixty and keep their bytes and checksums.
  EXPECT_EQ(folder.read(kDataFile), edited(original, {{4, 15, "\x3C\x3C"}, {5, 15, "\x3C\x3C"}}));
  EXPECT_EQ(sjisFile("lsout.txt"), std::string(kListingHead) +
                                       "1         : 3A 52 5D 33 28 01 70 17  柴田勝家\n"
                                       "2         : 24 4B 63 37 2D 02 58 1B  本多忠勝\n");
}

TEST_F(DataFileJourney, TroopsOfTheHouseTypedIntoTheInputBox) {
  const std::string refused =
      "label: \n"
      "message: その番号の家の武将はいません。家の番号を半角の数字一桁（0～9）で入れてください\n"
      "message: loop step error\n"
      "label: \n";
  struct Case {
    const char* input;
    std::string output;
    std::vector<FieldEdit> edits;
    std::string listing;
  };
  const std::vector<Case> cases = {
      {"2", "label: \nmessage: 兵数を二万にした武将の数：2\nlabel: \n",
       {{2, 18, "\x20\x4E"}, {5, 18, "\x20\x4E"}},
       std::string(kListingHead) + "1         : 29 58 50 5A 5D 02 10 27  徳川家康\n"
                                   "2         : 24 4B 63 37 2D 02 58 1B  本多忠勝\n"},
      {" 3 ", "label: \nmessage: 兵数を二万にした武将の数：1\nlabel: \n",
       {{3, 18, "\x20\x4E"}},
       std::string(kListingHead) + "1         : 34 60 5A 5E 58 03 98 3A  武田信玄\n"},
      {"12", refused, {}, ""},  // house 1 exists, but the input is not one digit
      {"9", refused, {}, ""},
      {"x", refused, {}, ""},
      {"３", refused, {}, ""},  // full-width: the message asks for half-width
      {"", refused, {}, ""},
  };
  for (const Case& c : cases) {
    DataFileJourney::SetUp();
    std::filesystem::remove(folder.path() / "lsout.txt");
    EXPECT_EQ(menu("select:2 'input:" + std::string(c.input) + "' execute"), c.output) << c.input;
    EXPECT_EQ(folder.read(kDataFile), edited(original, c.edits)) << c.input;
    EXPECT_EQ(folder.exists("lsout.txt") ? sjisFile("lsout.txt") : "", c.listing) << c.input;
  }
}

TEST_F(DataFileJourney, ChangeFileIsAppliedReportedAndWrittenToTheHousesPersons) {
  EXPECT_EQ(menu("select:3 execute"), "label: \nmessage: 変更ファイルを当てた武将の数（報告はchgout.txt）：3\nlabel: \n");
  EXPECT_EQ(sjisFile("chgout.txt"),
            " ファイル名　　： chgoda\n"
            " コメント      ： 織田家の武将の能力を百に、年齢を三十に\n"
            " 全人物年齢変更： しない\n"
            " 大名家（城）  ：「 oda 」：　 織田家 1 0\n"
            " 武将変更      ： する  \n"
            " 　変更範囲    ： 大名単位\n"
            " 　能力ａ変更　： する　「 max 」：　 100 100 100 100\n"
            " 　能力ｂ変更  ： しない\n"
            " 　年齢変更    ： する　「 wakai 」：　 30 0 0\n"
            " 　兵数変更    ： しない\n"
            " 軍団変更      ： しない\n"
            " 城変更        ： しない\n"
            " 国変更        ： しない\n"
            " 他勢力変更    ： しない\n");
  // House 1 (織田家 in regioda.txt): age 30 and abilities 100 from the
  // settings texts bnenwakai.txt and bsklamax.txt.
  const std::string youngAndStrong = byte(30) + std::string(4, 100);
  EXPECT_EQ(folder.read(kDataFile),
            edited(original, {{0, 12, youngAndStrong}, {1, 12, youngAndStrong}, {4, 12, youngAndStrong}}));
  EXPECT_EQ(sjisFile("lsout.txt"), std::string(kListingHead) +
                                       "1         : 30 5F 58 5C 55 01 E0 2E  織田信長\n"
                                       "2         : 2D 5A 46 5F 5B 01 40 1F  豊臣秀吉\n"
                                       "3         : 3A 52 5D 33 28 01 70 17  柴田勝家\n");
}

TEST_F(DataFileJourney, LoopAddsYearsUntilTheEldestIsSixty) {
  // 柴田勝家 is 58: two steps of dloop, then dlpend ends the loop.
  EXPECT_EQ(menu("select:4 execute"), "label: \nmessage: 最年長の武将が六十歳になりました\nlabel: \n");
  std::vector<FieldEdit> ages;
  for (int r = 0; r < kPersonCount; ++r) ages.push_back({r, 12, byte(original[recordStart(r) + 12] + 2)});
  EXPECT_EQ(folder.read(kDataFile), edited(original, ages));
  // Executed again, the eldest is already sixty: one more step.
  EXPECT_EQ(menu("select:4 execute"), "label: \nmessage: 最年長の武将が六十歳になりました\nlabel: \n");
  for (FieldEdit& e : ages) e.bytes = byte(e.bytes[0] + 1);
  EXPECT_EQ(folder.read(kDataFile), edited(original, ages));
}

// The practice menu's step items: a refused second step stops a type-5 item
// before its third; a type-7 item runs its first program on the first execute
// after the menu is shown and its second on every later one.
TEST(PracticeMenuJourney, StepItemsStopAtARefusedStepAndTwoPhaseItemsChangePhase) {
  ScratchFolder folder;
  copyExampleInto(folder);
  EXPECT_EQ(cliOutput("--dir " + folder.path().string() +
                      " menu select:1 execute select:3 execute select:4 execute execute back select:1 execute select:4 execute"),
            "label: \n"
            "message: 一段目\n"
            "message: 二段目で止めます\n"
            "message: 2nd step error\n"
            "label: \n"
            "message: 一段目\n"
            "label: \n"
            "message: 二段目\n"
            "label: \n"
            "label: \n"
            "message: 一段目\n"
            "label: \n");
}

}  // namespace
}  // namespace kirimine::testing
