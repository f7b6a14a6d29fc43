#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "password_hash.h"

namespace ygz::service {

// An account of the service with every member the client's session needs.
struct Account {
  std::int64_t userID = 0;
  std::string userName;
  std::string companyName;
  std::string trueName;
  std::string mobile;
  std::string phones;  // up to two numbers separated by ","
  int userLevel = 0;
  std::string cityName;
  std::string cityID;
  int isFirstCall = 0;
  std::string number;
  std::string managerPhone;
};

class AccountStore {
 public:
  explicit AccountStore(sqlite3* db) : db_(db) {}

  // The account whose name (or numeric id written as text) and password
  // match; nothing otherwise.
  std::optional<Account> Authenticate(std::string_view userName, std::string_view password);
  // The account of a name (or numeric id) with its stored digest, for a
  // check made later, outside the database lock.
  std::optional<std::pair<Account, PasswordDigest>> FindLogin(std::string_view userName);
  std::optional<Account> FindById(std::int64_t userID);
  bool Add(const Account& account, std::string_view password);

 private:
  sqlite3* db_;
};

}  // namespace ygz::service
