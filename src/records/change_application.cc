// Applying a change file: each key clears its flag byte range, sets its
// markers and loads the settings text its value names, in a fixed order.
#include <string>

#include "platform/messages.h"
#include "records/qbtxrd2cc.h"

namespace kirimine {

// buildFileName fills loadName before it is passed to loadSettings; currentItem is the field
// applyItemRule selects its rule by.
void QBTxrd2cc::loadAs(const Bytes& key, const Bytes& value, int item, int mode, int count) {
  buildFileName(key, value);
  currentItem = item;
  parseMode = mode;
  expectedCount = count;
  loadSettings(loadName);
}

// Both ends are inclusive: 10 to 19 clears ten bytes.
void QBTxrd2cc::clearFlags(int first, int last) {
  for (int n = first; n <= last; ++n) flagBytes[n] = 0;
}

void QBTxrd2cc::applyChangeFile() {
  auto marker = [this](int n, int value) { flagBytes[n] = static_cast<std::uint8_t>(value); };
  // Each group's range is cleared before its markers are set, so markers left by an earlier change
  // file do not survive where isNo holds now.
  clearFlags(10, 19);
  if (!isNo(kAllnen)) loadAs("allnen", btxdt1[kAllnen], 2, 2, 3), marker(11, 11);

  clearFlags(113, 119);
  // regi is loaded for every change file, as item 3 from the dm key, whatever kBchg holds.
  loadAs("regi", btxdt1[kDm], 3, 3, 0);

  clearFlags(20, 59);
  if (!isNo(kBchg)) {
    marker(21, 21);
    if (btxdt1[kBmode] == "dm") {
      marker(22, 22);
    } else if (btxdt1[kBmode] == "gun") {
      // For gun, flag byte 22 holds 24 and the range loads as item 4; any mode other than dm or
      // gun holds 26 and loads item 5.
      marker(22, 24);
      loadAs("regi", btxdt1[kBsiro], 4, 3, 0);
    } else {
      marker(22, 26);
      loadAs("regi", btxdt1[kBsiro], 5, 3, 0);
    }
    if (!isNo(kBskla)) marker(24, 24), loadAs("bskla", btxdt1[kBskla], 6, 2, 4);
    if (!isNo(kBsklb)) marker(31, 31), loadAs("bsklb", btxdt1[kBsklb], 7, 2, 3);
    if (!isNo(kBnen)) marker(41, 41), loadAs("bnen", btxdt1[kBnen], 8, 2, 3);
    if (!isNo(kBhei)) marker(51, 51);
  }

  clearFlags(60, 69);
  if (!isNo(kGchg)) marker(61, 61);
  clearFlags(70, 79);
  if (!isNo(kSiro)) marker(71, 71), loadAs("siro", btxdt1[kSiro], 9, 2, 3);
  clearFlags(80, 89);
  if (!isNo(kKuni)) marker(81, 81), loadAs("kuni", btxdt1[kKuni], 10, 2, 2);
  clearFlags(90, 109);
  if (!isNo(kSeir)) marker(91, 91), loadAs("seir", btxdt1[kSeir], 11, 2, 5);
}

// The flag byte named by parameterInts[0] holds 0, 1 or 2 to load regi as item 3, 4 or 5; a larger
// value loads nothing and still returns true.
bool QBTxrd2cc::loadReferenceByFlag() {
  const std::int32_t n = parameterInts[0];
  if (!flagBytes.valid(n)) {
    show(Bytes(msg::kRecordIndexRefused) + "flag byte " + std::to_string(n));
    return false;
  }
  const int range = flagBytes[n];
  if (range <= 2) loadAs("regi", dialogText1, 3 + range, 3, 0);
  return true;
}

void QBTxrd2cc::makeDialogFileName() { flagTextCell = parameterTexts[0] + dialogText1 + parameterTexts[1]; }

}  // namespace kirimine
