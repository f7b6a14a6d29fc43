#pragma once

#include <string>

namespace ygz {

// A time of day as people write it: "02:07:47", each field two digits.
std::string ClockText(int hour, int minute, int second);

// A stored "year-month-day hour:minute:second" stamp, whose fields may lack
// their leading zeros ("2026-3-5 2:7:47"), as people write it:
// "2026-03-05 02:07:47". A text of another form comes back unchanged.
std::string ReadableStamp(const std::string& stamp);

}  // namespace ygz
