/*
 * Traces the run pass one statement at a time: statementStarting records the statement's heading
 * and a snapshot of every register, flag byte and argument slot, and statementDone takes a second
 * snapshot, compares the two cell by cell and prints one line of changes and the result. The calls
 * must come in pairs, since statementDone reads before_ from the last statementStarting.
 */
#include "script/statement_trace.h"

#include <cstdio>

#include "script/qbtxdec.h"

namespace kirimine {
namespace {

using Cell = StatementTrace::Cell;

template <typename BankType>
void addNumbers(std::vector<Cell>& cells, const char* prefix, const BankType& bank) {
  // Each entry is widened to 64 bits, so unsigned register values up to 0xFFFFFFFF keep their
  // value in the decimal part of a change.
  for (int i = 0; i < bank.size(); ++i) cells.push_back({prefix + std::to_string(i), false, bank[i], {}});
}

template <std::size_t N, typename T>
void addSlots(std::vector<Cell>& cells, const char* prefix, const std::array<T, N>& slots) {
  for (std::size_t i = 0; i < N; ++i) cells.push_back({prefix + std::to_string(i), false, slots[i], {}});
}

void addSlotTexts(std::vector<Cell>& cells, const ITP& slots) {
  for (std::size_t i = 0; i < slots.texts.size(); ++i) cells.push_back({"slot.t" + std::to_string(i), true, 0, slots.texts[i]});
  cells.push_back({"slot.message", true, 0, slots.messageText});
  cells.push_back({"slot.input", true, 0, slots.inputFileName});
  cells.push_back({"slot.output", true, 0, slots.outputFileName});
  cells.push_back({"slot.current", true, 0, slots.currentFileName});
}

// Every register, flag byte and argument slot, in a fixed order.
std::vector<Cell> cellsOf(const QBTxdec& run) {
  // statementDone compares snapshots by position, which holds because every bank and slot array
  // has a fixed size and the order here never changes.
  std::vector<Cell> cells;
  addNumbers(cells, "f", run.flagBytes);
  addNumbers(cells, "c", run.charRegisters);
  addNumbers(cells, "i", run.intRegisters);
  addNumbers(cells, "u", run.unsignedRegisters);
  for (int i = 0; i < run.textRegisters.size(); ++i) cells.push_back({"t" + std::to_string(i), true, 0, run.textRegisters[i]});
  const ITP& slots = run.slots();
  cells.push_back({"slot.condition", false, slots.conditionCode, {}});
  addSlots(cells, "slot.i", slots.ints);
  addSlots(cells, "slot.c", slots.chars);
  cells.push_back({"slot.u", false, slots.unsignedSlot, {}});
  addSlotTexts(cells, slots);
  return cells;
}

// A number's bits as the register holds them: a negative int register in
// two's complement.
std::string hex(std::int64_t n) {
  char text[16];
  // Through uint32, so an int register holding -1 shows as 0xFFFFFFFF; at most eleven characters
  // with the terminator fit the 16-byte buffer.
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(static_cast<std::uint32_t>(n)));
  return text;
}

Bytes change(const Cell& old, const Cell& now) {
  // Text cells show old and new in quotes, with no hex part.
  if (old.isText) return now.name + "=\"" + old.text + "\"->\"" + now.text + "\"";
  return now.name + "=" + std::to_string(old.number) + "->" + std::to_string(now.number) + " (" + hex(old.number) +
         "->" + hex(now.number) + ")";
}

}  // namespace

void StatementTrace::statementStarting(const QBTxdec& run) {
  head_ = run.programPath() + ":" + std::to_string(run.statementLine()) + ":";
  for (const Bytes& word : run.statementWords()) head_ += " " + word;
  before_ = cellsOf(run);
}

void StatementTrace::statementDone(const QBTxdec& run) {
  const std::vector<Cell> after = cellsOf(run);
  Bytes changes;
  // Both parts are compared for every cell: a number cell's text and a text cell's number stay at
  // their defaults, so only the meaningful part can differ.
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i].number != before_[i].number || after[i].text != before_[i].text)
      changes += (changes.empty() ? "" : ", ") + change(before_[i], after[i]);
  Bytes result = "result " + std::to_string(run.resultValue());
  // A nonzero error code adds the stop notice after the result.
  if (run.errorCode() != 0) result += ", run stopped with code " + std::to_string(run.errorCode());
  print_("trace: " + head_ + " | " + changes + " | " + result);
}

}  // namespace kirimine
