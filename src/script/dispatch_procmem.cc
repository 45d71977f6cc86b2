// The run pass's dispatch of the commands that the process memory and the
// memory table serve.
#include <array>
#include <string>

#include "platform/messages.h"
#include "script/qbtxdec.h"

namespace kirimine {
namespace {

// When a form of a range command runs: the ok form only after a read of
// target memory that succeeded, the ng form only after one that failed.
enum class Gate { Always, AfterGoodRead, AfterFailedRead };

// Pairs a gated opcode with the plain opcode whose handler does the work, and with the condition
// under which that handler is called at all.
struct GatedForm {
  int opcode;
  int plain;
  Gate gate;
};

// Each plain command with gated forms appears twice: its ok form with AfterGoodRead and its ng
// form with AfterFailedRead. The search is linear, so the order of entries does not matter, and if
// an opcode were listed twice only its first entry would be used.
constexpr std::array kGatedForms = {
    GatedForm{op("okmtf"), op("mtf"), Gate::AfterGoodRead},     GatedForm{op("ngmtf"), op("mtf"), Gate::AfterFailedRead},
    GatedForm{op("okmfl"), op("mfile"), Gate::AfterGoodRead},   GatedForm{op("ngmfl"), op("mfile"), Gate::AfterFailedRead},
    GatedForm{op("okmif"), op("minf"), Gate::AfterGoodRead},    GatedForm{op("ngmif"), op("minf"), Gate::AfterFailedRead},
    GatedForm{op("okmm"), op("mm"), Gate::AfterGoodRead},       GatedForm{op("ngmm"), op("mm"), Gate::AfterFailedRead},
    GatedForm{op("okmck"), op("mck"), Gate::AfterGoodRead},     GatedForm{op("ngmck"), op("mck"), Gate::AfterFailedRead},
    GatedForm{op("okmcg"), op("mcg"), Gate::AfterGoodRead},     GatedForm{op("ngmcg"), op("mcg"), Gate::AfterFailedRead},
    GatedForm{op("okmkgo"), op("mkgo"), Gate::AfterGoodRead},   GatedForm{op("ngmkgo"), op("mkgo"), Gate::AfterFailedRead},
    GatedForm{op("okmkgl"), op("mkgl"), Gate::AfterGoodRead},   GatedForm{op("ngmkgl"), op("mkgl"), Gate::AfterFailedRead},
    GatedForm{op("okmgcrt"), op("mgcrt"), Gate::AfterGoodRead}, GatedForm{op("ngmgcrt"), op("mgcrt"), Gate::AfterFailedRead},
    GatedForm{op("okmgout"), op("mgout"), Gate::AfterGoodRead}, GatedForm{op("ngmgout"), op("mgout"), Gate::AfterFailedRead},
};

// Maps any opcode to a gated form, so gated and ungated commands take the same path through
// executeMemoryCommand.
GatedForm formOf(int opcode) {
  for (const GatedForm& f : kGatedForms)
    if (f.opcode == opcode) return f;
  // An opcode not in the table comes back as itself with Gate::Always. For example, op("ftm")
  // gives {ftm, ftm, Always}, so ftm is dispatched unconditionally.
  return {opcode, opcode, Gate::Always};
}

// lastReadFailed is compared with exactly 0 and 1, so any other value makes both the ok and the ng
// forms skip, while Always forms still run.
bool runs(Gate gate, int lastReadFailed) {
  if (gate == Gate::AfterGoodRead) return lastReadFailed == 0;
  if (gate == Gate::AfterFailedRead) return lastReadFailed == 1;
  return true;
}

}  // namespace

// A form that does not run does nothing; its result is 0.
bool QBTxdec::executeMemoryCommand(int opcode) {
  const GatedForm form = formOf(opcode);
  // A skipped form still returns true (handled), so the caller takes the command as done and the
  // run goes on with nothing changed.
  if (!runs(form.gate, lastReadFailed)) return true;
  // The range dispatcher is asked first, and the region dispatcher only when the range dispatcher
  // does not know the plain opcode. False goes back to the caller when neither knows it.
  return executeRangeCommand(form.plain) || executeRegionCommand(form.plain);
}

// The target, the memory file, the single range, its slots and the flag slots.
bool QBTxdec::executeRangeCommand(int opcode) {
  const auto& i = itp_.ints;
  const Bytes& message = itp_.messageText;
  switch (opcode) {
    case op("prc"): setTargetExeName(message); break;
    // prc2 and mfile2 take the name from a text register instead of the message text. The command
    // is done only when indexOk accepts i[0]; its third argument is 1 for i[0] and 2 for i[1]
    // throughout.
    case op("prc2"): if (indexOk(i[0], kTextRegisterCount, 1)) setTargetExeName(textRegisters[i[0]]); break;
    case op("mfile"): setMemoryFileName(message); break;
    case op("mfile2"): if (indexOk(i[0], kTextRegisterCount, 1)) setMemoryFileName(textRegisters[i[0]]); break;
    case op("minf"):
      // A negative length would make the transfers move nothing and succeed.
      if (i[0] < 0) {
        // The message text is followed by the command and the value. For example, a length of -5
        // shows kLengthNegative followed by "minf -5".
        show(msg::kLengthNegative + ("minf " + std::to_string(i[0])));
        stopWithResult(1);
      } else {
        // The range starts at the unsigned slot and has the length given by the first int
        // argument.
        setRange(itp_.unsignedSlot, i[0]);
      }
      break;
    // mtf and mm hand their operation's result straight to stopWithResult, whereas ftm calls
    // fileToMemory and passes nothing on.
    case op("mtf"): stopWithResult(memoryToFile()); break;
    case op("ftm"): fileToMemory(); break;
    case op("smrn"): setQuietReadErrors(); break;
    case op("rsmrn"): clearQuietReadErrors(); break;
    case op("mm"): stopWithResult(mm(i[0], message)); break;
    case op("mck"): checkRange(i[0]); break;
    case op("mcg"): shiftRange(i[0], itp_.unsignedSlot); break;
    case op("mkgo"): mkgo(i[0], itp_.unsignedSlot); break;
    case op("mkgl"): mkgl(i[0], itp_.unsignedSlot, i[1]); break;
    // svmif, ldmif and ftml check the info slot index against kInfoSlotCount before the call.
    case op("svmif"): if (indexOk(i[0], kInfoSlotCount, 1)) svmif(i[0]); break;
    case op("ldmif"): if (indexOk(i[0], kInfoSlotCount, 1)) loadInfoSlot(i[0]); break;
    case op("ftml"): if (indexOk(i[0], kInfoSlotCount, 1)) ftml(i[0]); break;
    case op("ngmrt"): stopWithResult(ngmrt(message)); break;
    // ngmrt0 keeps ngmrt's result in errorCode_ instead of stopping, while ngmrt hands the same
    // result to stopWithResult.
    case op("ngmrt0"): errorCode_ = ngmrt(message); break;
    case op("ngstf"): if (indexOk(i[0], kFlagSlotCount, 1)) ngstf(i[0], i[1]); break;
    case op("ngrtf"): if (indexOk(i[0], kFlagSlotCount, 1)) stopWithResult(ngrtf(i[0], i[1])); break;
    default: return false;
  }
  return true;
}

// The region table, the byte pattern and the region files. A position or
// region outside its table stops the run with result 1.
bool QBTxdec::executeRegionCommand(int opcode) {
  const auto& i = itp_.ints;
  const auto& b = itp_.chars;
  switch (opcode) {
    case op("mgcrt"): mgcrt(i[0], i[1]); break;
    case op("mmrgcrt"): mmrgcrt(i[0], i[1]); break;
    case op("mgout"): mgout(); break;
    case op("stmpf"): stmpf(itp_.texts[0], itp_.texts[1], itp_.texts[2]); break;
    case op("mrgclr"): mrgclr(); break;
    case op("mtecl"): mtecl(i[0]); break;
    case op("mteclx"): mteclx(i[0]); break;
    case op("mtecclr"): mtecclr(); break;
    case op("mtecbr"):
      // Both ends must lie in the byte pattern and be in order. For example, i[0]=5 and i[1]=3
      // fail the first test, so mtecbr is not called.
      if (i[0] <= i[1] && indexOk(i[0], kBytePatternSize, 1) && indexOk(i[1], kBytePatternSize, 2)) mtecbr(i[0], i[1], b[0]);
      break;
    // std::span(b.data(), n) passes the first n char arguments as the bytes to place.
    case op("mtecb1"): if (indexOk(i[0], kBytePatternSize, 1)) mtecb(i[0], std::span(b.data(), 1)); break;
    // The count given to indexOk shrinks by one for each byte past the first. The start is checked
    // against a smaller count as the number of bytes grows.
    case op("mtecb2"): if (indexOk(i[0], kBytePatternSize - 1, 1)) mtecb(i[0], std::span(b.data(), 2)); break;
    case op("mtecb3"): if (indexOk(i[0], kBytePatternSize - 2, 1)) mtecb(i[0], std::span(b.data(), 3)); break;
    case op("mtecb4"): if (indexOk(i[0], kBytePatternSize - 3, 1)) mtecb(i[0], std::span(b.data(), 4)); break;
    case op("mtecchk"): mtecchk(i[0], i[1]); break;
    // mtecadd and mtecadd2 differ only in the second argument, 1 versus 0.
    case op("mtecadd"): mtecadd(i[0], 1); break;
    case op("mtecadd2"): mtecadd(i[0], 0); break;
    case op("mtecng"): mtecng(i[0]); break;
    case op("mtecst"): mtecst(i[0]); break;
    case op("mtprs"): mtprs(); break;
    case op("mtfini"): mtfini(); break;
    case op("mtmtf"): mtmtf(); break;
    case op("mtftm"): mtftm(); break;
    // mkmtrg accepts one more index than mkmtd, since its count is kMemoryRegionCount + 1.
    case op("mkmtrg"): if (indexOk(i[0], kMemoryRegionCount + 1, 1)) mkmtrg(i[0]); break;
    case op("mkmtd"):
      // mkmtd is called only for an accepted region index. A nonzero result stops the run with
      // result 1, and zero lets it continue.
      if (indexOk(i[0], kMemoryRegionCount, 1) && mkmtd(i[0], itp_.unsignedSlot, i[1], itp_.texts[0]) != 0) stopWithResult(1);
      break;
    default: return false;
  }
  return true;
}

}  // namespace kirimine
