// The step commands: change procedures by number and the choice of the next
// program of a menu loop.
#include "records/qbtxrd2cp.h"

namespace kirimine {

bool QBTxrd2cp::btxdo(int n) {
  switch (n) {
    case 0: applyChangeFile(); return true;
    case 1: return loadReferenceByFlag();
    case 2: makeDialogFileName(); return true;
    case 3: writeChangeReport(); return true;
    case 4: return writeChangeSummary();
    case 5: convertDialogNumbers(); return true;
    case 6: narrowDataList(); return true;
    case 7: return storeDialogNumberBytes();
    default: return true;
  }
}

void QBTxrd2cp::btxiflp(int f, std::int32_t v, const Bytes& a, const Bytes& b) {
  nextProgramName = flagBytes[f] == static_cast<std::uint8_t>(v) ? a : b;
}

void QBTxrd2cp::btxiftlp(int f, std::int32_t v, const Bytes& a) {
  if (flagBytes[f] == static_cast<std::uint8_t>(v)) nextProgramName = a;
}

void QBTxrd2cp::btxif1lp(const Bytes& a, const Bytes& b) {
  if (phaseFlag == 0) {
    nextProgramName = a;
    phaseFlag = 1;
  } else {
    nextProgramName = b;
  }
}

}  // namespace kirimine
