#include "app/ui/login_banner.h"

#include <objidl.h>
// objidl.h first: GDI+ needs what WIN32_LEAN_AND_MEAN leaves out.
#include <gdiplus.h>

#include <string>

#include "controls/ui/dialog_skin.h"

namespace ygz::ui {

namespace {

// Draws the downloaded banner picture; false when there is none (or GDI+ is
// not running).
bool DrawBannerFile(HDC dc, const RECT& rect) {
  wchar_t folder[MAX_PATH] = {};
  if (!GetTempPathW(MAX_PATH, folder)) return false;
  const std::wstring path = std::wstring(folder) + L"aygz";
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  Gdiplus::Image image(path.c_str());
  if (image.GetLastStatus() != Gdiplus::Ok || image.GetWidth() == 0) return false;
  Gdiplus::Graphics graphics(dc);
  return graphics.DrawImage(&image, static_cast<INT>(rect.left), static_cast<INT>(rect.top),
                            static_cast<INT>(rect.right - rect.left),
                            static_cast<INT>(rect.bottom - rect.top)) == Gdiplus::Ok;
}

}  // namespace

void DrawLoginBanner(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  if (DrawBannerFile(dc, r)) return;
  FillGradient(dc, r, skin::kBandTop, skin::kBandBottom);
  // A light road across the band, and the program's name on it.
  HPEN road = CreatePen(PS_SOLID, 1, RGB(0x64, 0xB5, 0xF6));
  HGDIOBJ old = SelectObject(dc, road);
  for (int i = 0; i < 3; ++i) {
    const int y = r.bottom - 14 + i * 4;
    MoveToEx(dc, r.left, y, nullptr);
    LineTo(dc, r.right, y - 18);
  }
  SelectObject(dc, old);
  DeleteObject(road);
  const int height = r.bottom - r.top;
  RECT title{r.left, r.top + height / 8, r.right, r.top + height * 5 / 8};
  DrawCenteredText(dc, title, L"运格栈", height * 3 / 8, FW_BOLD, RGB(0xFF, 0xFF, 0xFF));
  RECT slogan{r.left, r.top + height * 9 / 16, r.right, r.top + height * 7 / 8};
  DrawCenteredText(dc, slogan, L"货运信息 · 实时发布 · 快速成交", height / 6, FW_NORMAL, RGB(0xE3, 0xF2, 0xFD));
}

}  // namespace ygz::ui
