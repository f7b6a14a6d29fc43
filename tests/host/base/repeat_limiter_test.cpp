/*
 * Checks that RepeatLimiter's Note returns a nonzero count only on the 1st, 10th, 100th and 1000th
 * sighting of the same text, and 0 otherwise, with each text counted on its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/repeat_limiter.h"

namespace {

TEST(RepeatLimiter, LogsTheFirstOfEachKindThenEveryPowerOfTen) {
  ygz::RepeatLimiter limiter;
  std::vector<std::uint64_t> logged;
  for (int i = 0; i < 1500; ++i) {
    if (const auto count = limiter.Note("no such table: T_ALLINFO")) logged.push_back(count);
  }
  EXPECT_EQ(logged, (std::vector<std::uint64_t>{1, 10, 100, 1000}));
  // Another kind is counted on its own.
  EXPECT_EQ(limiter.Note("database is locked"), 1u);
  EXPECT_EQ(limiter.Note("database is locked"), 0u);
}

}  // namespace
