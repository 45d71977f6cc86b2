// The commands that the interpreter carries out itself, on its registers, its
// texts and its flags.
#include <string>

#include "platform/messages.h"
#include "script/qbtxdec.h"

namespace kirimine {

// A register, flag or field index outside its bank is refused: the run stops
// with result 1 and nothing outside the bank is touched.
bool QBTxdec::indexOk(std::int64_t index, int bankSize, int argument) {
  // Accepts 0 to bankSize - 1. Otherwise the message names the command, the argument's position,
  // the bad value and the range, e.g. "argument 2 = 60 (0 to 49)" for a bank of 50.
  if (index >= 0 && index < bankSize) return true;
  show(Bytes(msg::kIndexOutOfRange) + Bytes(command_->name) + " argument " + std::to_string(argument) + " = " +
       std::to_string(index) + " (0 to " + std::to_string(bankSize - 1) + ")");
  stopWithResult(1);
  return false;
}

// A positive code ends the run loop after the current statement; only code 1 also marks the run's
// result as failed.
void QBTxdec::stopWithResult(int r) {
  errorCode_ = r;
  if (r == 1) resultValue_ = 1;
}

// Hands registers first to last to tr at positions counting up from pos: first 3, last 5, pos 10
// gives positions 10, 11, 12. The first false from tr stops the run with result 1; a reversed
// range does nothing and reports nothing.
void QBTxdec::find(int pos, int first, int last) {
  if (first > last) return;
  if (!indexOk(first, kCharRegisterCount, 2) || !indexOk(last, kCharRegisterCount, 3)) return;
  for (int r = first; r <= last; ++r) {
    if (!tr(1, pos + (r - first), charRegisters[r])) {
      stopWithResult(1);
      return;
    }
  }
}

void QBTxdec::itfnd(int pos, int reg) {
  // Unlike indexOk, these bounds only show a message: the run goes on and no register changes.
  if (pos >= 150 || pos < 0) {
    show(msg::kCharIndexOver);
    return;
  }
  if (reg >= 50 || reg < 0) {
    show(msg::kIntIndexOver);
    return;
  }
  Bytes text = trimText(inputText_);
  int length = static_cast<int>(text.size());
  // The copy must end by index 149, so pos 145 takes at most 5 bytes. intRegisters[reg] then gets
  // the index of the last byte written; an empty text writes nothing and stores pos - 1.
  if (pos + length - 1 > 149) {
    show(msg::kFindLengthSetError);
    return;
  }
  for (int k = 0; k < length; ++k) charRegisters[pos + k] = static_cast<std::uint8_t>(text[static_cast<std::size_t>(k)]);
  intRegisters[reg] = pos + length - 1;
}

void QBTxdec::amj(int n, bool append) {
  if (!indexOk(n, kTextFieldCount, 1)) return;
  if (append) outputText_ += textFieldText(n);
  else outputText_ = textFieldText(n);
}

void QBTxdec::flagCommand(int opcode) {
  const auto& i = itp_.ints;
  const auto& b = itp_.chars;
  if (!indexOk(i[0], kFlagByteCount, 1)) return;
  // Read before the switch, so acfcp copies the value at i[0], and every case needs i[0] in range
  // before it runs.
  std::uint8_t flag = flagBytes[i[0]];
  switch (opcode) {
    case op("stacf"): flagBytes[i[0]] = static_cast<std::uint8_t>(i[1]); break;
    case op("acfcp"):
      if (indexOk(i[1], kFlagByteCount, 2)) flagBytes[i[1]] = flag;
      break;
    case op("ngfmes"): {
      // A mismatch with the first byte argument sets error code 1, which ends the run loop after
      // this statement, and shows the message; a match clears the error code.
      int r = flag != b[0] ? 1 : 0;
      errorCode_ = r;
      if (r == 1) show(itp_.messageText);
      break;
    }
    case op("ckacf"): {
      // A mismatch also sets runLock_; a match leaves runLock_ as it was.
      int r = flag != static_cast<std::uint8_t>(i[1]) ? 1 : 0;
      errorCode_ = r;
      if (r == 1) runLock_ = 1;
      break;
    }
    case op("acrgccp"):
      // Both register indexes are checked before the flag is compared, so a bad index stops the
      // run even when the flag differs.
      if (indexOk(i[2], kCharRegisterCount, 3) && indexOk(i[3], kCharRegisterCount, 4) && flag == i[1])
        charRegisters[i[2]] = charRegisters[i[3]];
      break;
    default: break;
  }
}

void QBTxdec::registerCommand(int opcode) {
  const auto& i = itp_.ints;
  const std::uint8_t b0 = itp_.chars[0];
  const std::uint32_t u = itp_.unsignedSlot;
  auto scratchByteShift = [&](int j) { return static_cast<unsigned>(8 * j); };
  switch (opcode) {
    case op("strgc"):
      if (indexOk(i[0], kCharRegisterCount, 1)) charRegisters[i[0]] = b0;
      break;
    case op("rgccp"):
      if (indexOk(i[0], kCharRegisterCount, 1) && indexOk(i[1], kCharRegisterCount, 2))
        charRegisters[i[1]] = charRegisters[i[0]];
      break;
    case op("stunc"):
      // The scratch cell holds four bytes; argument 2 picks byte 0 to 3 and shifts by 8 times it,
      // so byte 2 uses shift 16 and replaces only bits 16 to 23.
      if (indexOk(i[0], kCharRegisterCount, 1) && indexOk(i[1], 4, 2)) {
        std::uint32_t shift = scratchByteShift(i[1]);
        scratchCell = (scratchCell & ~(0xFFu << shift)) | (std::uint32_t{charRegisters[i[0]]} << shift);
      }
      break;
    case op("gtunc"):
      if (indexOk(i[0], kCharRegisterCount, 1) && indexOk(i[1], 4, 2))
        charRegisters[i[0]] = static_cast<std::uint8_t>(scratchCell >> scratchByteShift(i[1]));
      break;
    case op("adun"): scratchCell += static_cast<std::uint32_t>(i[0]); break;
    case op("stun"): scratchCell = static_cast<std::uint32_t>(i[0]); break;
    case op("rgicp"):
      if (indexOk(i[0], kIntRegisterCount, 1) && indexOk(i[1], kIntRegisterCount, 2))
        intRegisters[i[1]] = intRegisters[i[0]];
      break;
    case op("strgu"):
      if (indexOk(i[0], kUnsignedRegisterCount, 1)) unsignedRegisters[i[0]] = u;
      break;
    case op("rgucp"):
      if (indexOk(i[0], kUnsignedRegisterCount, 1) && indexOk(i[1], kUnsignedRegisterCount, 2))
        unsignedRegisters[i[1]] = unsignedRegisters[i[0]];
      break;
    case op("rgucpm"):
      // Writes into the first argument: u[i0] = u[i1] + intRegisters[i2] * i3, all as 32-bit
      // unsigned, so a negative value wraps modulo 2^32.
      if (indexOk(i[0], kUnsignedRegisterCount, 1) && indexOk(i[1], kUnsignedRegisterCount, 2) &&
          indexOk(i[2], kIntRegisterCount, 3))
        unsignedRegisters[i[0]] = unsignedRegisters[i[1]] +
                                  static_cast<std::uint32_t>(intRegisters[i[2]]) * static_cast<std::uint32_t>(i[3]);
      break;
    case op("rguadd"):
      if (indexOk(i[0], kUnsignedRegisterCount, 1)) unsignedRegisters[i[0]] += static_cast<std::uint32_t>(i[1]);
      break;
    case op("rguift"):
      if (indexOk(i[0], kUnsignedRegisterCount, 1) && unsignedRegisters[i[0]] == static_cast<std::uint32_t>(i[1]))
        unsignedRegisters[i[0]] = static_cast<std::uint32_t>(i[2]);
      break;
    case op("strgsclr"):
      if (indexOk(i[0], kTextRegisterCount, 1)) textRegisters[i[0]].clear();
      break;
    case op("rgscp"):
      // Copies from the second argument into the first, the reverse of rgccp and rgucp.
      if (indexOk(i[0], kTextRegisterCount, 1) && indexOk(i[1], kTextRegisterCount, 2))
        textRegisters[i[0]] = textRegisters[i[1]];
      break;
    case op("rgscpa"):
      if (indexOk(i[0], kTextRegisterCount, 1) && indexOk(i[1], kTextRegisterCount, 2))
        textRegisters[i[0]] += Bytes(textRegisters[i[1]]);
      break;
    case op("btx1st"): phaseFlag = 0; break;
    default: break;
  }
}

void QBTxdec::messageCommand(int opcode) {
  const auto& i = itp_.ints;
  switch (opcode) {
    case op("sm"): case op("sm2"): show(itp_.messageText); break;
    case op("sm1"): show(itp_.messageText + std::to_string(hitCount)); break;
    case op("smd"): show(debugText); break;
    case op("smpc"):
      if (indexOk(i[0], kPassCounterCount, 1)) show(itp_.messageText + std::to_string(passCounters[i[0]].count));
      break;
    case op("itscnv"):
      // Replaces the message text that later sm, sm1, smpc and ifpcsm statements show.
      if (indexOk(i[0], kTextRegisterCount, 1)) itp_.messageText = pipesToBlanks(textRegisters[i[0]]);
      break;
    case op("ifpcsm"):
      if (indexOk(i[0], kPassCounterCount, 1) && passCounters[i[0]].count == i[1]) show(itp_.messageText);
      break;
    case op("ifpcng"):
      if (!indexOk(i[0], kPassCounterCount, 1)) break;
      // Cleared on every call, so resultWord reflects only the latest test; a match sets error
      // code 1 and result 1, ending the run as failed.
      resultWord = 0;
      if (passCounters[i[0]].count == i[1]) {
        errorCode_ = 1;
        resultValue_ = 1;
        resultWord = 1;
      }
      break;
    default: break;
  }
}

}  // namespace kirimine
