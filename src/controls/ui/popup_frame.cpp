/*
 * Gives pop-up dialogs a copy of the system dialog class with a drop shadow, a one-pixel painted
 * frame in place of the non-client drawing, and positions kept on a monitor's work area.
 * HandlePopupFrame takes the frame, activation and move messages of a pop-up's dialog procedure.
 * PopupBeside and KeptInsideWorkArea compute where the window goes.
 */
#include "controls/ui/popup_frame.h"

#include "controls/ui/win_handles.h"

namespace ygz::ui {

namespace {

void PaintFrame(HWND window) {
  const WholeWindowDc dc(window);
  if (!dc.Get()) return;
  RECT r{};
  GetWindowRect(window, &r);
  OffsetRect(&r, -r.left, -r.top);
  const OwnedBrush brush(CreateSolidBrush(kPopupFrameColour));
  FrameRect(dc.Get(), &r, brush.Get());
}

RECT WorkAreaOf(const RECT& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
  RECT area{};
  // Falls back to the primary monitor's work area when monitor information cannot be had.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

}  // namespace

bool RegisterPopupClass() {
  // Built once per process on the first call; a failed registration is kept and not retried.
  static const bool registered = [] {
    WNDCLASSEXW dialog{};
    dialog.cbSize = sizeof dialog;
    // The system dialog class is the model: its procedure, extra bytes and cursor.
    if (!GetClassInfoExW(nullptr, MAKEINTRESOURCEW(0x8002), &dialog)) return false;
    WNDCLASSEXW popup = dialog;
    popup.cbSize = sizeof popup;
    popup.hInstance = GetModuleHandleW(nullptr);
    popup.lpszClassName = kPopupClassName;
    popup.style = (popup.style & ~CS_GLOBALCLASS) | CS_DROPSHADOW;
    return RegisterClassExW(&popup) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

RECT KeptInsideWorkArea(const RECT& rect) {
  const RECT work = WorkAreaOf(rect);
  RECT kept = rect;
  // Right edge first, then left: with a work area from 0 to 1000, a 1200-wide rect at 100 moves to
  // -200, then to 0, keeping its left edge on the area.
  if (kept.right > work.right) OffsetRect(&kept, work.right - kept.right, 0);
  if (kept.left < work.left) OffsetRect(&kept, work.left - kept.left, 0);
  if (kept.bottom > work.bottom) OffsetRect(&kept, 0, work.bottom - kept.bottom);
  if (kept.top < work.top) OffsetRect(&kept, 0, work.top - kept.top);
  return kept;
}

RECT PopupBeside(const RECT& anchor, SIZE size) {
  const RECT work = WorkAreaOf(anchor);
  RECT placed{anchor.left, anchor.bottom, anchor.left + size.cx, anchor.bottom + size.cy};
  // With a work-area bottom of 760, an anchor from 700 to 720 and a height of 100, the pop-up
  // would end below at 820, so it opens at 600 to 700.
  if (placed.bottom > work.bottom && anchor.top - size.cy >= work.top) {
    placed.top = anchor.top - size.cy;
    placed.bottom = anchor.top;
  }
  return KeptInsideWorkArea(placed);
}

bool HandlePopupFrame(HWND window, UINT message, LPARAM lparam, INT_PTR& result) {
  switch (message) {
    case WM_NCPAINT:
      PaintFrame(window);
      result = TRUE;
      return true;
    case WM_NCACTIVATE:
      // The default would paint the system frame over the painted one.
      PaintFrame(window);
      // A dialog procedure's result goes through DWLP_MSGRESULT; TRUE lets the activation change
      // go ahead.
      SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
      result = TRUE;
      return true;
    case WM_WINDOWPOSCHANGING: {
      auto& pos = *reinterpret_cast<WINDOWPOS*>(lparam);
      // A pure resize is left alone. Only a move is corrected, and false lets default handling
      // continue with the changed WINDOWPOS.
      if (pos.flags & SWP_NOMOVE) return false;
      RECT now{};
      GetWindowRect(window, &now);
      const int width = (pos.flags & SWP_NOSIZE) ? now.right - now.left : pos.cx;
      const int height = (pos.flags & SWP_NOSIZE) ? now.bottom - now.top : pos.cy;
      const RECT kept = KeptInsideWorkArea(RECT{pos.x, pos.y, pos.x + width, pos.y + height});
      pos.x = kept.left;
      pos.y = kept.top;
      return false;
    }
    case WM_SIZE:
      // Square corners: the skin's rounded region would cut the frame.
      result = FALSE;
      return true;
  }
  return false;
}

}  // namespace ygz::ui
