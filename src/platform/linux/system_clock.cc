/*
 * Gives the current local time as a fifteen-byte stamp, year through second, in the form
 * YYYYMMDD-HHMMSS.
 */
#include "platform/system_clock.h"

#include <ctime>

namespace kirimine {

Bytes SystemClock::localStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  // Uses the length that strftime returns, so the terminating zero is left out.
  return Bytes(text, n);
}

}  // namespace kirimine
