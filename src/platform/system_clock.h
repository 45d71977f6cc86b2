// The system's own clock; each system implements it in its folder.
#pragma once

#include "platform/platform.h"

namespace kirimine {

class SystemClock : public Clock {
 public:
  Bytes localStamp() override;
};

}  // namespace kirimine
