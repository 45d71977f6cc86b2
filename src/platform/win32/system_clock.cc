/*
 * Stamps the local time as fixed-width digits: year, month and day, a dash, then hour, minute and
 * second.
 */
#include "platform/system_clock.h"

#include <windows.h>

#include <cstdio>

namespace kirimine {

Bytes SystemClock::localStamp() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  char text[32];
  int n = std::snprintf(text, sizeof text, "%04u%02u%02u-%02u%02u%02u", local.wYear, local.wMonth, local.wDay,
                        local.wHour, local.wMinute, local.wSecond);
  // A failed format gives empty bytes.
  return Bytes(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace kirimine
