// The run pass's dispatch of the commands that the procmem engine serves.
#include "script/qbtxdec.h"

namespace kirimine {

bool QBTxdec::executeMemoryCommand(int /*opcode*/) { return false; }

}  // namespace kirimine
