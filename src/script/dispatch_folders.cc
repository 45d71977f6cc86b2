// The run pass's dispatch of the commands that the folders engine serves.
#include "script/qbtxdec.h"

namespace kirimine {

bool QBTxdec::executeFolderCommand(int /*opcode*/) { return false; }

}  // namespace kirimine
