#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace ygz {

// Milliseconds since 1970 as the local calendar time of this machine;
// nothing for a moment the C library cannot convert (before 1970 on
// Windows, or past its range).
std::optional<std::tm> LocalTime(std::int64_t ms);

// The same as "%Y-%m-%d %H:%M" (exported lists); empty when it cannot be
// converted.
std::string LocalMinuteText(std::int64_t ms);

}  // namespace ygz
