/*
 * A modeless notice with an owner-drawn caption band, a close button, a line of text and a
 * reconnect button. Show fixes the size at 300 by 120. Only on the first call, tracked by placed_,
 * does it centre the notice over the owner when visible, or else over the screen. It then lays out
 * the controls. Every way of closing only hides the window, and the reconnect button also calls
 * reconnect_ when one is set.
 */
#include "board/ui/net_error_notice.h"

#include "controls/ui/dialog_skin.h"
#include "main_window.h"

namespace ygz::ui {

namespace {

// Height of the caption band; the text line starts 10 pixels below it.
constexpr int kBandHeight = 30;

}  // namespace

NetErrorNotice::NetErrorNotice() : DialogBase(IDD_NET_ERROR_NOTICE, DialogStyle{true, false}) {}

INT_PTR NetErrorNotice::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"提示");
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_NOTICE_RECONNECT) {
        Hide();
        if (reconnect_) reconnect_();
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == IDC_NOTICE_CLOSE) {
        Hide();
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      Hide();
      return TRUE;
    case WM_DRAWITEM:
      // The band and close button are owner-drawn with the dialog's caption text.
      return DrawDialogCaption(lparam, IDC_NOTICE_BAND, IDC_NOTICE_CLOSE, L"提示");
  }
  return FALSE;
}

void NetErrorNotice::Show() {
  HWND window = Handle();
  // Nothing is shown before the dialog exists.
  if (!window) return;
  RECT r;
  GetWindowRect(window, &r);
  int x = r.left;
  // Later calls keep the current top-left corner, so a position the user moved it to is kept.
  int y = r.top;
  if (!placed_) {
    RECT owner{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND board = GetWindow(window, GW_OWNER);
    // A hidden or missing owner leaves the whole screen as the area to centre in.
    if (board && IsWindowVisible(board)) GetWindowRect(board, &owner);
    // For an owner spanning 0 to 1920 across, x is (1920 - 300) / 2 = 810.
    x = (owner.left + owner.right - 300) / 2;
    y = (owner.top + owner.bottom - 120) / 2;
    placed_ = true;
  }
  SetWindowPos(window, HWND_TOP, x, y, 300, 120, SWP_SHOWWINDOW);
  // The band, the text and the button follow the fixed size.
  RECT client;
  GetClientRect(window, &client);
  MoveWindow(Item(IDC_NOTICE_BAND), 0, 0, client.right, kBandHeight, TRUE);
  MoveWindow(Item(IDC_NOTICE_CLOSE), client.right - 28, 4, 24, 22, TRUE);
  MoveWindow(Item(IDC_NOTICE_TEXT), 10, kBandHeight + 10, client.right - 20, 22, TRUE);
  MoveWindow(Item(IDC_NOTICE_RECONNECT), (client.right - 200) / 2, client.bottom - 40, 200, 28, TRUE);
}

void NetErrorNotice::Hide() {
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

bool NetErrorNotice::Visible() const { return Handle() && IsWindowVisible(Handle()); }

}  // namespace ygz::ui
