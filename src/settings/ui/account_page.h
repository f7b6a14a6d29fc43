#pragma once

#include <functional>
#include <string>

#include "app/user_session.h"
#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"
#include "settings/account_flags.h"

namespace ygz::ui {

// The "我的账号" page of the settings dialog (template 106): the logged-in
// account for reading only, the three quick-login flags of the Users row
// and the start-with-Windows entry. The password itself never enters a
// window: the masked edit holds a fixed placeholder.
class AccountPage final : public DialogBase {
 public:
  AccountPage(std::string mainDbPath, UserSessionData session, std::string accountUrl, std::string hotline);
  ~AccountPage() override;

  bool Loaded() const { return loaded_; }
  AccountFlags Flags() const;
  // Writes the flags to Users and the start-with-Windows entry; false when
  // the page was not loaded or either did not take.
  bool Save() const;
  // The same save as work for another thread, with the ticks of now.
  std::function<bool()> SaveWork() const;
  // The ticks differ from what opening read.
  bool Changed() const { return loaded_ && Flags() != loadedFlags_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  void ShowFlags(const AccountFlags& flags);
  void SetLinkHot(bool hot);

  std::string mainDbPath_;
  UserSessionData session_;
  std::string accountUrl_;
  std::string hotline_;
  bool loaded_ = false;
  AccountFlags loadedFlags_;
  bool linkHot_ = false;
  OwnedBrush white_;
  OwnedFont linkFont_;
};

// What the masked password edit shows in place of the password.
inline constexpr wchar_t kPasswordPlaceholder[] = L"********";

}  // namespace ygz::ui
