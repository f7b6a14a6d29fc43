/*
 * Charges units to per-account windows that reset once expired.
 */
#include "account_quota.h"

namespace ygz::service {

bool AccountQuota::Take(std::int64_t userID, std::int64_t units, std::int64_t now) {
  Window& window = accounts_[userID];
  // A clock that went backwards also restarts the window.
  if (now - window.start >= window_ || now < window.start) window = {now, 0};
  if (units > limit_ - window.used) return false;
  window.used += units;
  return true;
}

}  // namespace ygz::service
