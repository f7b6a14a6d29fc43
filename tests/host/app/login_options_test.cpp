/*
 * Checks two helpers of the login dialog: the click rule that keeps the three boxes consistent,
 * and the text shown for missing credentials. autoLogin needs rememberPass, which in turn needs
 * rememberUser. A click toggles the box and then switches on what it needs, or switches off what
 * depends on it.
 */
#include <gtest/gtest.h>

#include "app/login_options.h"

namespace {

using ygz::LoginOption;
using ygz::LoginOptions;

TEST(LoginOptions, ClicksKeepTheChainOfTheThreeBoxes) {
  struct Case {
    LoginOptions before;
    LoginOption clicked;
    LoginOptions after;
  } cases[] = {
      // {rememberPass, autoLogin, rememberUser}
      {{true, true, true}, LoginOption::AutoLogin, {true, false, true}},
      {{false, false, false}, LoginOption::AutoLogin, {true, true, true}},
      {{true, true, true}, LoginOption::RememberPass, {false, false, true}},
      {{false, false, false}, LoginOption::RememberPass, {true, false, true}},
      {{true, true, true}, LoginOption::RememberUser, {false, false, false}},
      {{false, false, false}, LoginOption::RememberUser, {false, false, true}},
  };
  for (const Case& c : cases) {
    const LoginOptions after = ygz::ApplyLoginOptionClick(c.before, c.clicked);
    EXPECT_EQ(after, c.after) << static_cast<int>(c.clicked);
  }
}

TEST(LoginOptions, MissingCredentialsHaveTheirOwnMessages) {
  EXPECT_EQ(ygz::MissingCredentialsMessage("", ""), "请输入用户名和密码");
  // The placeholder texts count as empty fields, as "" does.
  EXPECT_EQ(ygz::MissingCredentialsMessage(ygz::kUserPlaceholder, ygz::kPasswordPlaceholder), "请输入用户名和密码");
  EXPECT_EQ(ygz::MissingCredentialsMessage("", "x"), "请输入用户名");
  EXPECT_EQ(ygz::MissingCredentialsMessage("demo", ""), "请输入密码");
  EXPECT_EQ(ygz::MissingCredentialsMessage("demo", ygz::kPasswordPlaceholder), "请输入密码");
  EXPECT_EQ(ygz::MissingCredentialsMessage("demo", "demo123"), "");
}

}  // namespace
