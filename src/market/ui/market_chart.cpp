/*
 * Draws a bar chart of named groups in a child window, each row holding a cargo bar above a
 * vehicle bar with their counts. SetGroups stores the groups and runs Layout, which caches how
 * many rows fit (shown_) and the largest count among them (largest_). BarWidth, GroupAt and
 * painting all read those cached values, so Layout must run again whenever the groups or the size
 * change, as SetGroups and WM_SIZE do. Mouse moves update the hovered row and repaint.
 */
#include "market/ui/market_chart.h"

#include <algorithm>

#include "controls/ui/dialog_skin.h"
#include "platform/wide_text.h"

namespace ygz::ui {

namespace {

constexpr wchar_t kClassName[] = L"YgzMarketChart";
constexpr COLORREF kCargo = RGB(0xF2, 0x99, 0x4A);
constexpr COLORREF kVehicle = RGB(0x2F, 0x80, 0xED);
constexpr COLORREF kGrid = RGB(0xE3, 0xE8, 0xEF);
constexpr COLORREF kHoverBack = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kHoverRow = RGB(0xEA, 0xF2, 0xFD);
// Geometry in pixels: a legend band on top, then one kRowHeight row per group, between a label
// column and a number column.
constexpr int kLegendHeight = 28;
constexpr int kRowHeight = 34;
constexpr int kBarHeight = 12;
constexpr int kLabelWidth = 72;
constexpr int kNumberWidth = 44;
constexpr int kMargin = 8;

void FillBox(HDC dc, const RECT& rect, COLORREF colour) {
  const OwnedBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.Get());
}

void Text(HDC dc, const std::wstring& text, RECT rect, UINT format, COLORREF colour) {
  SetTextColor(dc, colour);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

MarketChart::~MarketChart() { DestroyWindowNow(); }

bool MarketChart::Create(HWND parent, const RECT& rect, int id) {
  font_.Reset(CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                          L"Microsoft YaHei"));
  smallFont_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                               L"Microsoft YaHei"));
  return CreateCustomWindow(WindowClass{kClassName, IDC_HAND, CS_DBLCLKS}, 0, L"行情图", WS_CHILD | WS_VISIBLE, rect,
                            parent, id);
}

void MarketChart::SetGroups(std::vector<Group> groups) {
  groups_ = std::move(groups);
  // An index kept from the old groups could point past the new ones, so hovering starts over.
  hovered_ = -1;
  Layout();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void MarketChart::Layout() {
  RECT client{};
  GetClientRect(Handle(), &client);
  // Rows that fit below the legend and margin, never negative: a client 420 pixels high gives (420
  // - 28 - 8) / 34 = 11 rows.
  const int rows = std::max(0, (static_cast<int>(client.bottom) - kLegendHeight - kMargin) / kRowHeight);
  shown_ = std::min(rows, static_cast<int>(groups_.size()));
  // Starting at 1 keeps BarWidth from dividing by zero when nothing is shown or every shown count
  // is zero; hidden groups do not count, so they cannot shrink the visible bars.
  largest_ = 1;
  for (int i = 0; i < shown_; ++i) {
    const MarketCount& count = groups_[static_cast<std::size_t>(i)].count;
    largest_ = std::max({largest_, count.cargo, count.vehicle});
  }
}

int MarketChart::BarWidth(int value) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int full = std::max(1, static_cast<int>(client.right) - kLabelWidth - kNumberWidth - 2 * kMargin);
  if (value <= 0) return 0;
  // The product is formed in long long to avoid int overflow, and any positive value gets at least
  // 2 pixels: with full 250 and largest_ 500, a value of 3 gives 750 / 500 = 1, raised to 2.
  return std::max(2, static_cast<int>(static_cast<long long>(full) * value / largest_));
}

RECT MarketChart::CargoBar(int group) const {
  // Centres the two bars and their 2-pixel gap in the row: (34 - 24 - 2) / 2 = 4, so row 0's cargo
  // bar spans y 32 to 44. at() throws std::out_of_range for an index outside groups_.
  const int top = kLegendHeight + group * kRowHeight + (kRowHeight - 2 * kBarHeight - 2) / 2;
  const int left = kMargin + kLabelWidth;
  return RECT{left, top, left + BarWidth(groups_.at(static_cast<std::size_t>(group)).count.cargo), top + kBarHeight};
}

RECT MarketChart::VehicleBar(int group) const {
  RECT bar = CargoBar(group);
  bar.top = bar.bottom + 2;
  bar.bottom = bar.top + kBarHeight;
  bar.right = bar.left + BarWidth(groups_.at(static_cast<std::size_t>(group)).count.vehicle);
  return bar;
}

// A group answers over its whole row, so short bars are easy to point at.
int MarketChart::GroupAt(POINT point) const {
  // Points in the legend band, negative y included, or below the last shown row give -1.
  if (point.y < kLegendHeight) return -1;
  const int row = (point.y - kLegendHeight) / kRowHeight;
  return row < shown_ ? row : -1;
}

std::wstring MarketChart::HoverText() const {
  if (hovered_ < 0 || hovered_ >= shown_) return {};
  const Group& group = groups_[static_cast<std::size_t>(hovered_)];
  return Widen(group.name + "  有货求车 " + std::to_string(group.count.cargo) + " · 有车求货 " +
               std::to_string(group.count.vehicle) + " · 货车比 " + CargoPerVehicleText(group.count));
}

void MarketChart::SetHovered(int group, POINT at) {
  // Repaints only when something visible changes: entering or leaving a row always does, and a
  // move within the hovered row does too because the hover box follows the pointer.
  if (group == hovered_ && (group < 0 || (at.x == hoverAt_.x && at.y == hoverAt_.y))) return;
  hovered_ = group;
  hoverAt_ = at;
  InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT MarketChart::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    // Reporting the background as erased avoids a flash before Paint covers the whole client area.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      const PaintDc paint(Handle());
      RECT client{};
      GetClientRect(Handle(), &client);
      if (const MemoryDc* buffer = buffer_.For(paint.Get(), client.right, client.bottom)) {
        Paint(buffer->Dc(), client);
        buffer->CopyAllTo(paint.Get());
      } else {
        Paint(paint.Get(), client);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      // TrackMouseEvent asks for a single WM_MOUSELEAVE, so it is armed again on the first move
      // after each leave, which resets tracking_.
      if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
      }
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      SetHovered(GroupAt(at), at);
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      SetHovered(-1, {});
      return 0;
    case WM_LBUTTONDBLCLK: {
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      const int group = GroupAt(at);
      if (group >= 0 && onActivate_) onActivate_(group);
      return 0;
    }
  }
  return Default(message, wparam, lparam);
}

void MarketChart::Paint(HDC dc, const RECT& client) const {
  FillBox(dc, client, RGB(0xFF, 0xFF, 0xFF));
  SetBkMode(dc, TRANSPARENT);
  const ScopedSelect font(dc, font_.Get());
  // Legend.
  RECT swatch{kMargin + kLabelWidth, 9, kMargin + kLabelWidth + 12, 21};
  FillBox(dc, swatch, kCargo);
  Text(dc, L"有货求车", RECT{swatch.right + 5, 4, swatch.right + 85, 26}, DT_LEFT | DT_VCENTER, skin::kText);
  swatch = RECT{swatch.right + 90, 9, swatch.right + 102, 21};
  FillBox(dc, swatch, kVehicle);
  Text(dc, L"有车求货", RECT{swatch.right + 5, 4, swatch.right + 85, 26}, DT_LEFT | DT_VCENTER, skin::kText);

  for (int i = 0; i < shown_; ++i) {
    const Group& group = groups_[static_cast<std::size_t>(i)];
    const RECT row{0, kLegendHeight + i * kRowHeight, client.right, kLegendHeight + (i + 1) * kRowHeight};
    if (i == hovered_) FillBox(dc, row, kHoverRow);
    FillBox(dc, RECT{kMargin, row.bottom - 1, client.right - kMargin, row.bottom}, kGrid);
    Text(dc, Widen(group.name), RECT{kMargin, row.top, kMargin + kLabelWidth - 8, row.bottom},
         DT_RIGHT | DT_VCENTER | DT_END_ELLIPSIS, skin::kText);
    const ScopedSelect smallText(dc, smallFont_.Get());
    for (const bool cargo : {true, false}) {
      const RECT bar = cargo ? CargoBar(i) : VehicleBar(i);
      FillBox(dc, bar, cargo ? kCargo : kVehicle);
      const int value = cargo ? group.count.cargo : group.count.vehicle;
      Text(dc, std::to_wstring(value), RECT{bar.right + 4, bar.top - 2, bar.right + kNumberWidth, bar.bottom + 2},
           DT_LEFT | DT_VCENTER, skin::kMutedText);
    }
  }
  // Groups that do not fit are counted in a note at the bottom: with 15 groups and 11 shown it
  // reads 另有 4 个省份，见右表.
  if (static_cast<int>(groups_.size()) > shown_) {
    const ScopedSelect smallText(dc, smallFont_.Get());
    const std::wstring more = L"另有 " + std::to_wstring(groups_.size() - static_cast<std::size_t>(shown_)) + L" 个省份，见右表";
    Text(dc, more, RECT{kMargin, client.bottom - 20, client.right - kMargin, client.bottom - 2}, DT_RIGHT | DT_VCENTER,
         skin::kMutedText);
  }
  PaintHover(dc, client);
}

// The hovered group's figures in a box beside the pointer, kept inside.
void MarketChart::PaintHover(HDC dc, const RECT& client) const {
  const std::wstring text = HoverText();
  if (text.empty()) return;
  const ScopedSelect font(dc, smallFont_.Get());
  RECT measure{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  const int width = measure.right + 16;
  const int height = measure.bottom + 10;
  // The box goes 14 pixels right of and 18 below the pointer, moved left to end 2 pixels inside
  // the right edge, flipped above the pointer when it would cross the bottom, then kept 2 pixels
  // from the left and top. Pointer x 300, client 380 wide, box 120 wide: left = min(314, 258) =
  // 258.
  int left = std::min(static_cast<int>(hoverAt_.x) + 14, static_cast<int>(client.right) - width - 2);
  int top = hoverAt_.y + 18;
  if (top + height > client.bottom - 2) top = hoverAt_.y - height - 6;
  left = std::max(2, left);
  top = std::max(2, top);
  const RECT box{left, top, left + width, top + height};
  const OwnedPen pen(CreatePen(PS_SOLID, 1, kVehicle));
  const OwnedBrush brush(CreateSolidBrush(kHoverBack));
  const ScopedSelect usePen(dc, pen.Get());
  const ScopedSelect useBrush(dc, brush.Get());
  RoundRect(dc, box.left, box.top, box.right, box.bottom, 6, 6);
  Text(dc, text, RECT{box.left + 8, box.top, box.right - 4, box.bottom}, DT_LEFT | DT_VCENTER, skin::kText);
}

}  // namespace ygz::ui
