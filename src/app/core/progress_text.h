// The status line that both windows show while a run works: the step of a
// step or loop item, and how far the run has come out of what it knows.
#pragma once

#include <cstdint>

#include "app/core/grouped_number.h"
#include "platform/platform.h"

namespace kirimine {

// "45,277,184 / 67,108,864", or "45,277,184" when the run knows no total.
Bytes progressCount(std::int64_t done, std::int64_t total);

// "手順 2 / 3  実行中 45,277,184 / 67,108,864": the step part only for a step
// (steps 0: a loop, whose length is not known), the count only when given.
Bytes progressStatus(int step, int steps, const Bytes& count);

}  // namespace kirimine
