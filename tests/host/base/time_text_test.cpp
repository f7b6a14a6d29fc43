/*
 * Checks the two text helpers. ClockText pads hour, minute and second to two digits. ReadableStamp
 * pads a stored "year-month-day hour:minute:second" stamp, but returns unchanged any text not
 * exactly of that form or with a month or hour out of range.
 */
#include "base/time_text.h"

#include <gtest/gtest.h>

namespace ygz {
namespace {

TEST(TimeText, ClockFieldsHaveTwoDigits) {
  EXPECT_EQ(ClockText(2, 7, 47), "02:07:47");
  EXPECT_EQ(ClockText(0, 0, 0), "00:00:00");
  EXPECT_EQ(ClockText(23, 59, 59), "23:59:59");
}

TEST(TimeText, StoredStampsReadAsWritten) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"2026-3-5 2:7:47", "2026-03-05 02:07:47"},
      {"2026-12-14 16:21:34", "2026-12-14 16:21:34"},
      {"2026-03-05 02:07:47", "2026-03-05 02:07:47"},
      // Not a stamp of that form: shown as stored rather than invented.
      {"", ""},
      {"2026-3-5", "2026-3-5"},
      {"2026-3-5 2:7:47 extra", "2026-3-5 2:7:47 extra"},
      {"2026-13-5 2:7:47", "2026-13-5 2:7:47"},
      {"2026-3-5 24:7:47", "2026-3-5 24:7:47"},
      {"昨天", "昨天"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableStamp(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace ygz
