#pragma once

#include <string>

#include <windows.h>

#include "app/login_flow.h"
#include "app/login_options.h"

namespace ygz {
class ClientApp;
class PasswordProtector;
}  // namespace ygz

namespace ygz::ui {

// What the login dialog works with.
struct LoginDialogSetup {
  ClientApp* app = nullptr;
  std::string mainDatabase;                // UTF-8 path of "ygz.db3"
  PasswordProtector* protector = nullptr;  // DPAPI, or none
  LoginPrompts* prompts = nullptr;         // none: message boxes
};

// The login dialog (template 1422): the first window of the client. It
// remembers the last user, can log in by itself, and on success leaves the
// session filled, the remembered settings stored and the city list current.
class LoginDialog {
 public:
  explicit LoginDialog(LoginDialogSetup setup);

  // Runs the dialog modally; IDOK after a successful login, else IDCANCEL.
  INT_PTR DoModal(HINSTANCE instance, HWND owner);

  // Creates the dialog without a modal loop (tests drive it with messages);
  // the dialog destroys itself when it ends, leaving Result().
  HWND Create(HINSTANCE instance, HWND owner);
  INT_PTR Result() const { return result_; }
  int Progress() const;

  // Posted to the dialog to run the automatic login once it is shown.
  static constexpr UINT kAutoLoginMessage = WM_APP + 1;

 private:
  class MessageBoxPrompts;

  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnInitDialog();
  void OnCommand(int id, int code);
  void OnOptionClicked(LoginOption option);
  void OnLoginButton();
  void RunLoginSequence();
  void SetProgress(int percent);
  void ShowOptions(const LoginOptions& options);
  LoginOptions ReadOptions() const;
  void OpenBannerLink();
  void Finish(INT_PTR result);
  std::string ItemText(int id) const;

  LoginDialogSetup setup_;
  HWND dialog_ = nullptr;
  bool modal_ = false;
  INT_PTR result_ = IDCANCEL;
  bool busy_ = false;
  HFONT linkFont_ = nullptr;
};

}  // namespace ygz::ui
