/*
 * Keeps the three login options consistent and moves them between the settings database and the
 * caller; ToggleAccountFlag works out the flags after one click, and the load and save functions
 * read or write the single Users row.
 */
#include "settings/account_flags.h"

#include "settings/one_row_change.h"
#include "store/settings_tables.h"

namespace ygz {

// Turning a flag on also turns on the flags it needs (boot start needs auto login, which needs
// remember password); turning a flag off turns off the flags that need it.
AccountFlags ToggleAccountFlag(AccountFlags flags, AccountFlag clicked) {
  switch (clicked) {
    case AccountFlag::RememberPass:
      if (flags.rememberPass) return AccountFlags{};
      flags.rememberPass = true;
      return flags;
    case AccountFlag::AutoLogin:
      if (flags.autoLogin) {
        flags.autoLogin = false;
        flags.bootStart = false;
      } else {
        flags.autoLogin = true;
        flags.rememberPass = true;
      }
      return flags;
    case AccountFlag::BootStart:
      if (flags.bootStart) {
        flags.bootStart = false;
      } else {
        flags = AccountFlags{true, true, true};
      }
      return flags;
  }
  return flags;
}

AccountFlagsRead LoadAccountFlags(const std::string& mainDbPath) {
  AccountFlagsRead read;
  UsersTable users;
  if (!users.Open(mainDbPath)) return read;
  // More or fewer than one row is reported as NotOneRow; a failed open returns the read untouched.
  if (users.GetRecordCount() != 1) {
    read.status = SettingsLoad::NotOneRow;
    return read;
  }
  users.MoveFirst();
  read.flags = {users.IsNotRememberPass != 0, users.IsNotAutoLogin != 0, users.isBootStart != 0};
  read.status = SettingsLoad::Loaded;
  return read;
}

bool SaveAccountFlags(const std::string& mainDbPath, const AccountFlags& flags) {
  UsersTable users;
  if (!users.Open(mainDbPath)) return false;
  const auto bit = [](bool on) { return SqlValue(std::int64_t{on ? 1 : 0}); };
  return users.RunInTransaction([&] {
    // The update has no WHERE clause, so ChangedExactlyOneRow is what makes a table without
    // exactly one row count as a failed save.
    if (!users.ExeSQL("update [Users] set IsNotRememberPass=?,IsNotAutoLogin=?,isBootStart=?",
                      {bit(flags.rememberPass), bit(flags.autoLogin), bit(flags.bootStart)})) {
      return false;
    }
    return ChangedExactlyOneRow(users);
  });
}

// The quotes keep a path containing spaces as one program name in the command.
std::wstring AutoStartCommand(const std::wstring& executablePath) { return L"\"" + executablePath + L"\""; }

}  // namespace ygz
