// The change settings data of the game record change. So far it holds the
// name of the next program of a menu loop, which the step commands set.
#pragma once

#include "menu/qbtio.h"
#include "script/qbcmn0.h"
#include "script/qtas.h"

namespace kirimine {

class QBTxrd2d : public virtual QBTio, public virtual QBCmn0, public virtual QTas {
 public:
  Bytes nextProgramName;
};

}  // namespace kirimine
