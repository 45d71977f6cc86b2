// The change report and the change file summary, both written to
// "chgout.txt" line by line through the scan engine's output line.
#include "platform/messages.h"
#include "records/qbtxrd2cc.h"

namespace kirimine {
namespace {

constexpr char kReportFile[] = "chgout.txt";
// Indexes into reportLabels used by every switch line: kSetWith, then the key's value, then
// kClose.
constexpr int kSet = 19, kNotSet = 20, kSetWith = 21, kClose = 22;

}  // namespace

// Each line is built by appending labels and values, then written by frotout and emptied by
// frotclr for the next one.
void QBTxrd2cc::endLine() {
  frotout();
  frotclr();
}

void QBTxrd2cc::switchWithWords(ChangeKey key, int first, int count) {
  if (isNo(key)) return label(kNotSet);
  label(kSetWith), appendOutputText(btxdt1[key]), label(kClose);
  // Numbers sit in char register pairs from first on, as sixteenBits rules store them: kAllnen
  // reads 31, 33 and 35, filled by item 2.
  for (int k = 0; k < count; ++k) wordValue(first + 2 * k);
}

void QBTxrd2cc::switchWithBytes(ChangeKey key, int first, int count) {
  if (isNo(key)) return label(kNotSet);
  label(kSetWith), appendOutputText(btxdt1[key]), label(kClose);
  // One char register per number: kBskla reads 51 to 54, as item 6 stores them.
  for (int k = 0; k < count; ++k) charValue(first + k);
}

void QBTxrd2cc::rangeLines() {
  label(5);
  if (btxdt1[kBmode] == "dm") return label(16), endLine();
  const bool byCorps = btxdt1[kBmode] == "gun";
  label(byCorps ? 17 : 18), endLine();
  // k picks the pair and text that items 4 and 5 fill: gun reads registers 115 and 116 with
  // textRegisters[1], other modes 117, 118 and textRegisters[2].
  const int k = byCorps ? 1 : 2;
  label(byCorps ? 6 : 7), appendOutputText(btxdt1[kBsiro]), label(kClose), appendOutputText(textRegisters[k]);
  charValue(113 + 2 * k), charValue(114 + 2 * k), endLine();
}

void QBTxrd2cc::relationLines() {
  for (int k = 0; k < 5; ++k) {
    label(23 + k);
    // Levels come from flag bytes 103 to 107, set by relationRule; 1 to 5 pick labels 28 to 32,
    // and above 5 the line carries only its group label.
    const int level = flagBytes[103 + k];
    if (level == 0) label(kNotSet);
    else if (level <= 5) label(27 + level);
    endLine();
  }
}

void QBTxrd2cc::writeChangeReport() {
  // The labels are copied in on every run, since writeChangeSummary fills the same reportLabels
  // with other texts.
  for (int n = 0; n < kReportLabelCount; ++n) reportLabels[n] = msg::kChangeReportLabels[n];
  frotopn(kReportFile);
  frotclr();
  label(0), appendOutputText(changeFileName), endLine();
  label(1), appendOutputText(btxdt1[kCom]), endLine();
  label(2), switchWithWords(kAllnen, 31, 3), endLine();
  label(3), appendOutputText(btxdt1[kDm]), label(kClose), appendOutputText(textRegisters[0]);
  charValue(113), charValue(114), endLine();
  label(4);
  if (isNo(kBchg)) {
    label(kNotSet), endLine();
  } else {
    label(kSet), endLine();
    rangeLines();
    label(8), switchWithBytes(kBskla, 51, 4), endLine();
    label(9), switchWithBytes(kBsklb, 55, 3), endLine();
    label(10), switchWithWords(kBnen, 61, 3), endLine();
    label(11), label(isNo(kBhei) ? kNotSet : kSet), endLine();
  }
  label(12), label(isNo(kGchg) ? kNotSet : kSet), endLine();
  label(13), switchWithWords(kSiro, 71, 3), endLine();
  label(14);
  if (isNo(kKuni)) label(kNotSet);
  else label(kSetWith), appendOutputText(btxdt1[kKuni]), label(kClose), appendOutputNumber(provinceStep),
       appendOutputNumber(provinceBase);
  endLine();
  label(15);
  if (isNo(kSeir)) {
    label(kNotSet), endLine();
  } else {
    label(kSet), endLine();
    relationLines();
  }
  frotcls();
}

// A change file that cannot be opened still gets its line, with the comment
// left from the file before.
bool QBTxrd2cc::writeChangeSummary() {
  constexpr int kSummaryLabelCount = 23;
  for (int n = 0; n < kSummaryLabelCount; ++n) reportLabels[n] = msg::kChangeSummaryLabels[n];
  frotopn(kReportFile);
  frotclr();
  bool chosen = true;
  for (int i = 0; i < kNameListCount && chosen; ++i) {
    // Flag byte 2 carries position i to chooseChangeFile, which reads the flag byte
    // parameterInts[0] names; the first refused name ends the list and makes the result false, and
    // the file is closed either way.
    flagBytes[2] = static_cast<std::uint8_t>(i);
    chosen = chooseChangeFile();
    if (!chosen) break;
    // Item 1 has no number rule and falls to the default case of applyItemRule.
    currentItem = 1, parseMode = 1, expectedCount = 0;
    loadSettings(loadName);
    label(20), label(i), label(21), appendOutputText(changeFileName), label(22), appendOutputText(btxdt1[kCom]);
    endLine();
  }
  frotcls();
  return chosen;
}

}  // namespace kirimine
