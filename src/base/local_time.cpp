/*
 * Converts epoch milliseconds to local calendar time with the platform's thread-safe converter,
 * and formats it to the minute.
 */
#include "base/local_time.h"

#include <cstdio>

namespace ygz {

std::optional<std::tm> LocalTime(std::int64_t ms) {
  // Division truncates toward zero, so -500 ms becomes second 0.
  const auto seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
#if defined(_WIN32)
  // localtime_s reports failure by a nonzero error code, localtime_r by a null pointer.
  if (localtime_s(&local, &seconds) != 0) return std::nullopt;
#else
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
#endif
  return local;
}

std::string LocalMinuteText(std::int64_t ms) {
  const auto t = LocalTime(ms);
  if (!t) return {};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                t->tm_hour, t->tm_min);
  // The 40-byte buffer leaves room for years wider than four digits.
  return text;
}

}  // namespace ygz
