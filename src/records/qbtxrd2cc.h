// The change application and the change report: applies a loaded change file
// to the shared store in its fixed order, derives registers from the dialog
// texts, narrows the data list, and writes "chgout.txt".
#pragma once

#include "records/qbtxrd2c.h"

namespace kirimine {

class QBTxrd2cc : public virtual QBTxrd2c {
 public:
  // The procedures of btxdo. Those that return a bool return false (after a
  // message) when integer parameter 0 or a position names no cell of its
  // table; nothing is loaded, written or stored then.
  void applyChangeFile();
  bool loadReferenceByFlag();
  void makeDialogFileName();
  void writeChangeReport();
  bool writeChangeSummary();
  void convertDialogNumbers();
  void narrowDataList();
  bool storeDialogNumberBytes();

 private:
  // Loads the file of the key (value of the key unless one is given) as the
  // item, mode and count; its result is not looked at.
  void loadAs(const Bytes& key, const Bytes& value, int item, int mode, int count);
  void clearFlags(int first, int last);
  // Report line items (report_lines.cc).
  void label(int n) { appendOutputText(reportLabels[n]); }
  void charValue(int reg) { appendOutputNumber(charRegisters[reg]); }
  void wordValue(int low) { appendOutputNumber(charRegisters[low] + 256 * charRegisters[low + 1]); }
  void endLine();
  // "しない", or "する「" value "」：" and the 16-bit values from char register first on.
  void switchWithWords(ChangeKey key, int first, int count);
  void switchWithBytes(ChangeKey key, int first, int count);
  void rangeLines();
  void relationLines();
};

// The number of a dialog text: its decimal value when it is made of digits
// only, else 0 (also for an empty text or one too large for 32 bits).
std::int32_t dialogNumber(const Bytes& text);

}  // namespace kirimine
