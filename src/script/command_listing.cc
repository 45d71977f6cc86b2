#include "script/command_listing.h"

#include <string_view>

#include "script/command_table.h"
#include "script/keywords.h"

namespace kirimine {

namespace {

struct TypeName {
  char letter;
  std::string_view name;
  std::string_view meaning;
};

constexpr TypeName kTypeNames[] = {
    {'b', "byte", "two hexadecimal digits, or %cN (char register N)"},
    {'i', "int", "integer, decimal or 0x hexadecimal, or %iN (int register N)"},
    {'u', "unsigned", "unsigned integer (decimal or 0x hexadecimal), or %uN (unsigned register N)"},
    {'k', "keyword", "a condition keyword (table below)"},
    {'f', "input-file", "name of an existing file to read"},
    {'o', "output-file", "name of an existing file to write"},
    {'m', "message", "message text; a \\| stands for a blank"},
    {'p', "process", "executable file name of a running process"},
    {'n', "memory-file", "name of an existing memory image file"},
    {'t', "text", "free text"},
    {'r', "comment", "one comment word"},
};

std::string_view typeName(char letter) {
  for (const TypeName& t : kTypeNames)
    if (t.letter == letter) return t.name;
  return "?";
}

std::string argumentList(const CommandSpec& c) {
  if (c.args.empty()) return "-";
  std::string out;
  for (char letter : c.args) {
    if (!out.empty()) out += ' ';
    out += typeName(letter);
  }
  return out;
}

}  // namespace

std::string commandListing() {
  std::string out =
      "# Command reference\n\n"
      "Made by `kirimine-cli commands` from the command table the check pass and the run\n"
      "pass read; a test keeps this file equal to that output. Regenerate it with\n"
      "`build/default/kirimine-cli commands > docs/commands.md`.\n\n"
      "## Argument types\n\n"
      "| Letter | Type | Written as |\n|---|---|---|\n";
  for (const TypeName& t : kTypeNames)
    out += "| " + std::string(1, t.letter) + " | " + std::string(t.name) + " | " + std::string(t.meaning) + " |\n";
  out += "\n## Commands\n\n"
         "In table order; " + std::to_string(kCommandTable.size()) + " commands.\n\n"
         "| Opcode | Command | Letters | Arguments |\n|---:|---|---|---|\n";
  for (const CommandSpec& c : kCommandTable)
    out += "| " + std::to_string(c.opcode) + " | `" + std::string(c.name) + "` | " +
           (c.args.empty() ? std::string("-") : std::string(c.args)) + " | " + argumentList(c) + " |\n";
  out += "\n## Condition keywords\n\n"
         "Codes 1 to 14 are tests, codes from 51 on are actions.\n\n"
         "| Keyword | Code |\n|---|---:|\n";
  for (const KeywordSpec& k : kKeywordTable)
    out += "| `" + std::string(k.word) + "` | " + std::to_string(k.code) + " |\n";
  return out;
}

}  // namespace kirimine
