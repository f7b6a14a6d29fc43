#include "board/ui/net_error_notice.h"

#include "main_window.h"

namespace ygz::ui {

NetErrorNotice::~NetErrorNotice() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool NetErrorNotice::Create(HWND owner) {
  owner_ = owner;
  hwnd_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_NET_ERROR_NOTICE), owner,
                             &NetErrorNotice::DialogProc, reinterpret_cast<LPARAM>(this));
  return hwnd_ != nullptr;
}

INT_PTR CALLBACK NetErrorNotice::DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wparam) == IDC_NOTICE_RECONNECT || LOWORD(wparam) == IDCANCEL)) {
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
  }
  if (message == WM_CLOSE) {
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
  }
  return FALSE;
}

void NetErrorNotice::Show() {
  if (!hwnd_) return;
  RECT r;
  GetWindowRect(hwnd_, &r);
  int x = r.left;
  int y = r.top;
  if (!placed_) {
    RECT owner{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner_ && IsWindowVisible(owner_)) GetWindowRect(owner_, &owner);
    x = (owner.left + owner.right - 300) / 2;
    y = (owner.top + owner.bottom - 120) / 2;
    placed_ = true;
  }
  SetWindowPos(hwnd_, HWND_TOP, x, y, 300, 120, SWP_SHOWWINDOW);
  // The text and the button follow the fixed size.
  RECT client;
  GetClientRect(hwnd_, &client);
  MoveWindow(GetDlgItem(hwnd_, IDC_NOTICE_TEXT), 10, 14, client.right - 20, 22, TRUE);
  MoveWindow(GetDlgItem(hwnd_, IDC_NOTICE_RECONNECT), (client.right - 200) / 2, client.bottom - 40, 200, 28, TRUE);
}

void NetErrorNotice::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

bool NetErrorNotice::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

}  // namespace ygz::ui
