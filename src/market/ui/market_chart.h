#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "controls/ui/custom_window.h"
#include "controls/ui/win_handles.h"
#include "market/market_figures.h"

namespace ygz::ui {

// The market's bar chart, drawn by the program: for each destination, a
// cargo bar over a vehicle bar with their numbers, the longest bar the
// full width. Hovering a destination's bars shows its figures; a
// double-click on them calls the activation handler with its index.
class MarketChart final : public CustomWindow {
 public:
  struct Group {
    std::string name;
    MarketCount count;
  };
  using ActivateHandler = std::function<void(int group)>;

  MarketChart() = default;
  ~MarketChart() override;

  bool Create(HWND parent, const RECT& rect, int id);
  void SetGroups(std::vector<Group> groups);
  void OnActivate(ActivateHandler handler) { onActivate_ = std::move(handler); }

  // The groups drawn (those that fit) and the one under the pointer (-1:
  // none) with the figures shown for it.
  int ShownGroups() const { return shown_; }
  int Hovered() const { return hovered_; }
  std::wstring HoverText() const;
  // The bars of a group in client coordinates (cargo, then vehicle).
  RECT CargoBar(int group) const;
  RECT VehicleBar(int group) const;

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Layout();
  int GroupAt(POINT point) const;
  void SetHovered(int group, POINT at);
  void Paint(HDC dc, const RECT& client) const;
  void PaintHover(HDC dc, const RECT& client) const;
  int BarWidth(int value) const;

  std::vector<Group> groups_;
  ActivateHandler onActivate_;
  int shown_ = 0;
  int largest_ = 1;
  int hovered_ = -1;
  POINT hoverAt_{};
  bool tracking_ = false;
  OwnedFont font_;
  OwnedFont smallFont_;
  BackBuffer buffer_;
};

}  // namespace ygz::ui
