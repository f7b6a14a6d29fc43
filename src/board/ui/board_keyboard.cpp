// Keyboard rules of the main window, checked before a message is dispatched.
#include "board/ui/listing_board.h"

namespace ygz::ui {

bool ListingBoard::PreTranslateMessage(MSG& msg) {
  if (!Handle() || msg.message != WM_KEYDOWN) return false;
  if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)) return false;
  if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) return true;
  HWND list = feedList_.Handle();
  if (msg.hwnd != list) return false;
  // Moving the selection past the bottom or the top of the page scrolls the
  // feed by one listing and selects the row at that point.
  const int selected = feedList_.GetSelected();
  if (msg.wParam == VK_DOWN && selected >= 20) {
    PostMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1132, 650));
  } else if (msg.wParam == VK_UP && selected < 2) {
    PostMessageW(list, WM_VSCROLL, SB_LINEUP, 0);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1132, 50));
  }
  return false;
}

}  // namespace ygz::ui
