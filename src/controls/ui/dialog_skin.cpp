/*
 * Draws and handles the shared dialog skin: rounded window regions, gradient title bands, centred
 * text, the owner-drawn close button, the background brush, and moves that keep a dialog's width
 * and caption on the work area. HandleSkinMessage is the fallback a skinned dialog's procedure
 * uses, and DrawDialogCaption serves its WM_DRAWITEM. GDI objects made for one paint are held by
 * scoped wrappers for the length of the call.
 */
#include "controls/ui/dialog_skin.h"

#include <algorithm>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

void ApplyRoundedRegion(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // Region coordinates start at the window's own 0,0. The +1 covers the last row and column, which
  // CreateRoundRectRgn leaves out, and the corner ellipse is twice the radius.
  HRGN region = CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, skin::kCornerRadius * 2,
                                   skin::kCornerRadius * 2);
  SetWindowRgn(window, region, TRUE);  // the window owns the region from now on
}

void FillGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
  const int height = rect.bottom - rect.top;
  if (height <= 0) return;
  // One brush per row. For example, in a 40-pixel band at y = 20, red is 0x15 + (0x1E - 0x15) * 20
  // / 40 = 0x15 + 4 = 0x19.
  for (int y = 0; y < height; ++y) {
    auto mix = [&](int a, int b) { return a + (b - a) * y / height; };
    const OwnedBrush brush(CreateSolidBrush(RGB(mix(GetRValue(top), GetRValue(bottom)),
                                                mix(GetGValue(top), GetGValue(bottom)),
                                                mix(GetBValue(top), GetBValue(bottom)))));
    RECT line{rect.left, rect.top + y, rect.right, rect.top + y + 1};
    FillRect(dc, &line, brush.Get());
  }
}

void DrawCenteredText(HDC dc, const RECT& rect, const std::wstring& text, int height, int weight, COLORREF colour) {
  // A negative height asks for that character height in pixels rather than the cell height.
  const OwnedFont font(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Microsoft YaHei"));
  const ScopedSelect select(dc, font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT r = rect;
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as it
  // is.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

HBRUSH BackgroundBrush() {
  // Made once on first use and kept until the program ends, so callers must not delete it.
  static const OwnedBrush brush(CreateSolidBrush(skin::kBackground));
  return brush.Get();
}

RECT KeptOnWorkArea(const RECT& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // When the monitor cannot be queried, the rectangle is returned unchanged.
  if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return rect;
  const RECT& work = info.rcWork;
  RECT kept = rect;
  // Right first, then left: a window wider than the area keeps its left part.
  if (kept.right > work.right) OffsetRect(&kept, work.right - kept.right, 0);
  if (kept.left < work.left) OffsetRect(&kept, work.left - kept.left, 0);
  // The caption band stays on the area; the bottom may hang below it.
  if (kept.top > work.bottom - kCaptionKept) OffsetRect(&kept, 0, work.bottom - kCaptionKept - kept.top);
  // The top is checked last, so a window taller than the area still shows its caption.
  if (kept.top < work.top) OffsetRect(&kept, 0, work.top - kept.top);
  return kept;
}

bool HandleSkinMessage(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& result) {
  switch (message) {
    case WM_MOVING: {
      // Dragged by the background: the caption and close button stay reachable.
      auto& rect = *reinterpret_cast<RECT*>(lparam);
      // The drag uses the rectangle changed in place, so the window stops at the kept position.
      rect = KeptOnWorkArea(rect);
      result = TRUE;
      return true;
    }
    case WM_WINDOWPOSCHANGING: {
      // Every other move too (the window manager's, an opening beside an edge).
      auto& pos = *reinterpret_cast<WINDOWPOS*>(lparam);
      // Position changes without a move, minimised windows and the far-off position of a minimised
      // window are left alone; break lets the message go on to default handling.
      if ((pos.flags & SWP_NOMOVE) || IsIconic(dialog) || pos.x <= -32000) break;
      RECT now{};
      GetWindowRect(dialog, &now);
      // When only the position changes, the size comes from the current window rectangle.
      const int width = (pos.flags & SWP_NOSIZE) ? now.right - now.left : pos.cx;
      const int height = (pos.flags & SWP_NOSIZE) ? now.bottom - now.top : pos.cy;
      const RECT kept = KeptOnWorkArea(RECT{pos.x, pos.y, pos.x + width, pos.y + height});
      pos.x = kept.left;
      pos.y = kept.top;
      break;
    }
    case WM_CTLCOLORDLG:
      result = reinterpret_cast<INT_PTR>(BackgroundBrush());
      return true;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, skin::kBackground);
      SetTextColor(dc, skin::kText);
      result = reinterpret_cast<INT_PTR>(BackgroundBrush());
      return true;
    }
    case WM_LBUTTONDOWN:
      // A press on the background moves the window, as on a title bar.
      ReleaseCapture();
      SendMessageW(dialog, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      result = TRUE;
      return true;
    case WM_SIZE:
      // The region depends on the size, so it is rebuilt; break returns false, so WM_SIZE still
      // counts as unhandled.
      ApplyRoundedRegion(dialog);
      break;
  }
  return false;
}

void DrawTitleBand(const DRAWITEMSTRUCT& item, const std::wstring& title, int titleHeight) {
  FillGradient(item.hDC, item.rcItem, skin::kBandTop, skin::kBandBottom);
  DrawCenteredText(item.hDC, item.rcItem, title, titleHeight, FW_BOLD, RGB(0xFF, 0xFF, 0xFF));
}

void DrawCloseButton(const DRAWITEMSTRUCT& item, COLORREF background) {
  HDC dc = item.hDC;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  // When pressed, the button fills with red; otherwise it fills with the given background.
  const OwnedBrush brush(CreateSolidBrush(pressed ? RGB(0xE5, 0x39, 0x35) : background));
  FillRect(dc, &item.rcItem, brush.Get());
  const OwnedPen pen(CreatePen(PS_SOLID, 2, RGB(0xFF, 0xFF, 0xFF)));
  const ScopedSelect select(dc, pen.Get());
  const RECT& r = item.rcItem;
  // Each arm reaches a third of the shorter side from the centre. For example, a 30x24 button
  // gives size 8, so the cross spans 16 pixels each way.
  const int size = std::min(r.right - r.left, r.bottom - r.top) / 3;
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  MoveToEx(dc, cx - size, cy - size, nullptr);
  LineTo(dc, cx + size, cy + size);
  MoveToEx(dc, cx + size, cy - size, nullptr);
  LineTo(dc, cx - size, cy + size);
}

bool DrawDialogCaption(LPARAM drawItem, int bandId, int closeId, const std::wstring& title, int titleHeight) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(drawItem);
  const int id = static_cast<int>(item.CtlID);
  if (id == closeId) {
    // The close button is painted on the band's top colour, so that it blends into the band.
    DrawCloseButton(item, skin::kBandTop);
  } else if (id == bandId) {
    DrawTitleBand(item, title, titleHeight);
  } else {
    return false;
  }
  return true;
}

}  // namespace ygz::ui
