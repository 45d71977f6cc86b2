// The record operations that the scan engine's BTX action (and the btxgo and
// btxgr commands) apply while a block is walked: two gap rules on a pair of
// 16-bit values in the char registers, and the copy of a name row into the
// block being written.
#pragma once

#include "records/qbtxrd2d.h"

namespace kirimine {

class QBTxrd2cu : public virtual QBTxrd2d {
 public:
  // Empty when the operation ran (types other than 0, 1 and 21 do nothing);
  // otherwise the refusal, which the caller shows. A refused operation
  // changes nothing.
  Bytes recordOperation(int type);

 private:
  void gapRule(bool wideGap);
  Bytes copyNameRow();
};

}  // namespace kirimine
