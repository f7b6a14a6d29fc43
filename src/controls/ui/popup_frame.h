#pragma once

#include <windows.h>

namespace ygz::ui {

// The window class of the pop-up templates (CLASS "YgzPopup"): a dialog
// class with the system's drop shadow. Registered once per process before
// the first dialog is made.
inline constexpr wchar_t kPopupClassName[] = L"YgzPopup";
// The painted frame: darker than the skin's background, so the pop-up
// stands off what it covers.
inline constexpr COLORREF kPopupFrameColour = RGB(0x5B, 0x7A, 0x99);
bool RegisterPopupClass();

// rect moved, when it has to, so that all of it lies on the work area of the
// nearest monitor (a rect larger than the area keeps its top-left corner on
// it).
RECT KeptInsideWorkArea(const RECT& rect);

// Where a pop-up of this size opens for a control at anchor: below it with
// the same left edge; above it when there is no room below; then kept inside
// the work area.
RECT PopupBeside(const RECT& anchor, SIZE size);

// The dialog procedure part of a pop-up: square corners with a painted
// frame (the window has WS_BORDER) and every move kept inside the work area.
// True (and result set) when it handled the message.
bool HandlePopupFrame(HWND window, UINT message, LPARAM lparam, INT_PTR& result);

}  // namespace ygz::ui
