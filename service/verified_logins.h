#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "account_store.h"

namespace ygz::service {

// Logins whose password digest has been checked, so that the next requests
// of the session need no second slow check. Only a keyed hash of the
// password is kept (the key is random per process). Guarded by its own lock.
class VerifiedLogins {
 public:
  static constexpr std::size_t kMaxEntries = 1024;

  VerifiedLogins();
  std::optional<Account> Find(std::string_view userName, std::string_view password) const;
  void Remember(std::string_view userName, std::string_view password, const Account& account);
  void Clear();

 private:
  std::string Key(std::string_view password) const;

  std::string secret_;
  mutable std::mutex lock_;
  std::map<std::string, std::pair<std::string, Account>, std::less<>> entries_;
};

}  // namespace ygz::service
