#pragma once

#include <functional>
#include <string>

#include <windows.h>
#include <shellapi.h>

namespace ygz::ui {

// A balloon notification over the tray icon, as it was asked for (UTF-8).
struct TrayBalloon {
  std::string title;
  std::string text;
};

// The main window's tray icon and its menu: the normal and the offline
// picture (the blinking of a reconnection switches between them), a tip,
// and what the icon's notifications do. The window hands every callback
// message to OnNotify; the menu's commands go to the window.
class BoardTray {
 public:
  BoardTray() = default;
  ~BoardTray();
  BoardTray(const BoardTray&) = delete;
  BoardTray& operator=(const BoardTray&) = delete;

  // tip: UTF-8, cut to the tip field's 63 bytes of GBK text.
  bool Add(HWND window, UINT callbackMessage, HICON normal, HICON offline, const std::string& tip);
  void ShowIcon(bool offline);
  bool Remove();

  // What a left click on the icon does (the window comes back).
  void SetOpenAction(std::function<void()> open) { open_ = std::move(open); }
  // A balloon over the icon (NIF_INFO); a click on it brings the window
  // back and then runs click. False when there is no icon to show it on.
  bool ShowBalloon(const TrayBalloon& balloon, std::function<void()> click);
  // The balloons asked for: how many, and the latest.
  int BalloonCount() const { return balloonCount_; }
  const TrayBalloon& LastBalloon() const { return lastBalloon_; }
  // The callback message: notification is its lParam (the mouse message
  // over the icon).
  void OnNotify(LPARAM notification);
  bool Shown() const { return shown_; }
  const std::wstring& Tip() const { return tip_; }
  HICON NormalIcon() const { return normal_; }
  HICON OfflineIcon() const { return offline_; }
  // How often the picture was switched (the blinking of a reconnection).
  int IconChanges() const { return iconChanges_; }

 private:
  NOTIFYICONDATAW Record() const;
  void ShowMenu();

  HWND window_ = nullptr;
  UINT message_ = 0;
  HICON normal_ = nullptr;
  HICON offline_ = nullptr;
  std::wstring tip_;
  bool shown_ = false;
  int iconChanges_ = 0;
  std::function<void()> open_;
  std::function<void()> balloonClick_;
  int balloonCount_ = 0;
  TrayBalloon lastBalloon_;
};

// The tip text: "运格栈:" + company + "(" + number + ")", cut to 63 GBK bytes.
std::string TrayTipText(const std::string& companyName, const std::string& number);

}  // namespace ygz::ui
