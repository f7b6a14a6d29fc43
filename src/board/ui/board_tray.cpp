/*
 * Keeps the main window's one tray icon. Add stores the window, the callback message, both icons
 * and the tip, and registers the icon. After that, ShowIcon, ShowBalloon and Remove act only while
 * shown_ is true, and each builds its shell record from the stored fields through Record. The
 * destructor removes the icon. OnNotify maps the icon's mouse messages to the open action, the
 * balloon's click and the pop-up menu.
 */
#include "board/ui/board_tray.h"

#include "controls/ui/popup_menu.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "resource.h"
#include "text/code_page.h"

namespace ygz::ui {

BoardTray::~BoardTray() { Remove(); }

std::string TrayTipText(const std::string& companyName, const std::string& number) {
  const std::string tip = "运格栈:" + companyName + "(" + number + ")";
  // Every character takes at least one GBK byte, so 63 bytes are at most 63 characters, which fits
  // the 64-character tip field with its terminator.
  return std::string(CutToGbkWidth(tip, 63));
}

NOTIFYICONDATAW BoardTray::Record() const {
  NOTIFYICONDATAW data{};
  // The version-1 record size is enough for icon, message and tip; ShowBalloon switches to the
  // version-2 size for its balloon fields.
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = window_;
  data.uID = IDI_YGZ;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = message_;
  data.hIcon = normal_;
  lstrcpynW(data.szTip, tip_.c_str(), 64);
  return data;
}

bool BoardTray::Add(HWND window, UINT callbackMessage, HICON normal, HICON offline, const std::string& tip) {
  window_ = window;
  message_ = callbackMessage;
  normal_ = normal;
  offline_ = offline;
  tip_ = Widen(tip);
  NOTIFYICONDATAW data = Record();
  shown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  return shown_;
}

void BoardTray::ShowIcon(bool offline) {
  if (!shown_) return;
  NOTIFYICONDATAW data = Record();
  // Only the picture changes; the tip and the callback stay as they were.
  data.uFlags = NIF_ICON;
  data.hIcon = offline ? offline_ : normal_;
  Shell_NotifyIconW(NIM_MODIFY, &data);
  ++iconChanges_;
}

bool BoardTray::Remove() {
  if (!shown_) return false;
  NOTIFYICONDATAW data = Record();
  data.uFlags = 0;
  // shown_ is cleared before the call, so a failed delete is not tried again by the destructor.
  shown_ = false;
  return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

bool BoardTray::ShowBalloon(const TrayBalloon& balloon, std::function<void()> click) {
  if (!shown_) return false;
  ++balloonCount_;
  lastBalloon_ = balloon;
  balloonClick_ = std::move(click);
  NOTIFYICONDATAW data = Record();
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.uFlags = NIF_INFO;
  data.dwInfoFlags = NIIF_INFO;
  // The fields hold 63 and 255 characters; a cut never splits a character.
  lstrcpynW(data.szInfoTitle, Widen(CutToGbkWidth(balloon.title, 126)).c_str(), 64);
  lstrcpynW(data.szInfo, Widen(CutToGbkWidth(balloon.text, 255)).c_str(), 256);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void BoardTray::OnNotify(LPARAM notification) {
  switch (notification) {
    case WM_LBUTTONDOWN:
      if (open_) open_();
      return;
    case NIN_BALLOONUSERCLICK:
      // A balloon click first brings the window back, then runs the balloon's own action.
      if (open_) open_();
      if (balloonClick_) balloonClick_();
      return;
    case WM_RBUTTONDOWN:
      ShowMenu();
      return;
    default:
      return;
  }
}

void BoardTray::ShowMenu() {
  // The menu is loaded anew each time and destroyed once TrackOwnedMenu returns; its commands go
  // to window_.
  HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TRAY_MENU));
  if (!menu) return;
  POINT at;
  GetCursorPos(&at);
  TrackOwnedMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, at, window_);
  DestroyMenu(menu);
}

}  // namespace ygz::ui
