#include "board/ui/html_list_common.h"

#include <algorithm>
#include <iterator>

#include "controls/ui/win_text.h"

namespace ygz::ui {

bool RegisterListClass(const wchar_t* className, WNDPROC proc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(instance, className, &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  return RegisterClassExW(&wc) != 0;
}

void SendListNotify(HWND list, UINT code, int item, const ListRow* row) {
  // Copied, so the parent may change the list while it handles the send.
  const std::string text = row ? row->text : std::string();
  NMHTMLLIST nm{};
  nm.hdr.hwndFrom = list;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  nm.hdr.code = code;
  nm.item = item;
  nm.text = text.c_str();
  nm.data = row ? row->data : 0;
  nm.checked = row && row->checked ? 1 : 0;
  HWND parent = GetParent(list);
  if (parent) SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

OwnedFont CreateListFontOfHeight(int height, const std::wstring& face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return OwnedFont(CreateFontIndirectW(&lf));
}

OwnedFont CreateListFont(int pointSize, const std::wstring& face) {
  const int height = -MulDiv(pointSize, GetDeviceCaps(WindowDc().Get(), LOGPIXELSY), 72);
  return CreateListFontOfHeight(height, face);
}

void PaintOffscreen(HWND window, BackBuffer& back, COLORREF background, HFONT font,
                    const std::function<void(HDC, const RECT&)>& draw) {
  const PaintDc paint(window);
  RECT client;
  GetClientRect(window, &client);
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

HtmlListWindow::~HtmlListWindow() {
  // Detached first, so destroying the window calls nothing of a half-destroyed list.
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool HtmlListWindow::CreateListWindow(const wchar_t* className, HWND parent, const RECT& rect, DWORD style,
                                      int id) {
  if (!RegisterListClass(className, WindowProc)) return false;
  hwnd_ = CreateWindowExW(0, className, L"HTMLListCtrl", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  RECT client;
  GetClientRect(hwnd_, &client);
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
  if (!hwnd_) return 0;
  return WithMeasuringDc(hwnd_, font_.Get(),
                         [&](HDC dc) { return painter_.Measure(dc, row, width_, height_, extraWidth); });
}

int HtmlListWindow::TrackPosition() const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(hwnd_, SB_VERT, &info);
  return info.nTrackPos;
}

LRESULT CALLBACK HtmlListWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<HtmlListWindow*>(create->lpCreateParams)->hwnd_ = window;
  }
  auto* self = reinterpret_cast<HtmlListWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  return self->HandleMessage(message, wparam, lparam);
}

LRESULT HtmlListWindow::HandleCommon(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      painter_.focused = message == WM_SETFOCUS;
      Redraw();
      return 0;
    case WM_LBUTTONDBLCLK:
      SendListNotify(hwnd_, kListNotifyDoubleClick, -1, nullptr);
      return 0;
    case WM_RBUTTONDOWN:
      SendListNotify(hwnd_, kListNotifyRightClick, -1, nullptr);
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return TRUE;
    case WM_NCDESTROY: {
      HWND window = hwnd_;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return DefWindowProcW(window, message, wparam, lparam);
    }
    default:
      return DefWindowProcW(hwnd_, message, wparam, lparam);
  }
}

ScrollBarLook VerticalBarLook(HWND window) {
  ScrollBarLook look;
  look.info.cbSize = sizeof look.info;
  look.known = GetScrollBarInfo(window, OBJID_VSCROLL, &look.info) != FALSE;
  return look;
}

bool SameBarLook(const ScrollBarLook& a, const ScrollBarLook& b) {
  return a.known && b.known && EqualRect(&a.info.rcScrollBar, &b.info.rcScrollBar) &&
         a.info.dxyLineButton == b.info.dxyLineButton && a.info.xyThumbTop == b.info.xyThumbTop &&
         a.info.xyThumbBottom == b.info.xyThumbBottom &&
         std::equal(std::begin(a.info.rgstate), std::end(a.info.rgstate), std::begin(b.info.rgstate));
}

}  // namespace ygz::ui
