#include "board/ui/html_list_ctrl.h"

#include <windowsx.h>

#include "controls/ui/win_text.h"

namespace ygz::ui {

namespace {
constexpr wchar_t kClassName[] = L"HTMLListCtrl";
}

HTMLListCtrl::HTMLListCtrl() {
  font_ = CreateListFontOfHeight(30, L"\u534e\u6587\u884c\u6977");  // 华文行楷
  painter_.renderer = &renderer_;
}

HTMLListCtrl::~HTMLListCtrl() {
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
}

bool HTMLListCtrl::Create(HWND parent, const RECT& rect, DWORD style, int id) {
  if (!RegisterListClass(kClassName, WindowProc)) return false;
  hwnd_ = CreateWindowExW(0, kClassName, L"HTMLListCtrl", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  RECT client;
  GetClientRect(hwnd_, &client);
  width_ = client.right;
  height_ = client.bottom;
  model_.SetWidth(width_);
  return true;
}

void HTMLListCtrl::SetImageList(HIMAGELIST images) { painter_.images = images; }

void HTMLListCtrl::SetStyle(int bits) {
  painter_.style = bits;
  RemeasureAll();
}

void HTMLListCtrl::SetFont(int pointSize, const std::string& face) {
  HFONT font = CreateListFont(pointSize, Widen(face));
  if (!font) return;
  if (font_) DeleteObject(font_);
  font_ = font;
  RemeasureAll();
}

void HTMLListCtrl::SetBkColor(COLORREF colour) {
  painter_.background = colour;
  RemeasureAll();
}

int HTMLListCtrl::MeasureRow(const ListRow& row) {
  if (!hwnd_) return 0;
  return WithMeasuringDc(hwnd_, font_, [&](HDC dc) { return painter_.Measure(dc, row, width_, height_, 22); });
}

// Rows whose height the owner gave keep it.
void HTMLListCtrl::RemeasureAll() {
  for (int i = 0; i < model_.Count(); ++i) {
    ListRow* row = model_.Row(i);
    if (row->fixedHeight) continue;
    model_.SetHeight(i, MeasureRow(*row));
  }
  Redraw();
}

int HTMLListCtrl::InsertItem(const std::string& text, int image1, int image2, int image3, int image4, int type,
                             int height, bool atTop) {
  ListRow row;
  row.text = text;
  row.type = type;
  row.image1 = image1;
  row.image2 = image2;
  row.image3 = image3;
  row.image4 = image4;
  row.fixedHeight = height != 0;
  row.height = row.fixedHeight ? height : MeasureRow(row);
  return model_.Insert(std::move(row), atTop);
}

void HTMLListCtrl::Refresh() { RemeasureAll(); }

void HTMLListCtrl::MarkDealt(const std::set<std::int32_t>& ids) {
  if (model_.MarkDealt(ids)) Redraw();
}

int HTMLListCtrl::ScrollLimitNow() const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(hwnd_, SB_VERT, &info);
  return ScrollLimit(info.nMax, static_cast<int>(info.nPage));
}

void HTMLListCtrl::SetPositionAndReport(int position, bool synchronous) {
  SetScrollPos(hwnd_, SB_VERT, position, TRUE);
  const int limit = ScrollLimitNow();
  HWND main = mainWindow_ ? mainWindow_ : MainWindowOf(hwnd_);
  if (synchronous) {
    SendMessageW(main, kMsgFeedScrolled, static_cast<WPARAM>(limit), position);
  } else {
    PostMessageW(main, kMsgFeedScrolled, static_cast<WPARAM>(limit), position);
  }
}

void HTMLListCtrl::Paint() {
  PaintOffscreen(hwnd_, painter_.background, font_, [&](HDC dc, const RECT& client) {
    int y = 0;
    for (const auto& row : model_.Rows()) {
      if (y >= client.bottom) break;
      const RECT r{client.left, y, client.right, y + row.height};
      painter_.Draw(dc, row, r, row.index == model_.Selection());
      y += row.height;
    }
  });
}

void HTMLListCtrl::OnLButtonDown(int x, int y) {
  SetFocus(hwnd_);
  SendListNotify(hwnd_, kListNotifyPress, -1, nullptr);
  model_.SetSelection(-1);
  const int hit = model_.HitTest(x, y);
  if (hit >= 0) {
    ListRow row = *model_.Row(hit);
    SendListNotify(hwnd_, kListNotifyClick, hit, &row);
    model_.SetSelection(hit);
  } else {
    SendListNotify(hwnd_, kListNotifyClick, -1, nullptr);
  }
  Redraw();
}

void HTMLListCtrl::OnKey(WPARAM key) {
  if (key == VK_UP) {
    model_.SelectUp();
  } else if (key == VK_DOWN) {
    model_.SelectDown();
  } else {
    return;
  }
  Redraw();
  const int selected = model_.Selection();
  if (const ListRow* row = model_.Row(selected)) {
    ListRow copy = *row;
    SendListNotify(hwnd_, kListNotifyClick, selected, &copy);
  } else {
    SendListNotify(hwnd_, kListNotifyClick, selected, nullptr);
  }
}

LRESULT CALLBACK HTMLListCtrl::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<HTMLListCtrl*>(create->lpCreateParams)->hwnd_ = window;
  }
  auto* self = reinterpret_cast<HTMLListCtrl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

LRESULT HTMLListCtrl::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      width_ = LOWORD(lparam);
      height_ = HIWORD(lparam);
      model_.SetWidth(width_);
      RemeasureAll();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      painter_.focused = message == WM_SETFOCUS;
      Redraw();
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_LBUTTONDBLCLK:
      SendListNotify(hwnd_, kListNotifyDoubleClick, -1, nullptr);
      return 0;
    case WM_RBUTTONDOWN:
      SendListNotify(hwnd_, kListNotifyRightClick, -1, nullptr);
      return 0;
    case WM_KEYDOWN:
      OnKey(wparam);
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return TRUE;
    case WM_MOUSEWHEEL: {
      const int position = GetScrollPos(hwnd_, SB_VERT);
      SetPositionAndReport(FeedScroll::Wheel(position, GET_WHEEL_DELTA_WPARAM(wparam), ScrollLimitNow()), false);
      return 0;
    }
    case WM_VSCROLL: {
      const int position = GetScrollPos(hwnd_, SB_VERT);
      switch (LOWORD(wparam)) {
        case SB_LINEUP:
          SetPositionAndReport(FeedScroll::LineUp(position, ScrollLimitNow()), false);
          break;
        case SB_LINEDOWN:
          SetPositionAndReport(FeedScroll::LineDown(position), false);
          break;
        case SB_THUMBPOSITION: {
          SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
          GetScrollInfo(hwnd_, SB_VERT, &info);
          SetPositionAndReport(info.nTrackPos, true);
          break;
        }
        default:
          break;
      }
      return 0;
    }
    case kMsgSetFeedRange: {
      const int n = static_cast<int>(wparam);
      SetScrollRange(hwnd_, SB_VERT, 0, n, TRUE);
      if (n == 1) SetScrollPos(hwnd_, SB_VERT, 0, TRUE);
      return 0;
    }
    case kMsgNewListings: {
      const int n = static_cast<int>(wparam);
      int position = GetScrollPos(hwnd_, SB_VERT);
      const int limit = ScrollLimitNow();
      if (n != 0) {
        position = FeedScroll::AfterNewListings(position, n, limit);
        SetScrollPos(hwnd_, SB_VERT, position, TRUE);
      }
      PostMessageW(mainWindow_ ? mainWindow_ : MainWindowOf(hwnd_), kMsgFeedScrolled, static_cast<WPARAM>(limit),
                   position);
      return 0;
    }
    case WM_NCDESTROY: {
      HWND window = hwnd_;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return DefWindowProcW(window, message, wparam, lparam);
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace ygz::ui
