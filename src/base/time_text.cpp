/*
 * Formats times of day and rewrites stored stamps by parsing their six fields and printing them
 * back with leading zeros.
 */
#include "base/time_text.h"

#include <cstdio>

namespace ygz {

std::string ClockText(int hour, int minute, int second) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
  return text;
}

std::string ReadableStamp(const std::string& stamp) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  // The %n check makes the parse cover the whole text, so "2026-3-5 2:7:47 x" comes back
  // unchanged. Seconds up to 60 pass, and the day is not checked against the month.
  if (std::sscanf(stamp.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
          6 ||
      static_cast<std::size_t>(used) != stamp.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
    return stamp;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %s", year, month, day, ClockText(hour, minute, second).c_str());
  return text;
}

}  // namespace ygz
