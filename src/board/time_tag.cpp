#include "board/time_tag.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/local_time.h"

namespace ygz {

namespace {

// Seconds the C library converts on every platform we build for (years 1970
// to 3000); anything else, including NaN, is clamped into it.
std::time_t ClampSeconds(double seconds) {
  if (!(seconds > 0)) return 0;
  constexpr double kLatest = 32503680000.0;
  if (seconds > kLatest) seconds = kLatest;
  return static_cast<std::time_t>(seconds);
}

std::tm LocalTimeOfSeconds(std::time_t seconds) {
  return LocalTime(static_cast<std::int64_t>(seconds) * 1000).value_or(std::tm{});
}

}  // namespace

std::string TimeTag(double addTimeMs, std::int64_t nowMs) {
  const std::tm added = LocalTimeOfSeconds(ClampSeconds(std::trunc(addTimeMs / 1000.0)));
  const std::tm now = LocalTimeOfSeconds(ClampSeconds(static_cast<double>(nowMs / 1000)));
  char buffer[40];
  if (added.tm_mon == now.tm_mon && added.tm_mday == now.tm_mday) {
    std::snprintf(buffer, sizeof buffer, " [%02d:%02d]", added.tm_hour, added.tm_min);
  } else {
    std::snprintf(buffer, sizeof buffer, " [%02d-%02d %02d:%02d]", added.tm_mon + 1, added.tm_mday, added.tm_hour,
                  added.tm_min);
  }
  return buffer;
}

}  // namespace ygz
