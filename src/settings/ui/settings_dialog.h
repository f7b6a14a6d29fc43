#pragma once

#include <functional>
#include <string>

#include "app/user_session.h"
#include "controls/ui/dialog_base.h"
#include "settings/ui/account_page.h"
#include "settings/ui/general_settings_page.h"

namespace ygz::ui {

// What the settings dialog needs to know: where the settings live and the
// account it shows.
struct SettingsDialogSetup {
  std::string mainDbPath;
  UserSessionData session;
  std::string accountUrl;
  std::string hotline;
  // Sets (true) and clears (false) the main window's SettingsOpen while OK
  // saves; the feed inserts no rows meanwhile.
  std::function<void(bool)> settingsOpen;
};

// The settings dialog (template 134): the pages "常规设置" and "我的账号" on a
// tab control. OK saves the page on display (off the window's thread), says
// how that went and ends with IDOK, after which the main window applies the
// settings; unsaved changes on the other page are saved too when the user
// says so. Cancel (or Esc, or the close button) saves nothing.
class SettingsDialog final : public DialogBase {
 public:
  explicit SettingsDialog(SettingsDialogSetup setup);
  ~SettingsDialog() override;

  // The tab on display (0 general, 1 account) and switching it as a click would.
  int CurrentTab() const;
  void ShowTab(int tab);
  GeneralSettingsPage& General() { return general_; }
  // Made once the dialog is on screen, or when first asked for.
  AccountPage& Account();

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  void DrawTab(const DRAWITEMSTRUCT& item) const;
  void PlacePages();
  void OnOk();
  void Finish();

  GeneralSettingsPage general_;
  AccountPage account_;
  std::function<void(bool)> settingsOpen_;
  bool saving_ = false;
};

}  // namespace ygz::ui
