#pragma once

#include <string>

#include "app/login_options.h"
#include "app/password_cipher.h"
#include "app/stored_password.h"

namespace ygz {

class ClientApp;
class RequestClient;

// Where the login tells the user what went wrong (a message box in the
// dialog, a recorder in tests).
class LoginPrompts {
 public:
  virtual ~LoginPrompts() = default;
  virtual void Show(const std::string& text) = 0;
};

// The remembered login of the Users table.
struct RememberedLogin {
  bool hasRow = false;
  std::string userName;  // empty unless "remember user name" is set
  std::string password;  // empty unless "remember password" is set
  LoginOptions options;
};

RememberedLogin ReadRememberedLogin(const std::string& mainDatabase, bool firstStart, const PasswordCipher& cipher,
                                    PasswordProtector* protector);

// Sends the login request; on success fills the application's session
// (current city := home city) and returns 0, otherwise shows the reason and
// returns 1.
int Login(ClientApp& app, RequestClient& client, const std::string& userName, const std::string& password,
          LoginPrompts& prompts);

// Stores the name, the password (protected, Base64; empty unless "remember
// password" is set) and the three flags in Users: a new row when there is
// none, else every row. Failures are silent.
void SaveLoginSettings(const std::string& mainDatabase, const std::string& userName, const std::string& password,
                       const LoginOptions& options, const PasswordCipher& cipher, PasswordProtector* protector);

// Brings CityList up to date with the service's changes since
// SystemSet.CityVersion and stores the last version, all in one transaction.
// A failed or refused request, or a change that cannot be applied, changes
// nothing; applying a change again never duplicates a row.
void UpdateCityList(ClientApp& app, RequestClient& client, const std::string& mainDatabase,
                    const std::string& userName, const std::string& password, LoginPrompts& prompts);

}  // namespace ygz
