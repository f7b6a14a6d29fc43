#pragma once

#include <windows.h>

namespace ygz::ui {

// TrackPopupMenu as a window's own menu: the owner is made the foreground
// window first and gets a message after, or a click outside the menu does
// not close it and the menu's loop keeps taking the clicks meant for the
// windows until Esc. Returns what TrackPopupMenu returns.
int TrackOwnedMenu(HMENU menu, UINT flags, POINT at, HWND owner);

}  // namespace ygz::ui
