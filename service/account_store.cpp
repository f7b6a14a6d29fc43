/*
 * Reads and creates service accounts in the SQLite accounts table. FindLogin looks an account up
 * by name or numeric id and returns it with its stored salt and digest. Authenticate builds on it
 * by checking the password, while Add hashes the password before inserting. ReadAccount maps the
 * shared column list of kSelect onto an Account, so both lookups fill the same members.
 */
#include "account_store.h"

#include <charconv>

#include "password_hash.h"
#include "region_table.h"
#include "sqlite_statement.h"

namespace ygz::service {
namespace {

// Column order is fixed: ReadAccount reads indexes 0 to 11 and FindLogin the salt and digest at 12
// and 13, so a new column must go at the end or shift those indexes.
constexpr const char* kSelect =
    "SELECT user_id, user_name, company_name, true_name, mobile, phones, user_level, city_name, city_id, "
    "is_first_call, number, manager_phone, pwd_salt, pwd_digest FROM accounts ";

Account ReadAccount(const Statement& row) {
  Account account;
  account.userID = row.Int(0);
  account.userName = row.Text(1);
  account.companyName = row.Text(2);
  account.trueName = row.Text(3);
  account.mobile = row.Text(4);
  account.phones = row.Text(5);
  account.userLevel = static_cast<int>(row.Int(6));
  account.cityName = row.Text(7);
  account.cityID = row.Text(8);
  account.isFirstCall = static_cast<int>(row.Int(9));
  account.number = row.Text(10);
  account.managerPhone = row.Text(11);
  return account;
}

}  // namespace

std::optional<Account> AccountStore::Authenticate(std::string_view userName, std::string_view password) {
  std::optional<std::pair<Account, PasswordDigest>> login = FindLogin(userName);
  // An unknown name and a wrong password give the same empty result.
  if (!login || !VerifyPassword(password, login->second)) return std::nullopt;
  return login->first;
}

std::optional<std::pair<Account, PasswordDigest>> AccountStore::FindLogin(std::string_view userName) {
  if (userName.empty()) return std::nullopt;
  // The login box accepts the account name or its numeric id, written as
  // the id is (no leading zero).
  std::int64_t id = 0;
  // Example: "10001" is numeric and parsed to 10001; "010001" is not, and from_chars failing on
  // overflow also leaves the text a name only.
  const bool numeric = IsDecimalCode(userName) && userName[0] != '0' &&
                       std::from_chars(userName.data(), userName.data() + userName.size(), id).ec == std::errc();
  // ?2 switches the id match off for non-numeric names, so the id of 0 bound then matches nothing;
  // a name such as "10001" can match either column.
  Statement select(db_, std::string(kSelect) + "WHERE user_name = ?1 OR (?2 AND user_id = ?3)");
  select.Bind(1, userName).Bind(2, numeric ? 1 : 0).Bind(3, id);
  // Only the first matching row is read.
  if (!select.Step()) return std::nullopt;
  return std::make_pair(ReadAccount(select), PasswordDigest{select.Blob(12), select.Blob(13)});
}

std::optional<Account> AccountStore::FindById(std::int64_t userID) {
  Statement select(db_, std::string(kSelect) + "WHERE user_id = ?");
  select.Bind(1, userID);
  if (!select.Step()) return std::nullopt;
  return ReadAccount(select);
}

bool AccountStore::Add(const Account& account, std::string_view password) {
  PasswordDigest digest = HashPassword(password);
  Statement insert(db_,
                   "INSERT INTO accounts (user_id, user_name, pwd_salt, pwd_digest, company_name, true_name, mobile, "
                   "phones, user_level, city_name, city_id, is_first_call, number, manager_phone) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, account.userID)
      .Bind(2, account.userName)
      .BindBlob(3, digest.salt)
      .BindBlob(4, digest.digest)
      .Bind(5, account.companyName)
      .Bind(6, account.trueName)
      .Bind(7, account.mobile)
      .Bind(8, account.phones)
      .Bind(9, account.userLevel)
      .Bind(10, account.cityName)
      .Bind(11, account.cityID)
      .Bind(12, account.isFirstCall)
      .Bind(13, account.number)
      .Bind(14, account.managerPhone);
  return insert.Run();
}

}  // namespace ygz::service
