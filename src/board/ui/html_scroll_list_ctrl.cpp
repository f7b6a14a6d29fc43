/*
 * Implements a search list that scrolls through its own rows. A ScrollListModel keeps the rows,
 * their rectangles, the scroll position and the selection, and the window's scroll bar mirrors it.
 * The user can also move the bar, so each handler first pulls the bar's position into the model,
 * lets the model act, then pushes range, page and position back with SyncScrollBar. Row heights
 * are measured once at insertion, and only rows that meet the client area are drawn.
 */
#include "board/ui/html_scroll_list_ctrl.h"

#include <windowsx.h>

namespace ygz::ui {

namespace {
constexpr wchar_t kClassName[] = L"HTMLScrollListCtrl";
}

HTMLScrollListCtrl::HTMLScrollListCtrl() : HtmlListWindow(L"Arial") {}

bool HTMLScrollListCtrl::Create(HWND parent, const RECT& rect, DWORD style, int id) {
  if (!CreateListWindow(kClassName, parent, rect, style, id)) return false;
  model_.SetWidth(width_);
  // Width and height reach the model before the first SyncScrollBar reads its range.
  model_.SetClientHeight(height_);
  SyncScrollBar();
  return true;
}

void HTMLScrollListCtrl::SetFont(int pointSize, const std::string& face) {
  // Existing rows keep the heights they were measured with; only the range is recomputed.
  if (ReplaceFont(pointSize, face)) UpdateScrollRange();
}

// Row positions are fixed when rows are added, so a new background does not
// re-measure them (that would make heights and offsets disagree); the owner
// refills the list after a change of font or colours.
void HTMLScrollListCtrl::SetBkColor(COLORREF colour) {
  painter_.background = colour;
  Redraw();
}

int HTMLScrollListCtrl::InsertItem(const std::string& text, int image1, int image2, int image3, int image4,
                                   int type, int height, bool atTop) {
  ListRow row = NewRow(text, image1, image2, image3, image4, type, height);
  if (!row.fixedHeight) row.height = MeasureRow(row, 0);
  // The bar's position is pulled first, so before holds where the user left it.
  PullPosition();
  const int before = model_.Position();
  const int index = model_.Insert(std::move(row), atTop);
  // An insert at the top while at position 0 leaves the bar as it is; any other insert updates
  // range and position.
  if (Handle() && (!atTop || before != 0)) SyncScrollBar();
  return index;
}

void HTMLScrollListCtrl::InsertItems(const std::vector<MarkedRow>& rows, bool atTop) {
  if (rows.empty()) return;
  PullPosition();
  const int before = model_.Position();
  for (const MarkedRow& marked : rows) {
    ListRow row = NewRow(marked.text, marked.image1, marked.image2, marked.image3, marked.image4, 1, 0);
    row.height = MeasureRow(row, 0);
    row.data = marked.data;
    model_.Insert(std::move(row), atTop);
  }
  if (!Handle()) return;
  if (!atTop || before != 0) SyncScrollBar();
  Redraw();
}

void HTMLScrollListCtrl::Nudge() {
  PullPosition();
  model_.Wheel(0);
  SyncScrollBar(false);
  Redraw();
}

void HTMLScrollListCtrl::DeleteAll() {
  model_.DeleteAll();
  if (Handle()) SyncScrollBar();
}

void HTMLScrollListCtrl::UpdateScrollRange() {
  model_.RefreshRange();
  SyncScrollBar();
  Redraw();
}

void HTMLScrollListCtrl::SyncScrollBar(bool redraw) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = model_.RangeMax();
  // The page is the model's fixed kPage, not the client height.
  info.nPage = ScrollListModel::kPage;
  info.nPos = model_.Position();
  if (!redraw) {
    SetScrollInfo(Handle(), SB_VERT, &info, FALSE);
    return;
  }
  // A poll of a few rows into thousands seldom moves the thumb by a pixel.
  const ScrollBarLook before = VerticalBarLook(Handle());
  SetScrollInfo(Handle(), SB_VERT, &info, FALSE);
  // Set once without drawing, then again with drawing only when the bar's geometry or part states
  // changed.
  if (!SameBarLook(before, VerticalBarLook(Handle()))) SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void HTMLScrollListCtrl::PullPosition() {
  // The bar holds the position the user moved it to; without a window the model's own position
  // stands.
  if (Handle()) model_.SetPosition(GetScrollPos(Handle(), SB_VERT));
}

void HTMLScrollListCtrl::Paint() {
  PullPosition();
  PaintOffscreen(Handle(), buffer_, painter_.background, font_.Get(), [&](HDC dc, const RECT& client) {
    for (const ListRow* row : model_.RowsToPaint()) {
      // Up to 30 rows are laid out; those outside the window would be
      // clipped away, and drawing them was most of a paint.
      if (row->rect.top >= client.bottom || row->rect.bottom <= client.top) continue;
      const RECT r{client.left, row->rect.top, client.right, row->rect.bottom};
      painter_.Draw(dc, *row, r, row->index == model_.Selection());
    }
  });
}

void HTMLScrollListCtrl::OnLButtonDown(int y) {
  SetFocus(Handle());
  PullPosition();
  SendListNotify(Handle(), kListNotifyPress, -1, nullptr);
  model_.SetSelection(-1);
  // The hit test uses only y, against the row rectangles laid out at the current position.
  if (const ListRow* hit = model_.HitTest(y)) {
    // Copied before the sends, as the parent may change the list while it handles them.
    const ListRow row = *hit;
    SendListNotify(Handle(), kListNotifyClick, row.index, &row);
    model_.SetSelection(row.index);
  } else {
    SendListNotify(Handle(), kListNotifyClick, -1, nullptr);
  }
  Redraw();
}

void HTMLScrollListCtrl::OnKey(WPARAM key) {
  PullPosition();
  if (key == VK_UP) {
    model_.SelectUp();
  } else if (key == VK_DOWN) {
    model_.SelectDown();
  } else {
    return;
  }
  SyncScrollBar();
  Redraw();
  // Unlike the feed list, nothing is sent when the selection has no row.
  if (const ListRow* row = model_.FindRow(model_.Selection())) {
    const ListRow copy = *row;
    SendListNotify(Handle(), kListNotifyClick, copy.index, &copy);
  }
}

void HTMLScrollListCtrl::OnVScroll(WPARAM wparam) {
  using Request = ScrollListModel::ScrollRequest;
  Request request = Request::kOther;
  int track = 0;
  switch (LOWORD(wparam)) {
    case SB_LINEUP: request = Request::kLineUp; break;
    case SB_LINEDOWN: request = Request::kLineDown; break;
    case SB_PAGEUP: request = Request::kPageUp; break;
    case SB_PAGEDOWN: request = Request::kPageDown; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // Both thumb codes read the drag position, since the bar's own position does not follow a
      // drag.
      request = LOWORD(wparam) == SB_THUMBPOSITION ? Request::kThumbPosition : Request::kThumbTrack;
      track = TrackPosition();
      break;
    }
    default: break;
  }
  PullPosition();
  // The model reports whether anything changed; if nothing did, neither the bar nor the window is
  // touched.
  if (!model_.Scroll(request, track)) return;
  // During a drag the bar is set without redrawing; the thumb is already where the user holds it.
  SyncScrollBar(request != Request::kThumbTrack);
  InvalidateRect(Handle(), nullptr, FALSE);
  // UpdateWindow paints at once, so the list follows the scroll before further messages are
  // handled.
  UpdateWindow(Handle());
}

LRESULT HTMLScrollListCtrl::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      width_ = LOWORD(lparam);
      height_ = HIWORD(lparam);
      model_.SetWidth(width_);
      model_.SetClientHeight(height_);
      model_.RefreshRange();
      SyncScrollBar();
      Redraw();
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(GET_Y_LPARAM(lparam));
      return 0;
    case WM_KEYDOWN:
      OnKey(wparam);
      return 0;
    case WM_MOUSEWHEEL:
      PullPosition();
      model_.Wheel(GET_WHEEL_DELTA_WPARAM(wparam));
      SyncScrollBar();
      Redraw();
      UpdateWindow(Handle());
      return 0;
    case WM_VSCROLL:
      OnVScroll(wparam);
      return 0;
    case kMsgSearchListIgnored:
      return 0;
    default:
      return HandleCommon(message, wparam, lparam);
  }
}

}  // namespace ygz::ui
