// Counts as the windows show them: the digits in threes.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kirimine {

// "45,277,184", as the player reads a large count.
Bytes groupedNumber(std::int64_t n);

}  // namespace kirimine
