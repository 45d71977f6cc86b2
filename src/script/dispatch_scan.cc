// The run pass's dispatch of the commands that the scan engine serves. Each
// case hands the statement's evaluated arguments to one engine operation; an
// operation that refused its arguments stops the run with result 1.
#include <algorithm>
#include <climits>

#include "script/qbtxdec.h"

namespace kirimine {

namespace {

// A negative width is stored as 0xFFFF, the all-ones value of the 16-bit field, for every negative
// input. A plain cast would wrap -2 to 0xFFFE.
OperandForm intForm(std::uint32_t value, std::int32_t width) {
  return OperandForm{true, static_cast<std::uint16_t>(width < 0 ? 0xFFFF : width), 0, 0, value};
}
// The width field is 1, and the first and end positions are narrowed to 16 bits by the casts.
OperandForm bitForm(std::uint32_t value, std::int32_t first, std::int32_t end) {
  return OperandForm{true, 1, static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end), value};
}
// The mask goes in the third field, with a zero width and a zero value.
OperandForm maskForm(std::uint8_t mask) { return OperandForm{true, 0, mask, 0, 0}; }

// The length of from..to inclusive, kept inside 32 bits for extreme
// arguments (the engine then refuses it as a range).
int spanLength(std::int32_t from, std::int32_t to) {
  // Computed in 64 bits so that to - from + 1 cannot overflow. For example, from=INT32_MIN and
  // to=INT32_MAX give 2^32, which is clamped to INT32_MAX. from=10 and to=3 give -6, which passes
  // through unchanged.
  std::int64_t n = std::int64_t{to} - from + 1;
  return static_cast<int>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

}  // namespace

// Chain commands are tried first. Every case that can refuse sets ok, and the single check after
// the switch turns a refusal into result 1. Cases that never set ok cannot stop the run through
// it.
bool QBTxdec::executeScanCommand(int opcode) {
  if (executeChainCommand(opcode)) return true;
  const auto& i = itp_.ints;
  const auto& b = itp_.chars;
  const auto& t = itp_.texts;
  bool ok = true;
  switch (opcode) {
    case op("file"): file(itp_.inputFileName); break;
    case op("rfile"): rfile(itp_.inputFileName); break;
    // wfile also sets outputFileNamed_ to 1, which later steers mpinf to mpinf2.
    case op("wfile"): wfile(itp_.outputFileName), outputFileNamed_ = 1; break;
    case op("sfile"): sfile(itp_.outputFileName); break;
    // The && short-circuits, so a negative position never reaches finf, and the failed check alone
    // makes ok false.
    case op("finf"): ok = positionNotNegative(i[0], "finf") && finf(itp_.inputFileName, i[0], i[1], i[2]); break;
    case op("rfinf"): ok = positionNotNegative(i[0], "rfinf") && rfinf(i[0], i[1], i[2]); break;
    // The assignment inside the if keeps the check's outcome in ok. A negative position both skips
    // wfinf and stops the run, and wfinf's own result is not looked at.
    case op("wfinf"): if ((ok = positionNotNegative(i[0], "wfinf"))) wfinf(i[0]); break;
    case op("oacc3"): if ((ok = positionNotNegative(i[0], "oacc3"))) oacc3(itp_.inputFileName, i[0], i[1]); break;
    case op("oacc2"): if ((ok = positionNotNegative(i[0], "oacc2"))) oacc2(i[0], i[1]); break;
    case op("oacc1"): oacc1(i[0]); break;
    // oacc and oaccf store their result in resultValue_ instead of deciding whether the run stops.
    case op("oacc"): resultValue_ = oacc(); break;
    case op("oaccw"): oaccw(); break;
    case op("oaccf"): resultValue_ = oaccf(); break;
    case op("oacch"): oacch(); break;
    case op("mdnrd"): mdnrd(); break;
    case op("mdnwr"): mdnwr(); break;
    case op("mdanf"): mdanf(); break;
    case op("mdlcn"): mdlcn(); break;
    case op("mdcnt"): mdcnt(i[0]); break;
    case op("clr"): clr(); break;
    case op("clr1"): chainReset(); break;
    case op("ngmes"): ok = ngmes(i[0], i[1], itp_.messageText); break;
    case op("ldcm"):
      // The index into itp_.chars must pass indexInside with 8, and the position must not be
      // negative. Only then is that char overwritten. For example, i[0]=2 and i[1]=100 store
      // ldcm(100) in itp_.chars[2].
      if ((ok = indexInside(i[0], 8, "ldcm byte slot") && positionNotNegative(i[1], "ldcm"))) itp_.chars[static_cast<std::size_t>(i[0])] = ldcm(i[1]);
      break;
    // ngcmr's result goes straight to stopWithResult and does not pass through ok.
    case op("ngcmr"): stopWithResult(ngcmr()); break;

    case op("mdamn"): mdamn(); break;
    case op("mddls"): mddls(i[0]); break;
    case op("mddls2"): mddls2(i[0]); break;
    case op("dlinf"): dlinf(i[0], i[1]); break;
    case op("amnad"): amnad(i[0]); break;
    case op("tnamn"): ok = tnamn(i[0], true); break;
    case op("tnamnp"): ok = tnamn(i[0], false); break;
    case op("oacc11"): ok = oacc11(i[0]); break;
    case op("pcclr"): pcclr(); break;
    case op("mdcrc"): ok = mdcrc(i[0]); break;
    case op("crct"): ok = crct(i[0], i[1], i[2], i[3]); break;

    case op("rplfl"): ok = rplfl(i[0], itp_.currentFileName); break;
    case op("insfl"): ok = insfl(i[0], itp_.currentFileName); break;
    // rplt, inst and delt take an inclusive end and turn it into a length with spanLength, while
    // the l forms take the length directly. For example, i[2]=4 and i[3]=7 give a length of 4. The
    // flag is true for rplt and rpltl, and false for inst and instl.
    case op("rplt"): ok = loadEditSlot(true, i[0], i[1], i[2], spanLength(i[2], i[3]), i[4]); break;
    case op("rpltl"): ok = loadEditSlot(true, i[0], i[1], i[2], i[3], i[4]); break;
    case op("inst"): ok = loadEditSlot(false, i[0], i[1], i[2], spanLength(i[2], i[3]), i[4]); break;
    case op("instl"): ok = loadEditSlot(false, i[0], i[1], i[2], i[3], i[4]); break;
    case op("delt"): ok = deleteRange(i[0], i[1], spanLength(i[1], i[2])); break;
    case op("deltl"): ok = deleteRange(i[0], i[1], i[2]); break;
    case op("mdrplb"): ok = editMode(kReplaceBefore, i[0]); break;
    case op("mdrpla"): ok = editMode(kReplaceAfter, i[0]); break;
    case op("mdinsb"): ok = editMode(kInsertBefore, i[0]); break;
    case op("mdinsa"): ok = editMode(kInsertAfter, i[0]); break;
    case op("mddelb"): ok = editMode(kDeleteBefore, i[0]); break;
    case op("mddela"): ok = editMode(kDeleteAfter, i[0]); break;
    case op("mjt"): ok = mjt(i[0], i[1], i[2]); break;

    case op("lsa"): lsa(); break;
    // lsp passes i[0] as both bounds, a one-element range. lsrd differs from lsr only in the false
    // flag.
    case op("lsp"): ok = lsr(i[0], i[0], true); break;
    case op("lsr"): ok = lsr(i[0], i[1], true); break;
    case op("lsrd"): ok = lsr(i[0], i[1], false); break;
    case op("mdlst"): mdlst(); break;
    case op("mdlsmj"): ok = mdlsmj(i[0]); break;
    case op("dlsout"): dlsout(); break;
    case op("amnout"): amnout(); break;
    case op("adrout"): ok = adrout(i[0]); break;
    case op("dbgout"): dbgout(); break;
    case op("dbc"): dbc(); break;
    case op("dba"): dba(itp_.messageText); break;
    case op("dbamn"): dbamn(); break;
    case op("dbdls"): dbdls(); break;
    // dbt passes i[0] twice, as lsp does. dbt2 takes the two bounds separately.
    case op("dbt"): ok = dbt(i[0], i[0]); break;
    case op("dbt2"): ok = dbt(i[0], i[1]); break;
    case op("frotclr"): frotclr(); break;
    case op("frotrgc"): ok = frotrgc(i[0]); break;
    case op("frotamj"): ok = frotamj(i[0], true); break;
    case op("frotamj2"): ok = frotamj(i[0], false); break;
    case op("frotopn"): frotopn(t[0]); break;
    case op("frotopn2"): frotopn2(); break;
    case op("frotout"): frotout(); break;
    case op("frotcls"): frotcls(); break;

    case op("adclr"): ok = adclr(i[0]); break;
    case op("adall"): adall(); break;
    case op("amncp"): ok = amncp(i[0]); break;
    case op("amnnm"): amnnm(); break;
    case op("tnadrt"): ok = tnadrt(i[0], i[1]); break;
    case op("mt"): ok = mt(i[0]); break;
    case op("mtclr"): mtclr(); break;
    case op("oacc12"): ok = oacc12(i[0]); break;
    case op("maccad"): ok = maccad(i[0], i[1], i[2]); break;
    // macvd's result goes straight to stopWithResult, as with ngcmr.
    case op("macvd"): stopWithResult(macvd(i[0], i[1])); break;

    case op("mpinf"):
      // When outputFileNamed_ is 1, set by an earlier wfile, mpinf2 also receives the output file
      // name. Any other value calls mpinf with the input file only.
      ok = outputFileNamed_ == 1 ? mpinf2(itp_.inputFileName, itp_.outputFileName, i[0], b[0])
                                 : mpinf(itp_.inputFileName, i[0], b[0]);
      break;
    case op("vfinf"): if ((ok = positionNotNegative(i[0], "vfinf"))) vfinf(i[0], i[1]); break;
    case op("vfrec"): vfrec(i[0], i[1], i[2], i[3]); break;
    case op("vfec"): ok = vfec(i[0], b[0], i[1]); break;
    case op("vfr"): vfr(i[0], i[1]); break;
    case op("oaccv"): oaccv(); break;
    case op("maccv"): maccv(); break;
    case op("oaccvf"): oaccvf(); break;
    case op("oaccvh"): oaccvh(); break;
    case op("macv"): macv(); break;

    case op("acrgust"): ok = acrgust(i[0], i[1], i[2], itp_.unsignedSlot); break;
    case op("acrgist"): ok = acrgist(i[0], i[1], i[2], i[3]); break;
    case op("acrgcst"): ok = acrgcst(i[0], i[1], i[2], b[0]); break;
    case op("acrgsst"): ok = acrgsst(i[0], i[1], i[2], t[0]); break;
    case op("acrgucp"): ok = acrgucp(i[0], i[1], i[2], i[3]); break;
    case op("acrgscp"): ok = acrgscp(i[0], i[1], i[2], i[3]); break;
    case op("rgsad"): ok = rgsad(i[0], i[1], i[2]); break;
    // acadc and ixadc differ only in the final flag.
    case op("acadc"): ok = acadc(i[0], b[0], i[1], i[2], false); break;
    case op("ixadc"): ok = acadc(i[0], b[0], i[1], i[2], true); break;
    default: return false;
  }
  if (!ok) stopWithResult(1);
  return true;
}

// The commands that build and edit the condition chain.
bool QBTxdec::executeChainCommand(int opcode) {
  // Every appended or rewritten entry takes the condition code k from itp_.conditionCode. The int
  // and bit forms take their compared value from the unsigned slot u.
  const auto& i = itp_.ints;
  const auto& b = itp_.chars;
  const std::uint8_t k = itp_.conditionCode;
  const std::uint32_t u = itp_.unsignedSlot;
  // Plain entries carry a default-constructed form, and their byte goes in the value argument.
  const OperandForm plain{};
  bool ok = true;
  // fl fills in k, so each case gives only the link, the link argument, the position, the byte and
  // the form.
  auto fl = [&](Link link, std::int32_t arg, std::int32_t pos, std::uint8_t value, const OperandForm& form) {
    return appendEntry(link, arg, k, pos, value, form);
  };
  // usePositionOfLink is set only around this one append and reset afterwards, whatever
  // appendEntry returned, so later appends never see it.
  auto bfl = [&](std::int32_t pos, bool fromLink, std::uint8_t value, const OperandForm& form) {
    usePositionOfLink = fromLink;
    bool r = appendEntry(Link::FalseLast, 0, k, pos, value, form);
    usePositionOfLink = false;
    return r;
  };
  switch (opcode) {
    case op("tr"): ok = fl(Link::And, 0, i[0], b[0], plain); break;
    // The int and bit forms pass 0 as the byte because the value travels in the form. The ob forms
    // pass b[0] as the byte and b[1] as the mask.
    case op("tri"): ok = fl(Link::And, 0, i[0], 0, intForm(u, i[1])); break;
    case op("trb"): ok = fl(Link::And, 0, i[0], 0, bitForm(u, i[1], i[2])); break;
    case op("trob"): ok = fl(Link::And, 0, i[0], b[0], maskForm(b[1])); break;
    case op("ttr"): ok = fl(Link::TrueFrom, i[0], i[1], b[0], plain); break;
    case op("ttri"): ok = fl(Link::TrueFrom, i[0], i[1], 0, intForm(u, i[2])); break;
    case op("ttrb"): ok = fl(Link::TrueFrom, i[0], i[1], 0, bitForm(u, i[2], i[3])); break;
    case op("ttrob"): ok = fl(Link::TrueFrom, i[0], i[1], b[0], maskForm(b[1])); break;
    // The bfl forms pass position 0 with fromLink true. The bflp forms take the position from i[0]
    // with fromLink false.
    case op("bfl"): ok = bfl(0, true, b[0], plain); break;
    case op("bfli"): ok = bfl(0, true, 0, intForm(u, i[0])); break;
    case op("bflb"): ok = bfl(0, true, 0, bitForm(u, i[0], i[1])); break;
    case op("bflob"): ok = bfl(0, true, b[0], maskForm(b[1])); break;
    case op("bflp"): ok = bfl(i[0], false, b[0], plain); break;
    case op("bflpi"): ok = bfl(i[0], false, 0, intForm(u, i[1])); break;
    case op("bflpb"): ok = bfl(i[0], false, 0, bitForm(u, i[1], i[2])); break;
    case op("bflpob"): ok = bfl(i[0], false, b[0], maskForm(b[1])); break;
    // fl passes i[0] as both the link argument and the position, while flp takes them from i[0]
    // and i[1].
    case op("fl"): ok = fl(Link::FalseSame, i[0], i[0], b[0], plain); break;
    case op("fli"): ok = fl(Link::FalseSame, i[0], i[0], 0, intForm(u, i[1])); break;
    case op("flb"): ok = fl(Link::FalseSame, i[0], i[0], 0, bitForm(u, i[1], i[2])); break;
    case op("flob"): ok = fl(Link::FalseSame, i[0], i[0], b[0], maskForm(b[1])); break;
    case op("flp"): ok = fl(Link::FalseSame, i[0], i[1], b[0], plain); break;
    case op("flpi"): ok = fl(Link::FalseSame, i[0], i[1], 0, intForm(u, i[2])); break;
    case op("flpb"): ok = fl(Link::FalseSame, i[0], i[1], 0, bitForm(u, i[2], i[3])); break;
    case op("flpob"): ok = fl(Link::FalseSame, i[0], i[1], b[0], maskForm(b[1])); break;
    case op("tfl"): ok = fl(Link::FalseFrom, i[0], i[1], b[0], plain); break;
    case op("tfli"): ok = fl(Link::FalseFrom, i[0], i[1], 0, intForm(u, i[2])); break;
    case op("tflb"): ok = fl(Link::FalseFrom, i[0], i[1], 0, bitForm(u, i[2], i[3])); break;
    case op("tflob"): ok = fl(Link::FalseFrom, i[0], i[1], b[0], maskForm(b[1])); break;
    // aci3, aci4 and the faci forms all fix the width at 2.
    case op("aci3"): ok = fl(Link::And, 0, i[0], 0, intForm(u, 2)); break;
    case op("aci4"): ok = fl(Link::TrueFrom, i[0], i[1], 0, intForm(u, 2)); break;
    case op("faci2"): ok = bfl(0, true, 0, intForm(u, 2)); break;
    case op("faci3"): ok = fl(Link::FalseSame, i[0], i[0], 0, intForm(u, 2)); break;
    case op("faci4"): ok = fl(Link::FalseFrom, i[0], i[1], 0, intForm(u, 2)); break;
    // The byte comes from the int argument i[0], cut to 8 bits, so 300 becomes 44. The position
    // comes from i[1].
    case op("tr2"): ok = fl(Link::And, 0, i[1], static_cast<std::uint8_t>(i[0]), plain); break;
    case op("nl2"): ok = fl(Link::None, 0, i[1], static_cast<std::uint8_t>(i[0]), plain); break;
    case op("str"): ok = setLink(i[0], i[1], true); break;
    case op("sfl"): ok = setLink(i[0], i[1], false); break;
    case op("trcp"): ok = copyEntry(i[0], i[1], true); break;
    case op("flcp"): ok = copyEntry(i[0], i[1], false); break;
    case op("acn1"): case op("acn2"): case op("acn3"): case op("acn4"):
      // The count is the opcode's distance from the first form plus one, e.g. acn3 gives 3. This
      // holds only while op("acn1") through op("acn4") are consecutive, and the same applies to
      // ac, tdn and tdp.
      ok = autoEntries(k, 0, b.data(), opcode - op("acn1") + 1, false);
      break;
    case op("ac1"): case op("ac2"): case op("ac3"): case op("ac4"):
      ok = autoEntries(k, i[0], b.data(), opcode - op("ac1") + 1, true);
      break;
    // The acr forms pass 0 and false. The acrp forms move the count argument to i[1] and pass i[0]
    // with true.
    case op("acr1"): ok = repeatedUl(b.data(), 1, i[0], 0, false); break;
    case op("acr2"): ok = repeatedUl(b.data(), 2, i[0], 0, false); break;
    case op("acrp1"): ok = repeatedUl(b.data(), 1, i[1], i[0], true); break;
    case op("acrp2"): ok = repeatedUl(b.data(), 2, i[1], i[0], true); break;
    case op("td"): ok = rewriteEntry(i[0], k, i[1], b[0], plain); break;
    case op("tdi"): ok = rewriteEntry(i[0], k, i[1], 0, intForm(u, i[2])); break;
    case op("tdb"): ok = rewriteEntry(i[0], k, i[1], 0, bitForm(u, i[2], i[3])); break;
    case op("tdob"): ok = rewriteEntry(i[0], k, i[1], b[0], maskForm(b[1])); break;
    case op("tdn1"): case op("tdn2"): case op("tdn3"): case op("tdn4"):
      ok = rewriteAuto(0, 0, b.data(), opcode - op("tdn1") + 1, false);
      break;
    case op("tdp1"): case op("tdp2"): case op("tdp3"): case op("tdp4"):
      ok = rewriteAuto(i[0], i[1], b.data(), opcode - op("tdp1") + 1, true);
      break;
    // ta and taob pass k, whereas the taldb, taadb and tastb cases pass a fixed chainCode of their
    // own name.
    case op("ta"): ok = editLastAction(k, i[0], 0, LastActionEdit::CodeOnly, 0); break;
    case op("taob"): ok = editLastAction(k, i[0], 0, LastActionEdit::NewMask, b[0]); break;
    case op("taldb"):
      // The width is kept in the entry's descriptor byte, which a later tdi,
      // tdb or tdob takes as a descriptor index: it must lie inside the table.
      ok = indexInside(i[2], kDescriptorCount, "taldb width") &&
           editLastAction(chainCode("taldb"), i[0], static_cast<std::uint8_t>(i[1]), LastActionEdit::Width, static_cast<std::uint16_t>(i[2]));
      break;
    // taadb and tastb differ only in the chain code. Each narrows i[1] to 8 bits.
    case op("taadb"): ok = editLastAction(chainCode("taadb"), i[0], static_cast<std::uint8_t>(i[1]), LastActionEdit::Value, 0); break;
    case op("tastb"): ok = editLastAction(chainCode("tastb"), i[0], static_cast<std::uint8_t>(i[1]), LastActionEdit::Value, 0); break;
    case op("scm"): ok = sideCopyEntry(Link::And, 0, i[0], i[1], i[2]); break;
    case op("tscm"): ok = sideCopyEntry(Link::TrueFrom, i[0], i[1], i[2], i[3]); break;
    // ls, cs and ce markers carry 0. The cr, ins, del, rpl and mj cases carry a slot checked by
    // slotMarker, bounded by kTextFieldCount for mj and by kSlotCount for the rest.
    case op("ls"): ok = marker(Link::And, 0, chainCode("ls"), 0); break;
    case op("tls"): ok = marker(Link::TrueFrom, i[0], chainCode("ls"), 0); break;
    case op("cr"): ok = slotMarker(Link::And, 0, chainCode("cr"), i[0], kSlotCount); break;
    case op("tcr"): ok = slotMarker(Link::TrueFrom, i[0], chainCode("cr"), i[1], kSlotCount); break;
    case op("cs"): ok = marker(Link::And, 0, chainCode("cs"), 0); break;
    case op("tcs"): ok = marker(Link::TrueFrom, i[0], chainCode("cs"), 0); break;
    case op("ce"): ok = marker(Link::And, 0, chainCode("ce"), 0); break;
    case op("tce"): ok = marker(Link::TrueFrom, i[0], chainCode("ce"), 0); break;
    case op("ins"): ok = slotMarker(Link::And, 0, chainCode("ins"), i[0], kSlotCount); break;
    case op("tins"): ok = slotMarker(Link::TrueFrom, i[0], chainCode("ins"), i[1], kSlotCount); break;
    case op("del"): ok = slotMarker(Link::And, 0, chainCode("del"), i[0], kSlotCount); break;
    case op("tdel"): ok = slotMarker(Link::TrueFrom, i[0], chainCode("del"), i[1], kSlotCount); break;
    case op("rpl"): ok = slotMarker(Link::And, 0, chainCode("rpl"), i[0], kSlotCount); break;
    case op("trpl"): ok = slotMarker(Link::TrueFrom, i[0], chainCode("rpl"), i[1], kSlotCount); break;
    case op("mj"): ok = slotMarker(Link::And, 0, chainCode("mj"), i[0], kTextFieldCount); break;
    case op("tmj"): ok = slotMarker(Link::TrueFrom, i[0], chainCode("mj"), i[1], kTextFieldCount); break;
    default: return false;
  }
  // As in executeScanCommand, an unknown opcode returns false before this check, so the caller's
  // switch gets to try it.
  if (!ok) stopWithResult(1);
  return true;
}

// The slot is checked before it is narrowed to a byte, so an out-of-range slot such as 260 is
// refused rather than becoming 4. The command's name labels the refusal.
bool QBTxdec::slotMarker(Link link, std::int32_t linkArg, std::uint8_t code, std::int32_t slot, int slots) {
  return indexInside(slot, slots, command_->name.data()) && marker(link, linkArg, code, static_cast<std::uint8_t>(slot));
}

}  // namespace kirimine
