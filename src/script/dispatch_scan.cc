// The run pass's dispatch of the commands that the scan engine serves.
#include "script/qbtxdec.h"

namespace kirimine {

bool QBTxdec::executeScanCommand(int /*opcode*/) { return false; }

}  // namespace kirimine
