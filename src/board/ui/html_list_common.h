#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <windows.h>

#include "board/list_row.h"

namespace ygz::ui {

// Messages of the feed list's scroll protocol (WM_USER = 0x400).
inline constexpr UINT kMsgSetFeedRange = WM_USER + 1;    // to the feed list: wParam n, range 0 ... n
inline constexpr UINT kMsgFeedScrolled = WM_USER + 2;    // to the main window: wParam limit, lParam position
inline constexpr UINT kMsgNewListings = WM_USER + 3;     // to the feed list: wParam new listings
inline constexpr UINT kMsgSearchListIgnored = WM_USER + 5;

// Notification codes sent with WM_NOTIFY (wParam = control id).
enum HtmlListNotification : UINT {
  kListNotifyClick = 1,        // after a press (item: the row or -1) and after an arrow key
  kListNotifyPress = 2,        // at the start of every left-button press (item -1)
  kListNotifyRightClick = 3,   // item -1
  kListNotifyDoubleClick = 4,  // item -1: the owner reads the selection
  kListNotifyCheck = 5,        // check box toggled (check-box style only)
};

// The notification record. text (UTF-8 markup) is valid during the send only.
struct NMHTMLLIST {
  NMHDR hdr;
  int item;
  const char* text;
  std::int32_t data;
  int checked;
};

// Registers a list window class (double-clicks, arrow cursor) once.
bool RegisterListClass(const wchar_t* className, WNDPROC proc);

// Sends a notification to the list's parent; row may be null (item -1).
void SendListNotify(HWND list, UINT code, int item, const ListRow* row);

// A font of the given size in points.
HFONT CreateListFont(int pointSize, const std::wstring& face);
HFONT CreateListFontOfHeight(int height, const std::wstring& face);

// Paints the client area through an off-screen bitmap filled with the
// background, so a full redraw does not flicker.
void PaintOffscreen(HWND window, COLORREF background, HFONT font, const std::function<void(HDC, const RECT&)>& draw);

// Runs fn with a memory device context compatible with the window's and
// the font selected (for measuring).
int WithMeasuringDc(HWND window, HFONT font, const std::function<int(HDC)>& fn);

// The application's main window for the feed list's scroll reports: the
// top-level window that owns the list.
HWND MainWindowOf(HWND list);

COLORREF RgbToColorRef(unsigned rrggbb);

}  // namespace ygz::ui
