/*
 * Implements the live feed list on HtmlListWindow. Rows live in an HtmlListModel and are measured
 * when inserted or when style, font, colour or size change, then painted top down. The scroll bar
 * is not in pixels: each move is reported to the main window as kMsgFeedScrolled, and the owner
 * sets the range and announces new listings with kMsgSetFeedRange and kMsgNewListings. Clicks and
 * arrow keys change the model's selection and notify the parent with row copies.
 */
#include "board/ui/html_list_ctrl.h"

#include <windowsx.h>

namespace ygz::ui {

namespace {
constexpr wchar_t kClassName[] = L"HTMLListCtrl";
}

HTMLListCtrl::HTMLListCtrl() : HtmlListWindow(L"\u534e\u6587\u884c\u6977") {}  // 华文行楷

bool HTMLListCtrl::Create(HWND parent, const RECT& rect, DWORD style, int id) {
  if (!CreateListWindow(kClassName, parent, rect, style, id)) return false;
  // The model gets the client width right after creation; WM_SIZE keeps it current.
  model_.SetWidth(width_);
  return true;
}

void HTMLListCtrl::SetStyle(int bits) {
  painter_.style = bits;
  RemeasureAll();
}

void HTMLListCtrl::SetFont(int pointSize, const std::string& face) {
  if (ReplaceFont(pointSize, face)) RemeasureAll();
}

void HTMLListCtrl::SetBkColor(COLORREF colour) {
  painter_.background = colour;
  RemeasureAll();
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
  ListRow row = NewRow(text, image1, image2, image3, image4, type, height);
  if (!row.fixedHeight) row.height = MeasureRow(row);
  return model_.Insert(std::move(row), atTop);
}

void HTMLListCtrl::InsertItems(const std::vector<MarkedRow>& rows, bool atTop) {
  std::vector<ListRow> added;
  added.reserve(rows.size());
  for (const MarkedRow& marked : rows) {
    // Type 1 and height 0, so every row is measured; data is set afterwards, as NewRow takes no
    // parameter for it.
    ListRow row = NewRow(marked.text, marked.image1, marked.image2, marked.image3, marked.image4, 1, 0);
    row.height = MeasureRow(row);
    row.data = marked.data;
    added.push_back(std::move(row));
  }
  model_.InsertRows(std::move(added), atTop);
}

void HTMLListCtrl::Refresh() { RemeasureAll(); }

void HTMLListCtrl::MarkDealt(const std::set<std::int32_t>& ids) {
  if (model_.MarkDealt(ids)) Redraw();
}

int HTMLListCtrl::ScrollLimitNow() const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(Handle(), SB_VERT, &info);
  // ScrollLimit derives the limit from the range maximum and page size, read back from the bar as
  // it is now.
  return ScrollLimit(info.nMax, static_cast<int>(info.nPage));
}

void HTMLListCtrl::SetPositionAndReport(int position, bool synchronous) {
  SetScrollPos(Handle(), SB_VERT, position, TRUE);
  const int limit = ScrollLimitNow();
  // Reports go to the window given to SetMainWindow, or else to the list's top-level window.
  HWND main = mainWindow_ ? mainWindow_ : MainWindowOf(Handle());
  if (synchronous) {
    // Only a thumb release is sent, so the main window has handled it before this returns; other
    // moves are posted.
    SendMessageW(main, kMsgFeedScrolled, static_cast<WPARAM>(limit), position);
  } else {
    PostMessageW(main, kMsgFeedScrolled, static_cast<WPARAM>(limit), position);
  }
}

void HTMLListCtrl::SetFeedRange(int n, BOOL redraw) {
  SetScrollRange(Handle(), SB_VERT, 0, n, redraw);
  // With a range of 1 the position is also forced to 0.
  if (n == 1) SetScrollPos(Handle(), SB_VERT, 0, redraw);
}

void HTMLListCtrl::OnNewListings(int n, BOOL redraw) {
  int position = GetScrollPos(Handle(), SB_VERT);
  const int limit = ScrollLimitNow();
  // A count of 0 leaves the position as it is but still reports it.
  if (n != 0) {
    position = FeedScroll::AfterNewListings(position, n, limit);
    SetScrollPos(Handle(), SB_VERT, position, redraw);
  }
  PostMessageW(mainWindow_ ? mainWindow_ : MainWindowOf(Handle()), kMsgFeedScrolled, static_cast<WPARAM>(limit),
               position);
}

void HTMLListCtrl::ApplyPollScroll(int range, const std::vector<int>& newListings) {
  const ScrollBarLook before = VerticalBarLook(Handle());
  SetFeedRange(range, FALSE);
  // Every change here is made with redraw off; the single redraw below comes from setting the
  // position to itself.
  for (int n : newListings) OnNewListings(n, FALSE);
  // The bar drawn at most once, and not when it looks as before (a range of
  // thousands moves the thumb rarely).
  if (SameBarLook(before, VerticalBarLook(Handle()))) return;
  SetScrollPos(Handle(), SB_VERT, GetScrollPos(Handle(), SB_VERT), TRUE);
}

void HTMLListCtrl::Paint() {
  PaintOffscreen(Handle(), buffer_, painter_.background, font_.Get(), [&](HDC dc, const RECT& client) {
    int y = 0;
    for (const auto& row : model_.Rows()) {
      // Rows below the client area end the loop; y starts at 0, so the model's first row is always
      // painted at the top.
      if (y >= client.bottom) break;
      const RECT r{client.left, y, client.right, y + row.height};
      painter_.Draw(dc, row, r, row.index == model_.Selection());
      y += row.height;
    }
  });
}

void HTMLListCtrl::OnLButtonDown(int x, int y) {
  SetFocus(Handle());
  // The press goes out before the selection is cleared, then a click with the hit row or -1.
  SendListNotify(Handle(), kListNotifyPress, -1, nullptr);
  model_.SetSelection(-1);
  const int hit = model_.HitTest(x, y);
  if (hit >= 0) {
    // The row is copied before the send, as the parent may change the list while it handles the
    // send.
    ListRow row = *model_.Row(hit);
    SendListNotify(Handle(), kListNotifyClick, hit, &row);
    model_.SetSelection(hit);
  } else {
    SendListNotify(Handle(), kListNotifyClick, -1, nullptr);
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
  // When the selection has no row, the click is still sent with that index and no row.
  if (const ListRow* row = model_.Row(selected)) {
    ListRow copy = *row;
    SendListNotify(Handle(), kListNotifyClick, selected, &copy);
  } else {
    SendListNotify(Handle(), kListNotifyClick, selected, nullptr);
  }
}

LRESULT HTMLListCtrl::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      // WM_SIZE carries the new client width and height; every row without a fixed height is
      // re-measured for the new width.
      width_ = LOWORD(lparam);
      height_ = HIWORD(lparam);
      model_.SetWidth(width_);
      RemeasureAll();
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_KEYDOWN:
      OnKey(wparam);
      return 0;
    case WM_MOUSEWHEEL: {
      const int position = GetScrollPos(Handle(), SB_VERT);
      SetPositionAndReport(FeedScroll::Wheel(position, GET_WHEEL_DELTA_WPARAM(wparam), ScrollLimitNow()), false);
      return 0;
    }
    case WM_VSCROLL: {
      const int position = GetScrollPos(Handle(), SB_VERT);
      switch (LOWORD(wparam)) {
        case SB_LINEUP:
          SetPositionAndReport(FeedScroll::LineUp(position, ScrollLimitNow()), false);
          break;
        case SB_LINEDOWN:
          SetPositionAndReport(FeedScroll::LineDown(position), false);
          break;
        case SB_THUMBPOSITION:
          SetPositionAndReport(TrackPosition(), true);
          break;
        // Other codes, among them SB_THUMBTRACK and the page moves, leave the position unchanged.
        default:
          break;
      }
      return 0;
    }
    case kMsgSetFeedRange:
      SetFeedRange(static_cast<int>(wparam), TRUE);
      return 0;
    case kMsgNewListings:
      OnNewListings(static_cast<int>(wparam), TRUE);
      return 0;
    default:
      return HandleCommon(message, wparam, lparam);
  }
}

}  // namespace ygz::ui
