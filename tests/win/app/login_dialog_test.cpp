#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/ui/login_dialog.h"
#include "controls/ui/win_text.h"
#include "resource.h"

namespace {

std::string ControlText(HWND dialog, int id) {
  return ygz::ui::GetWindowTextUtf8(GetDlgItem(dialog, id));
}

}  // namespace

TEST(LoginDialogWindow, ShowsItsChineseTextsFromTheTemplate) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  ygz::ui::LoginDialog login;
  HWND dialog = login.Create(GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(dialog, nullptr);

  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(dialog), "运格栈");
  EXPECT_EQ(ControlText(dialog, IDC_LOGIN_OK), "登录");
  EXPECT_EQ(ControlText(dialog, IDC_LOGIN_REMEMBER_PASS), "记住密码");
  EXPECT_EQ(ControlText(dialog, IDC_LOGIN_AUTO), "自动登录");
  EXPECT_EQ(ControlText(dialog, IDC_LOGIN_REMEMBER_USER), "记住用户名");
  EXPECT_EQ(ControlText(dialog, IDC_LOGIN_REGISTER), "注册账号");

  // Cancel ends the (modeless) dialog.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindow(dialog));
}
