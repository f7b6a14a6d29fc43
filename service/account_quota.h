#pragma once

#include <cstdint>
#include <map>

namespace ygz::service {

// What one account may do in a window of time: at most `limit` units (chat
// messages, SMS numbers) per window, the window starting with the first
// use after the previous one ended. In memory: a restart starts afresh.
class AccountQuota {
 public:
  AccountQuota(std::int64_t limit, std::int64_t windowMillis) : limit_(limit), window_(windowMillis) {}

  // Takes `units` from the account's budget; false, taking nothing, when
  // they exceed what is left of it.
  bool Take(std::int64_t userID, std::int64_t units, std::int64_t now);
  void Clear() { accounts_.clear(); }
  std::int64_t Limit() const { return limit_; }

 private:
  struct Window {
    std::int64_t start = 0;
    std::int64_t used = 0;
  };
  std::int64_t limit_;
  std::int64_t window_;
  std::map<std::int64_t, Window> accounts_;
};

}  // namespace ygz::service
