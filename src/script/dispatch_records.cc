// The run pass's dispatch of the commands that the records engine serves.
#include "script/qbtxdec.h"

namespace kirimine {

bool QBTxdec::executeRecordCommand(int /*opcode*/) { return false; }

}  // namespace kirimine
