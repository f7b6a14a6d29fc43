#include "controls/ui/popup_menu.h"

namespace ygz::ui {

int TrackOwnedMenu(HMENU menu, UINT flags, POINT at, HWND owner) {
  SetForegroundWindow(owner);
  const int result = static_cast<int>(TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr));
  // Lets the menu's loop see a message of the owner's, so it ends cleanly.
  PostMessageW(owner, WM_NULL, 0, 0);
  return result;
}

}  // namespace ygz::ui
