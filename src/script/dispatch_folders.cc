// The run pass's dispatch of the commands that the folder memory serves. No
// folder command stops a run by itself; a program tests the outcome with
// bodchk, which stops it with result 1 and shows the program's message.
#include "script/qbtxdec.h"

namespace kirimine {

bool QBTxdec::executeFolderCommand(int opcode) {
  const auto& i = itp_.ints;
  const auto& b = itp_.chars;
  switch (opcode) {
    case op("oddir"): oddir(); break;
    case op("odput"): odput(i[0]); break;
    case op("odget"): odget(i[0]); break;
    case op("odset"): odset(i[0]); break;
    case op("odput1"): odput1(i[0], b[0], i[1]); break;
    case op("odget1"): odget1(i[0], i[1], i[2]); break;
    case op("odput2"): odput2(i[0], b[0], b[1], i[1]); break;
    case op("odget2"): odget2(i[0], i[1], i[2], i[3]); break;
    case op("bodout"): bodout(); break;
    case op("bodchk"): {
      int r = bodchk(i[0], i[1]);
      stopWithResult(r);
      if (r == 1) show(itp_.messageText);
      break;
    }
    // The scan engine's file operation gets the picked or loaded path.
    case op("bodfile"): file(odCurrentPath()); break;
    default: return false;
  }
  return true;
}

}  // namespace kirimine
