/*
 * Draws weather pictures with GDI onto a bitmap compatible with the screen. SkyOf groups the
 * numeric type into seven sky kinds, and DrawWeatherIcon paints sun, cloud, rain, snow or fog
 * shapes whose sizes and positions are integer fractions of the side s, so small sizes round
 * shapes down. Each drawing helper selects its own pen and brush and restores them when it
 * returns.
 */
#include "board/ui/weather_icon.h"

namespace ygz::ui {

namespace {

enum class Sky { Sunny, PartlyCloudy, Overcast, Rain, Storm, Snow, Fog };

// The types group as the service numbers them: 0 sunny, 1 cloudy,
// 2 overcast, 3 to 12 showers and rain (4 with thunder), 13 to 17 snow,
// 18 and above fog, dust and haze.
Sky SkyOf(int type) {
  // Order matters: type 4 is tested before the 3 to 12 range would take it as plain rain. Negative
  // types fall through to fog.
  if (type == 0) return Sky::Sunny;
  if (type == 1) return Sky::PartlyCloudy;
  if (type == 2) return Sky::Overcast;
  if (type == 4) return Sky::Storm;
  if (type >= 3 && type <= 12) return Sky::Rain;
  if (type >= 13 && type <= 17) return Sky::Snow;
  return Sky::Fog;
}

// The pen has the fill colour, so the outline does not show as a separate edge.
void FillEllipse(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
  const OwnedBrush brush(CreateSolidBrush(colour));
  const OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
  const ScopedSelect useBrush(dc, brush.Get());
  const ScopedSelect usePen(dc, pen.Get());
  ::Ellipse(dc, left, top, right, bottom);
}

void Line(HDC dc, COLORREF colour, int width, int x0, int y0, int x1, int y1) {
  const OwnedPen pen(CreatePen(PS_SOLID, width, colour));
  const ScopedSelect usePen(dc, pen.Get());
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Four one-pixel rays run from d to e away from the centre; for s 32 and r 8, d is 11 and e is 14.
void Sun(HDC dc, int s, int cx, int cy, int r) {
  const COLORREF ray = RGB(255, 170, 0);
  const int d = r + s / 10;
  const int e = r + s / 5;
  Line(dc, ray, 1, cx - e, cy, cx - d, cy);
  Line(dc, ray, 1, cx + d, cy, cx + e, cy);
  Line(dc, ray, 1, cx, cy - e, cx, cy - d);
  Line(dc, ray, 1, cx, cy + d, cx, cy + e);
  FillEllipse(dc, RGB(255, 196, 0), cx - r, cy - r, cx + r, cy + r);
}

// Three overlapping ellipses whose lower edges all lie at top + s/2; for s 32 and top 1 that is y
// 17.
void Cloud(HDC dc, int s, COLORREF colour, int top) {
  FillEllipse(dc, colour, s / 8, top + s / 6, s / 2 + s / 8, top + s / 2);
  FillEllipse(dc, colour, s / 3, top, s - s / 8, top + s / 2);
  FillEllipse(dc, colour, s / 10, top + s / 4, s - s / 10, top + s / 2);
}

}  // namespace

OwnedBitmap DrawWeatherIcon(int type, int s, COLORREF background) {
  const WindowDc screen(nullptr);
  OwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), s, s));
  const OwnedDc dc(CreateCompatibleDC(screen.Get()));
  // Either failure returns an empty bitmap, which the callers treat as no picture.
  if (!bitmap || !dc) return {};
  {
    const ScopedSelect useBitmap(dc.Get(), bitmap.Get());
    const OwnedBrush fill(CreateSolidBrush(background));
    const RECT all{0, 0, s, s};
    FillRect(dc.Get(), &all, fill.Get());
    const COLORREF light = RGB(200, 208, 218);
    const COLORREF dark = RGB(140, 150, 164);
    const COLORREF water = RGB(40, 120, 230);
    switch (SkyOf(type)) {
      case Sky::Sunny:
        Sun(dc.Get(), s, s / 2, s / 2, s / 4);
        break;
      case Sky::PartlyCloudy:
        Sun(dc.Get(), s, s / 3, s / 3, s / 5);
        Cloud(dc.Get(), s, light, s / 3);
        break;
      case Sky::Overcast:
        Cloud(dc.Get(), s, dark, s / 5);
        break;
      case Sky::Rain:
      case Sky::Storm:
        Cloud(dc.Get(), s, dark, 1);
        for (int i = 1; i <= 3; ++i) {
          const int x = i * s / 4;
          // Three drops at x s/4, s/2 and 3s/4, from 5s/8 down to 7s/8 and leaning s/10 left; for
          // s 32 they run from y 20 to 28, ending 3 pixels left.
          Line(dc.Get(), water, 1 + s / 24, x, s * 5 / 8, x - s / 10, s * 7 / 8);
        }
        if (SkyOf(type) == Sky::Storm) {
          // The storm's single yellow stroke runs from the centre down and to the left.
          Line(dc.Get(), RGB(255, 200, 0), 1 + s / 24, s / 2, s / 2, s * 3 / 8, s * 3 / 4);
        }
        break;
      case Sky::Snow:
        Cloud(dc.Get(), s, light, 1);
        for (int i = 1; i <= 3; ++i) {
          const int x = i * s / 4;
          // Odd-numbered flakes sit s/10 lower, so the three flakes zigzag.
          const int y = s * 3 / 4 + (i % 2) * s / 10;
          FillEllipse(dc.Get(), RGB(120, 170, 230), x - s / 14, y - s / 14, x + s / 14 + 1, y + s / 14 + 1);
        }
        break;
      case Sky::Fog:
        for (int i = 0; i < 4; ++i) {
          // Four bars s/6 apart starting at s/4; odd bars are shortened by s/10 at both ends.
          const int y = s / 4 + i * s / 6;
          Line(dc.Get(), dark, 1 + s / 16, s / 6 + (i % 2) * s / 10, y, s - s / 6 - (i % 2) * s / 10, y);
        }
        break;
    }
  }
  return bitmap;
}

}  // namespace ygz::ui
