// The change procedures of the btx commands: the operations that programs
// reach through the eighteen step commands, including the ones that choose
// the next program of a menu loop.
#pragma once

#include "records/qbtxrd2cc.h"

namespace kirimine {

class QBTxrd2cp : public virtual QBTxrd2cc {
 public:
  // Change procedure n (0..7); other n do nothing. False when the procedure
  // refused an index (after its message).
  bool btxdo(int n);
  // The record operation of the type; empty, or the refusal to show.
  Bytes btxgo(int type) { return recordOperation(type); }
  // nextProgramName = a when flag byte f holds the low byte of v, else b.
  void btxiflp(int f, std::int32_t v, const Bytes& a, const Bytes& b);
  void btxiftlp(int f, std::int32_t v, const Bytes& a);
  // The first run after a menu was shown takes a, every later run b.
  void btxif1lp(const Bytes& a, const Bytes& b);
};

}  // namespace kirimine
