// The command reference in docs/ is the listing made from the tables and
// their descriptions.
#include "script/command_listing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script/command_docs.h"

namespace kirimine {
namespace {

// Counts every start position of part, overlapping ones included, because each search resumes one
// byte past the previous hit; "aa" in "aaa" is found at 0 and at 1, giving 2.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Each expected row is a whole markdown table line with its newline, so the match also fixes the
// column order: usage, argument letters, meaning, opcode. The keyword row for EQ has no opcode
// column.
TEST(CommandListing, NamesEveryCommandWithItsArgumentsAndMeaning) {
  const std::string listing = commandListing();
  for (const char* row :
       {"| `finf START LENGTH COUNT` | iii | scan the data file (the last file argument) from offset START in blocks "
        "of LENGTH bytes (1 to 4100), COUNT blocks; resets every scan mode | 4 |\n",
        "| `prc PROCESS` | p | the target: the running program with this executable file name | 139 |\n",
        "| `stmpf PREFIX MIDDLE SUFFIX` | ttt | region files are named PREFIX MIDDLE number SUFFIX, joined | 202 |\n",
        "| `dmy` | - | nothing | 326 |\n", "| `rem WORD` | r | a comment of one word | 325 |\n",
        "| `EQ` | 1 | test: the block's value at pos = value |\n"})
    EXPECT_NE(listing.find(row), std::string::npos) << row;
}

TEST(CommandListing, EveryCommandStandsInExactlyOneGroup) {
  const std::string listing = commandListing();
  for (const CommandSpec& c : kCommandTable) {
    // The key ends the name with a backtick when the command takes no arguments and with a space
    // otherwise, so "| `finf " cannot match inside a longer name such as "| `finfx". A count of 1
    // means the row is neither missing nor repeated in a second group.
    std::string usageStart = "| `" + std::string(c.name) + (c.args.empty() ? "`" : " ");
    EXPECT_EQ(occurrences(listing, usageStart), 1u) << c.name;
  }
}

TEST(CommandListing, NoCommandOrKeywordIsLeftWithoutADescription) {
  for (const CommandDoc& d : kCommandDocs) EXPECT_FALSE(d.meaning.empty()) << d.name;
  for (const KeywordDoc& d : kKeywordDocs) EXPECT_FALSE(d.meaning.empty()) << d.word;
  const std::string listing = commandListing();
  // Two bars with two spaces between them are how an empty cell comes out in the listing. Three
  // newlines in a row are a blank run that this test reads as a group heading with no introduction
  // text after it.
  EXPECT_EQ(listing.find("|  |"), std::string::npos) << "an empty cell";
  EXPECT_EQ(listing.find("\n\n\n"), std::string::npos) << "a group without an introduction";
}

TEST(CommandListing, OneEntryGivesUsageArgumentsAndAnExample) {
  // For a command name, the entry gives the usage line, the meaning, one line per argument with
  // its type word, the group and opcode, and one example.
  EXPECT_EQ(commandEntry("finf"),
            "finf START LENGTH COUNT\n"
            "  scan the data file (the last file argument) from offset START in blocks of LENGTH bytes (1 to 4100), "
            "COUNT blocks; resets every scan mode\n"
            "  START: int\n  LENGTH: int\n  COUNT: int\n"
            "  group: Data-file scan: files and runs; opcode 4\n"
            "  example: finf 0 8 16\n");
  EXPECT_EQ(commandEntry("ac2"),
            "ac2 CODE POS V1 V2\n"
            "  action CODE with V1, V2 on the bytes POS, POS+1, one entry each (ac2 UL 4 10 27 stores 10000 as 2 "
            "bytes)\n"
            "  CODE: keyword\n  POS: int\n  V1: byte\n  V2: byte\n"
            "  group: Condition chain; opcode 44\n"
            "  example: ac2 UL 0 01 01\n");
  // A condition keyword such as RGU gets its code, its action and one example each for tr and tr2,
  // with the value written differently in each.
  EXPECT_EQ(commandEntry("RGU"),
            "RGU (condition keyword, code 98)\n  action: unsigned register value := the 4 bytes at pos\n"
            "  example: tr RGU 0 01\n  example: tr2 RGU 1 0\n"
            "  the value is two hexadecimal digits after the position with tr (10 is 0A), a decimal number before "
            "the position with tr2 (10)\n");
  // A name in another case ("LS") and the empty name are neither a command nor a keyword, so the
  // result is nullopt.
  EXPECT_EQ(commandEntry("LS"), std::nullopt);
  EXPECT_EQ(commandEntry(""), std::nullopt);
}

TEST(CommandListing, FindsCommandsByTheWordsOfTheirMeaning) {
  const std::string crc =
      "cr SLOT\n  chain marker: compute CRC slot SLOT on this block\n"
      "mdcrc SLOT\n  CRC mode: compute CRC slot SLOT on every matching block\n"
      "crct SLOT FIRST LAST TARGET\n  CRC slot SLOT: CRC-32/MPEG-2 of bytes FIRST to LAST, stored big-endian at "
      "TARGET\n";
  // The meaning is searched without regard to case, so "crc" and "CRC" give the same three entries
  // in table order. Each entry is its usage line followed by its indented meaning.
  EXPECT_EQ(commandsMentioning("crc"), crc);
  EXPECT_EQ(commandsMentioning("CRC"), crc);
  // The leading newline lets the first entry's usage line match the same "\n...\n" pattern as the
  // entries after it.
  const std::string debug = "\n" + commandsMentioning("debug text");
  for (const char* name : {"\nsmd\n", "\ndbt ENTRY\n", "\ndbc\n"}) EXPECT_NE(debug.find(name), std::string::npos) << name;
  EXPECT_EQ(commandsMentioning("xyzzy"), "");
  // Only meanings are searched, not names, so a name typed in another case finds nothing. An empty
  // query also gives the empty string.
  EXPECT_EQ(commandsMentioning("LS"), "") << "a name in another case is a slip, not a subject";
  EXPECT_EQ(commandsMentioning("eq"), "");
  EXPECT_EQ(commandsMentioning(""), "");
}

TEST(CommandListing, DocumentationIsTheCurrentListing) {
  // The file is read in binary so that its line endings are compared as they are. Any byte
  // difference from the generated listing fails the test.
  std::ifstream in(std::string(KIRIMINE_SOURCE_DIR) + "/docs/commands.md", std::ios::binary);
  ASSERT_TRUE(in) << "docs/commands.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), commandListing()) << "regenerate with: kirimine-cli commands > docs/commands.md";
}

}  // namespace
}  // namespace kirimine
