#pragma once

#include <string>
#include <string_view>

namespace ygz {

// The three check boxes of the login dialog. They keep the order
// auto login => remember password => remember user name.
struct LoginOptions {
  bool rememberPass = false;
  bool autoLogin = false;
  bool rememberUser = false;

  bool operator==(const LoginOptions&) const = default;
};

enum class LoginOption { RememberPass, AutoLogin, RememberUser };

// The boxes after a click on one of them (given the boxes before the click).
LoginOptions ApplyLoginOptionClick(LoginOptions before, LoginOption clicked);

// The message for a login attempt with missing credentials, or empty text
// when both are there. Placeholders count as missing.
std::string MissingCredentialsMessage(std::string_view user, std::string_view password);

inline constexpr std::string_view kUserPlaceholder = "请输入账号或数字ID";
inline constexpr std::string_view kPasswordPlaceholder = "请输入密码";

}  // namespace ygz
