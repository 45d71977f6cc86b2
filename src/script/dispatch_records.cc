// The run pass's dispatch of the commands that the game record change serves.
// Indexes outside the parameter slots, the step tables, the flag bytes or the
// char registers are refused (the run stops with result 1).
#include "script/qbtxdec.h"

namespace kirimine {

bool QBTxdec::executeRecordCommand(int opcode) {
  const auto& i = itp_.ints;
  const std::uint8_t b0 = itp_.chars[0];
  const auto& t = itp_.texts;
  auto refusedUnless = [this](bool done) {
    if (!done) stopWithResult(1);
  };
  auto operation = [this](int type) {
    const Bytes refusal = btxgo(type);
    if (!refusal.empty()) show(refusal);
    return refusal.empty();
  };
  switch (opcode) {
    case op("btxinip"): currentItem = i[0], parseMode = i[1], expectedCount = i[2]; break;
    case op("btxini1"): stopWithResult(loadSettings(t[0])); break;
    case op("btxini2"): stopWithResult(loadSettings(loadName)); break;
    case op("btxprms"): if (indexOk(i[0], kParameterSlotCount, 1)) parameterTexts[i[0]] = t[0]; break;
    case op("btxprmu"): if (indexOk(i[0], kParameterSlotCount, 1)) parameterUnsigned[i[0]] = itp_.unsignedSlot; break;
    case op("btxprmi"): if (indexOk(i[0], kParameterSlotCount, 1)) parameterInts[i[0]] = i[1]; break;
    case op("btxprmc"): if (indexOk(i[0], kByteParameterCount, 1)) byteParameters[i[0]] = b0; break;
    case op("btxset"):
      if (indexOk(i[0], kStepTableRows, 1)) stepTable4[i[0]] = {i[1], i[2], i[3], i[4]};
      break;
    case op("btxai"):
      if (indexOk(i[0], kStepTableRows, 1) && indexOk(i[1], 5, 2))
        stepTable5[i[0]][static_cast<std::size_t>(i[1])] = i[2];
      break;
    case op("btxflc"):
      if (indexOk(i[0], kCharRegisterCount, 1) && charRegisters[i[0]] == b0) loadName = t[0];
      break;
    case op("btxdo"): refusedUnless(btxdo(i[0])); break;
    case op("btxgo"): refusedUnless(operation(i[0])); break;
    case op("btxgr"):
      // The operation's own result is always 0, so its message text stays
      // unshown; only an operation that refuses its arguments (a message
      // naming them) stops the run, with result 1.
      refusedUnless(operation(i[0]));
      if (errorCode_ == 0) stepResult = 0, stopWithResult(stepResult);
      break;
    case op("btxitr"):
      if (indexOk(i[0], kCharRegisterCount, 1)) {
        const int r = charRegisters[i[0]] == b0 ? 1 : 0;
        errorCode_ = r;
        if (r == 1) show(itp_.messageText);
      }
      break;
    case op("btxloop"): nextProgramName = t[0]; break;
    case op("btxiflp"): if (indexOk(i[0], kFlagByteCount, 1)) btxiflp(i[0], i[1], t[0], t[1]); break;
    case op("btxiftlp"): if (indexOk(i[0], kFlagByteCount, 1)) btxiftlp(i[0], i[1], t[0]); break;
    case op("btxif1lp"): btxif1lp(t[0], t[1]); break;
    default: return false;
  }
  return true;
}

}  // namespace kirimine
