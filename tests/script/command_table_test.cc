/*
 * Checks the static command and keyword tables against fixed expectations: kCommandTable holds its
 * rows in opcode order, findCommand maps each name to its row and argument-letter string, and
 * argTypeOfLetter decodes those letters. It also checks that keywordCode and keywordCheck give
 * each condition keyword its code, and that an unknown word falls back to code 14 with check 30.
 */
#include "script/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "script/keywords.h"

namespace kirimine {
namespace {

TEST(CommandTable, OpcodesRunFromOneTo326Without245And246) {
  // 326 codes minus the two gaps gives 324 rows. Comparing the whole vector also proves that the
  // rows are sorted ascending with no repeated opcode.
  ASSERT_EQ(kCommandTable.size(), 324u);
  std::vector<int> expected;
  for (int code = 1; code <= 326; ++code)
    if (code != 245 && code != 246) expected.push_back(code);
  std::vector<int> actual;
  for (const CommandSpec& c : kCommandTable) actual.push_back(c.opcode);
  EXPECT_EQ(actual, expected);
}

TEST(CommandTable, RowsOfSelectedCommands) {
  struct Row {
    std::string name;
    int opcode;
    std::string args;
  };
  const std::vector<Row> rows = {
      {"file", 1, "f"},       {"finf", 4, "iii"},    {"trob", 12, "kibb"},    {"ttrb", 15, "ikiuii"},
      {"ls", 70, ""},         {"find", 119, "iii"},  {"itfnd", 127, "ii"},    {"prc", 139, "p"},
      {"mfile", 140, "n"},    {"mm", 150, "im"},     {"stacf", 183, "ii"},    {"stmpf", 202, "ttt"},
      {"sfile", 236, "o"},    {"ckacf", 237, "ii"},  {"strgc", 238, "ib"},    {"ngfmes", 239, "ibm"},
      {"rgccp", 244, "ii"},   {"oddir", 247, ""},    {"strgu", 301, "iu"},    {"rgucpm", 313, "iiii"},
      {"rgscp", 320, "ii"},   {"ifpcng", 324, "ii"}, {"rem", 325, "r"},       {"dmy", 326, ""},
  };
  for (const Row& row : rows) {
    const CommandSpec* c = findCommand(row.name);
    // ASSERT ends the test at the first missing name, so the two dereferences below never see
    // null.
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(c->opcode, row.opcode) << row.name;
    EXPECT_EQ(std::string(c->args), row.args) << row.name;
  }
}

TEST(CommandTable, LookupIsExact) {
  // No prefix, suffix, case or trailing-blank tolerance: "fil" does not find "file" and "ls " does
  // not find "ls".
  for (const char* word : {"LS", "Ls", "ls ", "", "dmy2", "fil"}) EXPECT_EQ(findCommand(word), nullptr) << word;
}

TEST(CommandTable, ArgumentLetters) {
  const std::string letters = "biukfompntr";
  const std::vector<ArgType> types = {ArgType::Byte,       ArgType::Int,        ArgType::Unsigned, ArgType::Keyword,
                                      ArgType::InputFile,  ArgType::OutputFile, ArgType::Message,  ArgType::Process,
                                      ArgType::MemoryFile, ArgType::Text,       ArgType::Comment};
  // Letter i of the string pairs with entry i of types. A letter outside the set, such as 'x',
  // gives ArgType::None.
  for (std::size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(argTypeOfLetter(letters[i]), types[i]) << letters[i];
  EXPECT_EQ(argTypeOfLetter('x'), ArgType::None);
}

TEST(Keywords, CodesAndChecks) {
  EXPECT_EQ(kKeywordTable.size(), 57u);
  std::set<std::string> words;
  for (const KeywordSpec& k : kKeywordTable) words.insert(std::string(k.word));
  // Because the set drops repeats, equal sizes prove that all 57 words are distinct.
  EXPECT_EQ(words.size(), 57u);

  struct Case {
    std::string token;
    int code;
    int check;
  };
  // Known words give their own code with check 0. Lowercase "eq", "EQX", "E" and the empty token
  // all give code 14, the same as DMY, with check 30, so a near or differently cased word is never
  // taken for a known one.
  const std::vector<Case> cases = {
      {"EQ", 1, 0},     {"NE", 2, 0},    {"PCI", 9, 0},    {"EQC", 13, 0},  {"DMY", 14, 0},
      {"UL", 51, 0},    {"PC", 70, 0},   {"GTP", 74, 0},   {"AUA", 99, 0},  {"MJS", 101, 0},
      {"UB2", 104, 0},  {"UB1", 105, 0}, {"MJB", 106, 0},  {"DMY2", 107, 0}, {"eq", 14, 30},
      {"EQX", 14, 30},  {"E", 14, 30},   {"", 14, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keywordCode(c.token), c.code) << c.token;
    EXPECT_EQ(keywordCheck(c.token), c.check) << c.token;
  }
}

}  // namespace
}  // namespace kirimine
