/*
 * Builds the Markdown command reference and the help for single words from kCommandTable and
 * kKeywordTable and their doc arrays kCommandDocs and kKeywordDocs, which are read at the same row
 * index. commandListing writes a header with counts, the argument type table, one section per
 * kGroups entry in kGroups order, and the keyword table. commandEntry, commandsMentioning and
 * nearestCommandWord answer lookups for one word. example and the two keyword example builders
 * make the sample lines that both the entries and exampleLines use, so they cannot differ.
 */
#include "script/command_listing.h"

#include <cctype>
#include <vector>

#include "script/command_docs.h"
#include "script/command_table.h"
#include "script/keywords.h"
#include "script/nearest_word.h"

namespace kirimine {

namespace {

// Title and introduction of one listing section. Only groups that have an entry in kGroups get a
// section, so a command whose group is missing here does not appear in commandListing.
struct GroupText {
  CommandGroup group;
  std::string_view title;
  std::string_view introduction;
};

constexpr GroupText kGroups[] = {
    {CommandGroup::ScanRuns, "Data-file scan: files and runs",
     "A scan walks a file block by block and walks the condition chain over every block; changed matching "
     "blocks are written back in place. These commands name the files, set the block size and the modes, "
     "and start the runs."},
    {CommandGroup::Chain, "Condition chain",
     "Each command adds or edits entries of the condition chain: tests (EQ, GE ...) branch, actions (UL, SF "
     "...) change the block or the registers. `tr` forms link the new entry as the true successor of the one "
     "before, so a list of tests is an AND; `fl`, `bfl` and `tfl` forms make it a false branch (an else)."},
    {CommandGroup::Lists, "Position list, data list, pass counters and CRC slots",
     "What a run found, kept for later runs: the offsets of matching blocks, the distinct values of a field, "
     "counts of blocks that ran a PC action, and checksums put right after a change."},
    {CommandGroup::AddressTables, "Address tables and memory-image walks",
     "Five tables of up to 500 target addresses with a tag each, filled from the position list or by chain "
     "actions, and the runs that visit exactly those places in the memory region files."},
    {CommandGroup::Edits, "Block edits and text fields",
     "Replace, insert and delete whole pieces of a block from slots loaded from other files, before the "
     "tests, after them or where a chain marker stands; and read fixed-width text fields."},
    {CommandGroup::Listings, "Listings and output files",
     "Text files in the game folder that show what a scan found: lsout.txt, dlsout.txt, amnout.txt, "
     "adrout*.txt, dbgout.txt, and a free output file written line by line."},
    {CommandGroup::Streams, "Sync streams and record streams",
     "Streams that are not equal blocks from a fixed start: fixed-length packets that begin with a sync "
     "byte, and records whose header or trailer gives their length."},
    {CommandGroup::ConditionalRegisters, "Conditional register commands",
     "Set or copy a register only when a flag byte (or a char register) holds a value; they run at once, "
     "not inside a scan."},
    {CommandGroup::ProcessMemory, "Process memory",
     "Find the running game by its executable's file name and copy a range of its memory into a file and "
     "back."},
    {CommandGroup::MemoryTable, "Memory table",
     "Find the readable regions of the game's memory, filter them by length and by the bytes they start "
     "with, and copy each into a file of its own. The ok and ng forms run only when the last memory read "
     "succeeded (ok) or failed (ng)."},
    {CommandGroup::RecordChange, "Game record change",
     "Settings texts and change files (formats.md), the record operations, and the choice of the next "
     "program of a menu loop."},
    {CommandGroup::Folders, "Folders and remembered paths",
     "The file open dialog and the folder control file bodctl.dat: a default folder, five path entries and "
     "small value records."},
    {CommandGroup::Interpreter, "The interpreter's own commands",
     "Registers, flag bytes, texts, messages, the input and output texts and the run lock."},
};

// Linear search of kArgTypeTable; a letter that is not in it gives "?".
std::string_view typeName(char letter) {
  for (const ArgTypeSpec& t : kArgTypeTable)
    if (t.letter == letter) return t.name;
  return "?";
}

std::string upper(std::string_view word) {
  std::string out(word);
  // Casting to unsigned char first keeps std::toupper defined for bytes above 127 where char is
  // signed.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The argument names, one word each, as the meaning spells them.
std::string usage(std::size_t row) {
  // A row whose argNames is empty stays the bare word. For example, argNames "pos value" on a row
  // named x gives "x POS VALUE".
  std::string out(kCommandTable[row].name);
  if (!kCommandDocs[row].argNames.empty()) out += " " + upper(kCommandDocs[row].argNames);
  return out;
}

// Returns word n, counted from zero, of a list separated by blanks, skipping runs of blanks. With
// "a  b", n=1 gives "b" and n=2 gives an empty view. The final return is reached only for a
// negative n.
std::string_view nthWord(std::string_view words, int n) {
  std::size_t start = 0;
  for (int i = 0; i <= n; ++i) {
    while (start < words.size() && words[start] == ' ') ++start;
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    if (i == n) return words.substr(start, end - start);
    start = end;
  }
  return {};
}

// A value that passes the check for an argument of this name and type.
std::string sampleValue(const CommandSpec& c, std::string_view name, char letter) {
  switch (letter) {
    case 'b': return "01";
    // Commands whose word starts with ac or ta get UL, which the Chain introduction lists as an
    // action; every other command gets the test EQ.
    case 'k': return c.name.starts_with("ac") || c.name.starts_with("ta") ? "UL" : "EQ";
    // Files of the example folder and its demo game, so that an example can
    // be pasted into a program of that folder as it stands.
    case 'f': return ".\\save\\kmdata1.dat";
    case 'o': return ".\\mem\\check.bin";
    case 'm': return "message";
    case 'p': return "kirimine-demo-game";
    case 'n': return ".\\mem\\check.bin";
    case 't': return "text";
    case 'r': return "note";
    default: break;
  }
  if (name == "length" || name == "end") return "8";
  if (name == "count" || name == "size" || name == "limit") return "16";
  if (name == "width") return "2";
  if (name == "last" || name == "to") return "3";
  if (name == "value" || name == "multiplier" || name == "target" || name == "source") return "1";
  if (name == "address") return "0x10000000";
  return "0";
}

// The i-th name in argNames goes with the i-th type letter. When argNames has fewer names than
// letters, nthWord yields an empty name, which falls through to "0" for a numeric argument.
std::string example(std::size_t row) {
  const CommandSpec& c = kCommandTable[row];
  std::string out(c.name);
  for (int i = 0; i < c.argCount(); ++i)
    out += " " + sampleValue(c, nthWord(kCommandDocs[row].argNames, i), c.args[static_cast<std::size_t>(i)]);
  return out;
}

// A "|" inside a Markdown table cell would end the cell.
std::string tableCell(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string typesHeader() {
  std::string out = "## Argument types\n\n| Letter | Type | Written as |\n|---|---|---|\n";
  for (const ArgTypeSpec& t : kArgTypeTable)
    out += "| " + std::string(1, t.letter) + " | " + std::string(t.name) + " | " + std::string(t.meaning) + " |\n";
  return out;
}

std::string groupSection(const GroupText& g) {
  // Rows keep table order within their group. A command with no argument letters shows "-" in the
  // Types column, and the opcode column is right-aligned.
  std::string out = "\n## " + std::string(g.title) + "\n\n" + std::string(g.introduction) +
                    "\n\n| Usage | Types | Meaning | Opcode |\n|---|---|---|---:|\n";
  for (std::size_t i = 0; i < kCommandTable.size(); ++i) {
    if (kCommandDocs[i].group != g.group) continue;
    const CommandSpec& c = kCommandTable[i];
    out += "| `" + usage(i) + "` | " + (c.args.empty() ? std::string("-") : std::string(c.args)) + " | " +
           tableCell(kCommandDocs[i].meaning) + " | " + std::to_string(c.opcode) + " |\n";
  }
  return out;
}

std::string keywordSection() {
  std::string out =
      "\n## Condition keywords\n\n"
      "The `k` argument of a chain command. Tests (codes 1 to 14) compare and branch; actions (codes from 51 "
      "on) change the block or the registers and go on. \"pos\" and \"value\" are the chain entry's position "
      "and value.\n\n| Keyword | Code | Meaning |\n|---|---:|---|\n";
  // kKeywordDocs is read at the index of kKeywordTable, so the two arrays must stay row for row.
  for (std::size_t i = 0; i < kKeywordTable.size(); ++i)
    out += "| `" + std::string(kKeywordTable[i].word) + "` | " + std::to_string(kKeywordTable[i].code) + " | " +
           tableCell(kKeywordDocs[i].meaning) + " |\n";
  return out;
}

// Empty for a group that has no entry in kGroups.
std::string_view groupTitle(CommandGroup group) {
  for (const GroupText& g : kGroups)
    if (g.group == group) return g.title;
  return "";
}

// Usage line, meaning, one line per argument with its name in capitals and its type name, then the
// group title, the opcode and the example.
std::string commandEntryText(std::size_t row) {
  const CommandSpec& c = kCommandTable[row];
  std::string out = usage(row) + "\n  " + std::string(kCommandDocs[row].meaning) + "\n";
  for (int i = 0; i < c.argCount(); ++i) {
    char letter = c.args[static_cast<std::size_t>(i)];
    out += "  " + upper(nthWord(kCommandDocs[row].argNames, i)) + ": " + std::string(typeName(letter)) + "\n";
  }
  out += "  group: " + std::string(groupTitle(kCommandDocs[row].group)) + "; opcode " + std::to_string(c.opcode) +
         "\n  example: " + example(row) + "\n";
  return out;
}

// Pasted into a program, tr takes the value as a byte of two hexadecimal
// digits after the position, tr2 as a decimal number before it: the register
// or table numbers of RGU, AUU, SF and the like are written differently.
std::string keywordExampleWithTr(std::string_view word) { return "tr " + std::string(word) + " 0 01"; }
std::string keywordExampleWithTr2(std::string_view word) { return "tr2 " + std::string(word) + " 1 0"; }

// The closing line restates the tr and tr2 value rule with the worked value 10.
std::string keywordEntryText(std::size_t i) {
  const std::string word(kKeywordTable[i].word);
  return word + " (condition keyword, code " + std::to_string(kKeywordTable[i].code) + ")\n  " +
         std::string(kKeywordDocs[i].meaning) + "\n  example: " + keywordExampleWithTr(word) +
         "\n  example: " + keywordExampleWithTr2(word) +
         "\n  the value is two hexadecimal digits after the position with tr (10 is 0A), a decimal number before "
         "the position with tr2 (10)\n";
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Whether the name or the meaning holds the word, letters compared without case.
bool mentions(std::string_view name, std::string_view meaning, const std::string& word) {
  // The word must already be lowercase; commandsMentioning passes it lowered.
  return lower(name).find(word) != std::string::npos || lower(meaning).find(word) != std::string::npos;
}

// LS for ls, eq for EQ: the language compares names exactly, so such a word
// is a slip to be named rather than a subject to search for.
bool isOtherCaseOfAName(const std::string& lowered) {
  // Any name that is equal once lowered counts, the exact spelling included, so "ls" matches as
  // well as "LS".
  for (const CommandSpec& c : kCommandTable)
    if (lower(c.name) == lowered) return true;
  for (const KeywordSpec& k : kKeywordTable)
    if (lower(k.word) == lowered) return true;
  return false;
}

}  // namespace

// The counts in the header come from the table sizes, so they follow any row that is added or
// removed.
std::string commandListing() {
  std::string out =
      "# Command reference\n\n"
      "Made by `kirimine-cli commands` from the command table the check pass and the run\n"
      "pass read and from the descriptions declared beside it; a test keeps this file equal\n"
      "to that output. Regenerate it with\n"
      "`build/default/kirimine-cli commands > docs/commands.md`;\n"
      "`kirimine-cli commands WORD` prints one command with an example, or the commands\n"
      "whose meaning mentions WORD (`kirimine-cli commands crc`).\n\n"
      "A statement is the command word followed by its arguments, in the order of the\n"
      "usage line; the meaning names the arguments in capitals. " +
      std::to_string(kCommandTable.size()) + " commands, " + std::to_string(kKeywordTable.size()) +
      " condition keywords.\n\n" + typesHeader();
  for (const GroupText& g : kGroups) out += groupSection(g);
  return out + keywordSection();
}

std::optional<std::string> commandEntry(std::string_view word) {
  // Command words are looked up first, exactly and with case. Keywords are searched only when no
  // command has the word, so a word that is both shows the command.
  int row = commandIndex(word);
  if (row >= 0) return commandEntryText(static_cast<std::size_t>(row));
  for (std::size_t i = 0; i < kKeywordTable.size(); ++i)
    if (kKeywordTable[i].word == word) return keywordEntryText(i);
  return std::nullopt;
}

// One line per command in table order, then two per keyword, first the tr form and then the tr2
// form.
std::vector<std::string> exampleLines() {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kCommandTable.size(); ++i) lines.push_back(example(i));
  for (const KeywordSpec& k : kKeywordTable) {
    lines.push_back(keywordExampleWithTr(k.word));
    lines.push_back(keywordExampleWithTr2(k.word));
  }
  return lines;
}

std::string commandsMentioning(std::string_view word) {
  const std::string wanted = lower(word);
  // An empty word would match every row, because find of an empty string always succeeds, so it
  // returns empty instead.
  if (wanted.empty() || isOtherCaseOfAName(wanted)) return "";
  std::string out;
  for (std::size_t i = 0; i < kCommandTable.size(); ++i)
    if (mentions(kCommandTable[i].name, kCommandDocs[i].meaning, wanted))
      out += usage(i) + "\n  " + std::string(kCommandDocs[i].meaning) + "\n";
  for (std::size_t i = 0; i < kKeywordTable.size(); ++i)
    if (mentions(kKeywordTable[i].word, kKeywordDocs[i].meaning, wanted))
      out += std::string(kKeywordTable[i].word) + " (condition keyword)\n  " + std::string(kKeywordDocs[i].meaning) + "\n";
  return out;
}

std::string nearestCommandWord(std::string_view word) {
  // The candidates are every command word followed by every keyword. nearestWord makes the choice
  // and decides what counts as near.
  std::vector<std::string_view> words;
  for (const CommandSpec& c : kCommandTable) words.push_back(c.name);
  for (const KeywordSpec& k : kKeywordTable) words.push_back(k.word);
  return nearestWord(word, words);
}

}  // namespace kirimine
