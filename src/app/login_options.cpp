/*
 * Computes the login check boxes after a click, keeping the order auto login, then remember
 * password, then remember user, and picks the prompt for missing credentials.
 */
#include "app/login_options.h"

namespace ygz {

LoginOptions ApplyLoginOptionClick(LoginOptions before, LoginOption clicked) {
  LoginOptions after = before;
  switch (clicked) {
    case LoginOption::AutoLogin:
      if (before.autoLogin) {
        after.autoLogin = false;
      } else {
        // Turning auto login on also turns on both boxes it depends on.
        after = {true, true, true};
      }
      break;
    case LoginOption::RememberPass:
      if (before.rememberPass) {
        after.rememberPass = false;
        // Unchecking remember password also clears auto login, which needs it.
        after.autoLogin = false;
      } else {
        after.rememberPass = true;
        after.rememberUser = true;
      }
      break;
    case LoginOption::RememberUser:
      if (before.rememberUser) {
        // Unchecking remember user clears all three, since both other boxes depend on it.
        after = {false, false, false};
      } else {
        after.rememberUser = true;
      }
      break;
  }
  return after;
}

std::string MissingCredentialsMessage(std::string_view user, std::string_view password) {
  const bool noUser = user.empty() || user == kUserPlaceholder;
  const bool noPassword = password.empty() || password == kPasswordPlaceholder;
  // Example: an empty user with the password placeholder gives the combined message.
  if (noUser) return noPassword ? "请输入用户名和密码" : "请输入用户名";
  if (noPassword) return "请输入密码";
  return {};
}

}  // namespace ygz
