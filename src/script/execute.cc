// The run pass's dispatch: one case per command, each a call to the operation
// that serves it. Commands whose engine this build lacks say so and the run
// goes on.
#include "platform/messages.h"
#include "script/qbtxdec.h"

namespace kirimine {

void QBTxdec::execute(int opcode) {
  const auto& i = itp_.ints;
  switch (opcode) {
    case op("find"): find(i[0], i[1], i[2]); break;
    case op("amj"): amj(i[0], false); break;
    case op("amj2"): amj(i[0], true); break;
    case op("itfnd"): itfnd(i[0], i[1]); break;

    case op("stacf"): case op("acfcp"): case op("ngfmes"): case op("ckacf"): case op("acrgccp"):
      flagCommand(opcode);
      break;

    case op("strgc"): case op("rgccp"): case op("stunc"): case op("gtunc"): case op("adun"):
    case op("stun"): case op("rgicp"): case op("strgu"): case op("rgucp"): case op("rgucpm"):
    case op("rguadd"): case op("rguift"): case op("strgsclr"): case op("rgscp"): case op("rgscpa"):
    case op("btx1st"):
      registerCommand(opcode);
      break;

    case op("sm"): case op("sm1"): case op("smpc"): case op("smd"): case op("sm2"):
    case op("itscnv"): case op("ifpcsm"): case op("ifpcng"):
      messageCommand(opcode);
      break;

    case op("fsiz"): case op("fsck"): fileSizeCommand(opcode); break;
    case op("slfrm"):
      // The first argument chose a dialog; no dialog is shown.
      setImeMode(i[1]);
      setImeMode(i[2]);
      break;

    case op("form2"): case op("form3"): case op("form4"): case op("rem"): case op("dmy"): break;

    default:
      if (!executeScanCommand(opcode) && !executeMemoryCommand(opcode) && !executeRecordCommand(opcode) &&
          !executeFolderCommand(opcode))
        notAvailable();
      break;
  }
}

void QBTxdec::notAvailable() { show(Bytes(msg::kNotAvailable) + Bytes(command_->name)); }

void QBTxdec::fileSizeCommand(int opcode) {
  if (opcode == op("fsiz")) setSize(itp_.inputFileName, itp_.ints[0]);
  else setSizeIfDifferent(itp_.inputFileName, itp_.ints[0]);
}

}  // namespace kirimine
