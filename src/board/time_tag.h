#pragma once

#include <cstdint>
#include <string>

namespace ygz {

// The short time of a row: " [HH:MM]" when the listing's local month and day
// are today's (the year is not compared), otherwise " [MM-DD HH:MM]".
// addTimeMs is milliseconds since 1970 as the service sends it.
std::string TimeTag(double addTimeMs, std::int64_t nowMs);

}  // namespace ygz
