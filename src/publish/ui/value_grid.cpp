/*
 * Draws a scrolling grid of text values, kColumns to a row, with one current cell. values_,
 * current_ and topRow_ are the shared state: CellRect and CellAt map indexes to client rectangles
 * and back, SetCurrent and ScrollTo change the state and repaint, and every choice made by mouse
 * or key reaches the parent through Notify. Painting goes through an off-screen buffer.
 */
#include "publish/ui/value_grid.h"

#include <algorithm>

#include <windowsx.h>

#include "controls/ui/dialog_skin.h"
#include "platform/wide_text.h"

namespace ygz::ui {
namespace {

constexpr int kRowHeight = 26;

}  // namespace

void ValueGrid::Register() { RegisterTemplateClass<ValueGrid>(WindowClass{kClassName, IDC_ARROW, CS_DBLCLKS}); }

ValueGrid* ValueGrid::FromHandle(HWND window) { return dynamic_cast<ValueGrid*>(CustomWindow::FromHandle(window)); }

ValueGrid::ValueGrid() {
  LOGFONTW look{};
  look.lfHeight = -14;
  look.lfCharSet = GB2312_CHARSET;
  wcscpy_s(look.lfFaceName, L"Microsoft YaHei");
  font_.Reset(CreateFontIndirectW(&look));
}

// Old indexes and rows need not exist in the new list, so the current cell and the scroll position
// reset.
void ValueGrid::SetValues(std::vector<std::string> values) {
  values_ = std::move(values);
  current_ = -1;
  topRow_ = 0;
  UpdateScrollBar();
  InvalidateRect(Handle(), nullptr, TRUE);
}

std::string ValueGrid::CurrentValue() const {
  return current_ >= 0 && current_ < static_cast<int>(values_.size()) ? values_[static_cast<std::size_t>(current_)]
                                                                        : std::string();
}

void ValueGrid::SetCurrent(int index) {
  if (index < 0 || index >= static_cast<int>(values_.size())) return;
  current_ = index;
  // Scrolls just enough to show the row. With 3 columns index 10 is row 3; with topRow_ 0 and 3
  // rows visible it scrolls to row 1.
  const int row = index / kColumns;
  if (row < topRow_) ScrollTo(row);
  if (row >= topRow_ + VisibleRows()) ScrollTo(row - VisibleRows() + 1);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// Ceiling division: 7 values in 3 columns give 3 rows, and no values give 0.
int ValueGrid::RowCount() const { return (static_cast<int>(values_.size()) + kColumns - 1) / kColumns; }

int ValueGrid::VisibleRows() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return std::max(1, static_cast<int>(client.bottom) / kRowHeight);
}

RECT ValueGrid::CellRect(int index) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  // At 100 pixels each cell is 33 wide; rows count from topRow_, so cells scrolled off the top get
  // negative coordinates.
  const int width = client.right / kColumns;
  const int row = index / kColumns - topRow_;
  const int column = index % kColumns;
  return RECT{column * width, row * kRowHeight, (column + 1) * width, (row + 1) * kRowHeight};
}

int ValueGrid::CellAt(POINT at) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  if (!PtInRect(&client, at)) return -1;
  const int width = std::max<int>(1, client.right / kColumns);
  // Clamping the column sends the spare pixels at the right edge to the last cell: at width 100, x
  // = 99 gives 3, which is clamped to 2.
  const int index = (topRow_ + static_cast<int>(at.y) / kRowHeight) * kColumns + std::min(static_cast<int>(at.x) / width, kColumns - 1);
  return index < static_cast<int>(values_.size()) ? index : -1;
}

void ValueGrid::ScrollTo(int row) {
  // The largest top row puts the last row at the bottom: 10 rows with 4 visible allow tops 0 to 6.
  topRow_ = std::clamp(row, 0, std::max(0, RowCount() - VisibleRows()));
  UpdateScrollBar();
  InvalidateRect(Handle(), nullptr, TRUE);
}

void ValueGrid::UpdateScrollBar() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMax = std::max(0, RowCount() - 1);
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = topRow_;
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void ValueGrid::Notify(WORD code) {
  // SendMessageW returns only after the parent has handled the notice, so the parent can read
  // CurrentValue for the cell just chosen.
  SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), code),
               reinterpret_cast<LPARAM>(Handle()));
}

LRESULT ValueGrid::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint covers the whole client itself, so skipping the erase avoids flicker.
      return 1;
    case WM_SIZE:
      ScrollTo(topRow_);
      return 0;
    case WM_GETDLGCODE:
      // Keeps the dialog manager from taking arrow keys and characters for itself.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(Handle());
      const int cell = CellAt(at);
      if (cell < 0) return 0;
      SetCurrent(cell);
      Notify(message == WM_LBUTTONDOWN ? kCellClicked : kCellDoubleClicked);
      return 0;
    }
    case WM_RBUTTONUP: {
      const int cell = CellAt(at);
      if (cell < 0) return 0;
      SetCurrent(cell);
      Notify(kCellMenu);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Partial notches are dropped: a delta of 240 scrolls 6 rows up and one of 60 does nothing;
      // negative deltas scroll down.
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      ScrollTo(topRow_ - notches * 3);
      return 0;
    }
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      GetScrollInfo(Handle(), SB_VERT, &info);
      int row = topRow_;
      switch (LOWORD(wparam)) {
        case SB_LINEUP: row -= 1; break;
        case SB_LINEDOWN: row += 1; break;
        case SB_PAGEUP: row -= VisibleRows(); break;
        case SB_PAGEDOWN: row += VisibleRows(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: row = info.nTrackPos; break;
        default: break;
      }
      ScrollTo(row);
      return 0;
    }
    case WM_KEYDOWN: {
      const int count = static_cast<int>(values_.size());
      if (count == 0) return 0;
      int next = current_ < 0 ? 0 : current_;
      switch (wparam) {
        case VK_LEFT: next -= 1; break;
        case VK_RIGHT: next += 1; break;
        case VK_UP: next -= kColumns; break;
        case VK_DOWN: next += kColumns; break;
        case VK_HOME: next = 0; break;
        case VK_END: next = count - 1; break;
        case VK_SPACE:
          if (current_ >= 0) Notify(kCellClicked);
          return 0;
        default: return Default(message, wparam, lparam);
      }
      // With no current cell, any movement key picks the first cell.
      if (current_ < 0) next = 0;
      // There is no wrapping at the ends: Down from index 8 of 10 values gives 11 and is ignored.
      if (next < 0 || next >= count) return 0;
      SetCurrent(next);
      Notify(kCellClicked);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The current cell's colours depend on focus, so each focus change repaints.
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
  }
  return Default(message, wparam, lparam);
}

void ValueGrid::Paint() {
  PAINTSTRUCT ps;
  HDC target = BeginPaint(Handle(), &ps);
  RECT client{};
  GetClientRect(Handle(), &client);
  {
    // When no buffer can be made, drawing falls back to the window's own DC.
    MemoryDc buffer(target, client.right, client.bottom);
    HDC dc = buffer ? buffer.Dc() : target;
    OwnedBrush background(CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF)));
    FillRect(dc, &client, background.Get());
    OwnedPen grid(CreatePen(PS_SOLID, 1, RGB(0xD0, 0xD8, 0xE2)));
    ScopedSelect pen(dc, grid.Get());
    ScopedSelect font(dc, font_.Get());
    SetBkMode(dc, TRANSPARENT);
    // One extra row is drawn because VisibleRows drops a partly shown row: at height 90, rows
    // topRow_ to topRow_ + 3 are painted and the last is clipped.
    const int last = std::min(static_cast<int>(values_.size()), (topRow_ + VisibleRows() + 1) * kColumns);
    for (int index = topRow_ * kColumns; index < last; ++index) {
      RECT cell = CellRect(index);
      if (index == current_) {
        OwnedBrush selected(CreateSolidBrush(GetFocus() == Handle() ? skin::kBandBottom : RGB(0xBB, 0xDE, 0xFB)));
        FillRect(dc, &cell, selected.Get());
      }
      SetTextColor(dc, index == current_ && GetFocus() == Handle() ? RGB(0xFF, 0xFF, 0xFF) : skin::kText);
      const std::wstring text = Widen(values_[static_cast<std::size_t>(index)]);
      DrawTextW(dc, text.c_str(), -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    for (int column = 1; column < kColumns; ++column) {
      const int x = client.right * column / kColumns;
      MoveToEx(dc, x, 0, nullptr);
      LineTo(dc, x, client.bottom);
    }
    for (int y = kRowHeight; y < client.bottom; y += kRowHeight) {
      MoveToEx(dc, 0, y, nullptr);
      LineTo(dc, client.right, y);
    }
    if (buffer) buffer.CopyTo(target, client);
  }
  EndPaint(Handle(), &ps);
}

}  // namespace ygz::ui
