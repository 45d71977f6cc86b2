/*
 * Checks kCommandTable at compile time: opcodes rise strictly and stay at most 326, names have 2
 * to 8 characters, each row has at most kMaxArguments letters of known types, and each name is
 * found at its own row, which makes names unique. op spot-checks three opcodes.
 */
#include "script/command_table.h"

namespace kirimine {

namespace {

constexpr bool tableIsWellFormed() {
  int previous = 0;
  for (std::size_t i = 0; i < kCommandTable.size(); ++i) {
    const CommandSpec& c = kCommandTable[i];
    if (c.opcode <= previous || c.opcode > 326) return false;
    if (c.name.size() < 2 || c.name.size() > 8) return false;
    if (c.argCount() > kMaxArguments) return false;
    for (char letter : c.args)
      if (argTypeOfLetter(letter) == ArgType::None) return false;
    if (commandIndex(c.name) != static_cast<int>(i)) return false;  // names are unique
    previous = c.opcode;
  }
  return true;
}

static_assert(tableIsWellFormed(), "command table: opcodes must rise, names be unique, types known");
static_assert(op("file") == 1 && op("dmy") == 326 && op("oddir") == 247);

}  // namespace

}  // namespace kirimine
