/*
 * Counts each kind under one lock and reports a count only when it is a power of ten.
 */
#include "base/repeat_limiter.h"

namespace ygz {

std::uint64_t RepeatLimiter::Note(const std::string& kind) {
  std::lock_guard guard(lock_);
  if (counts_.size() >= kMaxKinds && counts_.find(kind) == counts_.end()) counts_.clear();
  const std::uint64_t count = ++counts_[kind];
  std::uint64_t power = 1;
  while (power < count && power <= UINT64_MAX / 10) power *= 10;
  // A count of 100 ends the loop with power 100 and is returned; a count of 50 ends it at 100 and
  // gives 0.
  return power == count ? count : 0;
}

}  // namespace ygz
