/*
 * Sizes dialog controls to their text and lays them out in wrapping rows. TextWidth measures a
 * control's text in the control's own font. FlowToText places the visible controls of a list left
 * to right and wraps them. OpenRowsBelow pushes lower children down and grows the dialog by the
 * height that the wrapping added.
 */
#include "controls/ui/text_fit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

namespace {

RECT ChildRect(HWND dialog, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool IsTickBox(HWND control) {
  wchar_t name[16] = L"";
  GetClassNameW(control, name, 16);
  if (lstrcmpiW(name, L"Button") != 0) return false;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
         type == BS_3STATE || type == BS_AUTO3STATE;
}

}  // namespace

int TextWidth(HWND control) {
  const int length = GetWindowTextLengthW(control);
  // One extra character for the terminating null that GetWindowText writes.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  SIZE size{};
  {
    const WindowDc dc(control);
    const ScopedSelect font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32W(dc.Get(), text.c_str(), length, &size);
  }
  // The box, the gap after it and a little room at the end for the focus frame.
  const int box = IsTickBox(control) ? GetSystemMetrics(SM_CXMENUCHECK) + 6 : 0;
  return static_cast<int>(size.cx) + box + 4;
}

int FlowToText(HWND dialog, std::initializer_list<int> ids, int right, int gap) {
  std::vector<HWND> shown;
  for (int id : ids) {
    HWND control = GetDlgItem(dialog, id);
    // The style, not IsWindowVisible: the dialog is still hidden while it opens.
    if (control && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE)) shown.push_back(control);
  }
  if (shown.empty()) return 0;
  const RECT first = ChildRect(dialog, shown.front());
  const int height = first.bottom - first.top;
  const int rowStep = height + 4;
  int x = first.left;
  int top = first.top;
  for (HWND control : shown) {
    // Capped at the row's full width, so no control reaches past right.
    const int width = std::min(TextWidth(control), right - static_cast<int>(first.left));
    // A control at the start of a row never wraps, so one too wide for any row stays put. For
    // example, with left 10, right 200, gap 8 and widths 100 and 90, the second control starts at
    // 118 and would end at 208, so it wraps to x 10 one rowStep lower.
    if (x != first.left && x + width > right) {
      x = first.left;
      top += rowStep;
    }
    MoveWindow(control, x, top, width, height, TRUE);
    x += width + gap;
  }
  const int added = top - first.top;
  if (added > 0) {
    // Everything under the first row, other than the boxes just placed, moves down.
    std::vector<RECT> kept;
    for (HWND control : shown) kept.push_back(ChildRect(dialog, control));
    // This also moves the wrapped boxes, whose tops lie below first.bottom, so their saved places
    // are put back afterwards.
    OpenRowsBelow(dialog, first.bottom + 1, added);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const RECT& r = kept[i];
      MoveWindow(shown[i], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
  }
  return added;
}

void OpenRowsBelow(HWND dialog, int y, int dy) {
  if (dy <= 0) return;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = ChildRect(dialog, child);
    // Children whose top is at or below y move down by dy; children starting above y keep their
    // place and size.
    if (r.top >= y) SetWindowPos(child, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT window{};
  GetWindowRect(dialog, &window);
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ygz::ui
