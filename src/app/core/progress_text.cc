/*
 * Builds the busy status text from an optional step part, the busy word and an optional grouped
 * count.
 */
#include "app/core/progress_text.h"

#include <string>

#include "platform/messages.h"

namespace kirimine {

Bytes progressCount(std::int64_t done, std::int64_t total) {
  Bytes count = groupedNumber(done);
  if (total > 0) count += " / " + groupedNumber(total);
  return count;
}

Bytes progressStatus(int step, int steps, const Bytes& count) {
  Bytes text;
  // A step of 0 drops the step part; steps of 0 keeps only the step number, as for a loop.
  if (step > 0) {
    text = msg::kStepStatus + std::to_string(step);
    if (steps > 0) text += " / " + std::to_string(steps);
    text += "  ";
  }
  text += msg::kBusyStatus;
  if (!count.empty()) text += " " + count;
  return text;
}

}  // namespace kirimine
