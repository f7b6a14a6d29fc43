#pragma once

#include <string>

#include "settings/general_settings.h"

namespace ygz {

// The quick-login flags of the Users row, as check-box states: start with
// Windows needs auto login, which needs the remembered password.
struct AccountFlags {
  bool rememberPass = false;  // IsNotRememberPass (1 = remember, as the login dialog writes it)
  bool autoLogin = false;     // IsNotAutoLogin (1 = log in automatically)
  bool bootStart = false;     // isBootStart
  bool operator==(const AccountFlags&) const = default;
};

enum class AccountFlag { RememberPass, AutoLogin, BootStart };

// A click on one check box: checking one checks those it needs, unchecking
// one unchecks those that need it.
AccountFlags ToggleAccountFlag(AccountFlags flags, AccountFlag clicked);

struct AccountFlagsRead {
  SettingsLoad status = SettingsLoad::NotOpened;
  AccountFlags flags;
};

AccountFlagsRead LoadAccountFlags(const std::string& mainDbPath);

// Writes the three flags with bound values in one transaction; true only
// when exactly one row changed (the table holds the one remembered login).
bool SaveAccountFlags(const std::string& mainDbPath, const AccountFlags& flags);

// The Run value that starts the program with Windows: the executable's
// path in double quotes, so a path with blanks is one program.
std::wstring AutoStartCommand(const std::wstring& executablePath);

}  // namespace ygz
