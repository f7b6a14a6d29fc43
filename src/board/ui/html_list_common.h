#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <windows.h>
#include <commctrl.h>

#include "board/list_row.h"
#include "board/markup_renderer.h"
#include "board/ui/list_row_painter.h"
#include "controls/ui/custom_window.h"
#include "controls/ui/list_font.h"
#include "controls/ui/win_handles.h"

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

// Sends a notification to the list's parent; row may be null (item -1).
void SendListNotify(HWND list, UINT code, int item, const ListRow* row);

// Paints the client area through the window's off-screen bitmap filled with
// the background, so a full redraw does not flicker.
void PaintOffscreen(HWND window, BackBuffer& back, COLORREF background, HFONT font,
                    const std::function<void(HDC, const RECT&)>& draw);

// Runs fn with a memory device context compatible with the window's and
// the font selected (for measuring).
int WithMeasuringDc(HWND window, HFONT font, const std::function<int(HDC)>& fn);

// The application's main window for the feed list's scroll reports: the
// top-level window that owns the list.
HWND MainWindowOf(HWND list);

// The window's vertical scroll bar as it is drawn: where its parts lie and
// their states, computed from its current range and position.
struct ScrollBarLook {
  bool known = false;
  SCROLLBARINFO info{};
};
ScrollBarLook VerticalBarLook(HWND window);
// Drawing a scroll bar takes milliseconds under load; one whose look did not
// change needs none.
bool SameBarLook(const ScrollBarLook& a, const ScrollBarLook& b);

COLORREF RgbToColorRef(unsigned rrggbb);

// What the feed list and the search lists share: the window and its class,
// the font, the row painter and the messages both handle alike. Each list
// keeps its own model, scrolling and painting.
class HtmlListWindow : public CustomWindow {
 public:
  void SetImageList(HIMAGELIST images) { painter_.images = images; }

 protected:
  // The list's font until the owner sets one: 30 pixels of that face.
  explicit HtmlListWindow(const wchar_t* defaultFace);
  ~HtmlListWindow() override;

  // Registers the class (double-clicks, arrow cursor) and creates the
  // window; width_ and height_ then hold its client size.
  bool CreateListWindow(const wchar_t* className, HWND parent, const RECT& rect, DWORD style, int id);
  // Takes a font of that size and face; false (old font kept) when none
  // could be made.
  bool ReplaceFont(int pointSize, const std::string& face);
  // A row for InsertItem; a height of 0 leaves it to be measured.
  static ListRow NewRow(const std::string& text, int image1, int image2, int image3, int image4, int type,
                        int height);
  int MeasureRow(const ListRow& row, int extraWidth);
  // Where the scroll box is being dragged (SB_THUMBTRACK / SB_THUMBPOSITION).
  int TrackPosition() const;
  void Redraw() { InvalidateRect(Handle(), nullptr, FALSE); }

  // OnMessage: the list's own messages; anything it leaves goes to
  // HandleCommon: background, focus, dialog codes, cursor, right and double
  // clicks; everything else to DefWindowProc.
  LRESULT HandleCommon(UINT message, WPARAM wparam, LPARAM lparam);

  MarkupRenderer renderer_;
  RowPainter painter_;
  OwnedFont font_;
  BackBuffer buffer_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ygz::ui
