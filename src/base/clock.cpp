/*
 * The production clock reads system time as milliseconds since the epoch; Instance hands out one
 * function-local static.
 */
#include "base/clock.h"

#include <chrono>

namespace ygz {

std::int64_t SystemClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::Instance() {
  static SystemClock clock;
  return clock;
}

}  // namespace ygz
