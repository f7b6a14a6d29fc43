/*
 * Helpers shared by the feed and search lists, plus their common base. SendListNotify packs a row
 * into an NMHTMLLIST record for the parent. PaintOffscreen and WithMeasuringDc prepare the device
 * contexts for painting and row measuring. HtmlListWindow owns the font, renderer and row painter,
 * creates the window and handles the messages both lists treat alike. The scroll-bar look helpers
 * let callers skip redrawing a bar whose parts did not change.
 */
#include "board/ui/html_list_common.h"

#include <algorithm>
#include <iterator>

#include "controls/ui/win_text.h"

namespace ygz::ui {

void SendListNotify(HWND list, UINT code, int item, const ListRow* row) {
  // Copied, so the parent may change the list while it handles the send.
  const std::string text = row ? row->text : std::string();
  NMHTMLLIST nm{};
  nm.hdr.hwndFrom = list;
  // The control id goes both in the header and as wParam, as WM_NOTIFY expects.
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  nm.hdr.code = code;
  nm.item = item;
  // Points into the local copy, which lives until SendMessageW returns.
  nm.text = text.c_str();
  nm.data = row ? row->data : 0;
  nm.checked = row && row->checked ? 1 : 0;
  HWND parent = GetParent(list);
  if (parent) SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void PaintOffscreen(HWND window, BackBuffer& back, COLORREF background, HFONT font,
                    const std::function<void(HDC, const RECT&)>& draw) {
  const PaintDc paint(window);
  RECT client;
  GetClientRect(window, &client);
  // When the back buffer cannot give a context of the client's size, the paint returns without
  // drawing.
  const MemoryDc* buffer = back.For(paint.Get(), client.right - client.left, client.bottom - client.top);
  if (!buffer) return;
  {
    const OwnedBrush brush(CreateSolidBrush(background));
    FillRect(buffer->Dc(), &client, brush.Get());
    const ScopedSelect selectFont(buffer->Dc(), font);
    draw(buffer->Dc(), client);
  }
  buffer->CopyAllTo(paint.Get());
}

int WithMeasuringDc(HWND window, HFONT font, const std::function<int(HDC)>& fn) {
  const WindowDc dc(window);
  const OwnedDc memory(CreateCompatibleDC(dc.Get()));
  // When no memory context can be made, 0 is returned as the measurement.
  if (!memory) return 0;
  const ScopedSelect selectFont(memory.Get(), font);
  return fn(memory.Get());
}

HWND MainWindowOf(HWND list) {
  HWND root = GetAncestor(list, GA_ROOT);
  return root ? root : GetParent(list);
}

COLORREF RgbToColorRef(unsigned rrggbb) {
  return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

HtmlListWindow::HtmlListWindow(const wchar_t* defaultFace) {
  font_ = CreateListFontOfHeight(30, defaultFace);
  painter_.renderer = &renderer_;
}

// Detached first, so destroying the window calls nothing of a half-destroyed list.
HtmlListWindow::~HtmlListWindow() { DestroyWindowNow(); }

bool HtmlListWindow::CreateListWindow(const wchar_t* className, HWND parent, const RECT& rect, DWORD style,
                                      int id) {
  if (!CreateCustomWindow(WindowClass{className, IDC_ARROW, CS_DBLCLKS}, 0, L"HTMLListCtrl", style, rect, parent, id))
    return false;
  RECT client;
  GetClientRect(Handle(), &client);
  width_ = client.right;
  height_ = client.bottom;
  return true;
}

bool HtmlListWindow::ReplaceFont(int pointSize, const std::string& face) {
  OwnedFont font = CreateListFont(pointSize, Widen(face));
  if (!font) return false;
  font_ = std::move(font);
  return true;
}

ListRow HtmlListWindow::NewRow(const std::string& text, int image1, int image2, int image3, int image4, int type,
                               int height) {
  ListRow row;
  row.text = text;
  row.type = type;
  row.image1 = image1;
  row.image2 = image2;
  row.image3 = image3;
  row.image4 = image4;
  row.fixedHeight = height != 0;
  row.height = height;
  return row;
}

int HtmlListWindow::MeasureRow(const ListRow& row, int extraWidth) {
  if (!Handle()) return 0;
  // Measured against the current client width and height, with extraWidth passed on to the
  // painter; without a window there is nothing to measure with, so the result is 0.
  return WithMeasuringDc(Handle(), font_.Get(),
                         [&](HDC dc) { return painter_.Measure(dc, row, width_, height_, extraWidth); });
}

int HtmlListWindow::TrackPosition() const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  // Only SIF_TRACKPOS is asked for: nTrackPos is the thumb's place during a drag, which
  // GetScrollPos does not report.
  GetScrollInfo(Handle(), SB_VERT, &info);
  return info.nTrackPos;
}

LRESULT HtmlListWindow::HandleCommon(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      // Returns nonzero without erasing, since the off-screen paint fills the whole client area.
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus flag is kept in the painter, and the list is redrawn on both gaining and losing
      // focus.
      painter_.focused = message == WM_SETFOCUS;
      Redraw();
      return 0;
    case WM_LBUTTONDBLCLK:
      SendListNotify(Handle(), kListNotifyDoubleClick, -1, nullptr);
      return 0;
    case WM_RBUTTONDOWN:
      SendListNotify(Handle(), kListNotifyRightClick, -1, nullptr);
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return TRUE;
    default:
      return Default(message, wparam, lparam);
  }
}

ScrollBarLook VerticalBarLook(HWND window) {
  ScrollBarLook look;
  look.info.cbSize = sizeof look.info;
  // known is false when the bar's information cannot be read, and SameBarLook then never reports
  // equal.
  look.known = GetScrollBarInfo(window, OBJID_VSCROLL, &look.info) != FALSE;
  return look;
}

bool SameBarLook(const ScrollBarLook& a, const ScrollBarLook& b) {
  // Two looks compare equal only if both are known, so callers redraw when in doubt.
  return a.known && b.known && EqualRect(&a.info.rcScrollBar, &b.info.rcScrollBar) &&
         a.info.dxyLineButton == b.info.dxyLineButton && a.info.xyThumbTop == b.info.xyThumbTop &&
         a.info.xyThumbBottom == b.info.xyThumbBottom &&
         std::equal(std::begin(a.info.rgstate), std::end(a.info.rgstate), std::begin(b.info.rgstate));
}

}  // namespace ygz::ui
