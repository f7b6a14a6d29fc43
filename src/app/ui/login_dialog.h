#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <windows.h>

#include "app/login_flow.h"
#include "app/login_options.h"
#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"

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
  // True once the start-up's update check has finished; the login waits
  // for it (none: nothing to wait for).
  std::function<bool()> updateCheckDone;
};

// The login dialog (template 1422): the first window of the client. It
// remembers the last user, can log in by itself, and on success leaves the
// session filled, the remembered settings stored and the city list current.
// The login itself runs on a worker; the dialog keeps answering and its
// progress bar moves meanwhile, and the messages of the login are shown
// when it has finished.
//
// DoModal returns IDOK after a successful login, else IDCANCEL; a dialog
// made with Create destroys itself when it ends, leaving Result().
class LoginDialog final : public DialogBase {
 public:
  explicit LoginDialog(LoginDialogSetup setup);

  int Progress() const;

  // Posted to the dialog to run the automatic login once it is shown.
  static constexpr UINT kAutoLoginMessage = WM_APP + 1;

 private:
  class MessageBoxPrompts;
  struct RecordedPrompts;

  static constexpr UINT_PTR kProgressTimer = 1;
  static constexpr UINT kProgressTickMs = 100;
  // The bar's marks: logged in, settings stored, city list current.
  static constexpr int kProgressLoggedIn = 40;
  static constexpr int kProgressSaved = 80;
  static constexpr int kProgressCities = 95;

  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  void OnCommand(int id, int code);
  void OnOptionClicked(LoginOption option);
  void OnLoginButton();
  void RunLoginSequence();
  void StartLogin();
  void OnProgressTimer();
  void SetProgress(int percent);
  void ShowOptions(const LoginOptions& options);
  LoginOptions ReadOptions() const;
  void OpenBannerLink();
  std::string ItemText(int id) const;

  LoginDialogSetup setup_;
  bool busy_ = false;
  bool waitingForUpdateCheck_ = false;
  int progress_ = 0;
  // Written by the login's worker, read by the progress timer.
  std::shared_ptr<std::atomic<int>> stage_ = std::make_shared<std::atomic<int>>(0);
  OwnedFont linkFont_;
};

}  // namespace ygz::ui
