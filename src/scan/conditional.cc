// Register commands that act only when a flag byte (or a char register) holds
// a given value, so that a program can act on what the last scan saw. Every
// index is checked before anything is compared or changed.
#include "scan/qbfio1.h"

namespace kirimine {

namespace {

// The flag byte is compared as an unsigned byte with the whole integer, so a
// value above 255 never matches.
bool holds(std::uint8_t flag, int value) { return static_cast<int>(flag) == value; }

}  // namespace

bool QBFio1::acrgust(int n, int v, int d, std::uint32_t u) {
  if (!indexInside(n, kFlagByteCount, "acrgust flag byte") ||
      !indexInside(d, kUnsignedRegisterCount, "acrgust unsigned register"))
    return false;
  if (holds(flagBytes[n], v)) unsignedRegisters[d] = u;
  return true;
}

bool QBFio1::acrgist(int n, int v, int d, int w) {
  if (!indexInside(n, kFlagByteCount, "acrgist flag byte") ||
      !indexInside(d, kIntRegisterCount, "acrgist int register"))
    return false;
  if (holds(flagBytes[n], v)) intRegisters[d] = w;
  return true;
}

bool QBFio1::acrgcst(int n, int v, int d, std::uint8_t b) {
  if (!indexInside(n, kFlagByteCount, "acrgcst flag byte") ||
      !indexInside(d, kCharRegisterCount, "acrgcst char register"))
    return false;
  if (holds(flagBytes[n], v)) charRegisters[d] = b;
  return true;
}

bool QBFio1::acrgsst(int n, int v, int d, const Bytes& text) {
  if (!indexInside(n, kFlagByteCount, "acrgsst flag byte") ||
      !indexInside(d, kTextRegisterCount, "acrgsst text register"))
    return false;
  if (holds(flagBytes[n], v)) textRegisters[d] = text;
  return true;
}

bool QBFio1::acrgucp(int n, int v, int d, int s) {
  if (!indexInside(n, kFlagByteCount, "acrgucp flag byte") ||
      !indexInside(d, kUnsignedRegisterCount, "acrgucp unsigned register") ||
      !indexInside(s, kUnsignedRegisterCount, "acrgucp unsigned register"))
    return false;
  if (holds(flagBytes[n], v)) unsignedRegisters[d] = unsignedRegisters[s];
  return true;
}

bool QBFio1::acrgscp(int n, int v, int d, int s) {
  if (!indexInside(n, kFlagByteCount, "acrgscp flag byte") ||
      !indexInside(d, kTextRegisterCount, "acrgscp text register") ||
      !indexInside(s, kTextRegisterCount, "acrgscp text register"))
    return false;
  if (holds(flagBytes[n], v)) textRegisters[d] = textRegisters[s];
  return true;
}

bool QBFio1::rgsad(int d, int a, int b) {
  if (!indexInside(d, kTextRegisterCount, "rgsad text register") ||
      !indexInside(a, kTextRegisterCount, "rgsad text register") ||
      !indexInside(b, kTextRegisterCount, "rgsad text register"))
    return false;
  Bytes joined = textRegisters[a] + textRegisters[b];  // joined first: d may be a or b
  textRegisters[d] = joined;
  return true;
}

bool QBFio1::acadc(int n, std::uint8_t b, int d, int v, bool byCharRegister) {
  bool inside = byCharRegister ? indexInside(n, kCharRegisterCount, "ixadc tested char register") &&
                                     indexInside(d, kCharRegisterCount, "ixadc char register")
                              : indexInside(n, kFlagByteCount, "acadc flag byte") &&
                                     indexInside(d, kCharRegisterCount, "acadc char register");
  if (!inside) return false;
  std::uint8_t tested = byCharRegister ? charRegisters[n] : flagBytes[n];
  if (tested == b) charRegisters[d] = static_cast<std::uint8_t>(charRegisters[d] + (v & 0xFF));
  return true;
}

}  // namespace kirimine
