#pragma once

#include <array>
#include <functional>

#include <windows.h>

#include "board/ui/html_list_ctrl.h"
#include "board/ui/html_scroll_list_ctrl.h"
#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// Pixel layout of the main window's skin.
inline constexpr int kTopBand = 118;
inline constexpr int kBottomBand = 25;
inline constexpr int kStripTop = kTopBand;
inline constexpr int kStripHeight = 36;
inline constexpr int kListTop = kStripTop + kStripHeight;
inline constexpr int kMargin = 6;
inline constexpr int kRegionPaneWidth = 148;
inline constexpr int kRegionStrip = 14;
inline constexpr int kCaptionButtonWidth = 30;
inline constexpr int kCaptionButtonHeight = 24;

// Where every child window of the main window goes: the caption's buttons
// and hot zones, the strip under the caption, the region pane and the list
// area. Run at start, on resizing and when the region pane moves.
class BoardLayout {
 public:
  // Lays out the list area (client coordinates) and returns the part left
  // to the feed list.
  using ListAreaHook = std::function<RECT(const RECT& area)>;
  static constexpr int kHotZones = 5;
  using SearchLists = std::array<HTMLScrollListCtrl, 5>;

  BoardLayout(const DialogBase& board, const HTMLListCtrl& feedList, const SearchLists& searchLists)
      : board_(board), feedList_(feedList), searchLists_(searchLists) {}
  BoardLayout(const BoardLayout&) = delete;
  BoardLayout& operator=(const BoardLayout&) = delete;

  void SetListAreaHook(ListAreaHook hook) { listArea_ = std::move(hook); }

  void Apply();
  void SizeToWorkArea();
  // The tray's click: the window comes back over the whole work area.
  void ShowOverWorkArea();
  void ToggleRegionPane();
  // 0: left, 1: right. True when it changed (the caller lays out again).
  bool SetRegionPaneSide(int side);
  int RegionPaneSide() const { return regionPaneSide_; }
  bool RegionPaneShown() const { return regionPaneShown_; }

  const std::array<RECT, kHotZones>& HotZones() const { return hotZones_; }
  // The hot zone under a point of the client area, or -1.
  int ZoneAt(POINT at) const;
  // WM_NCHITTEST: the top band drags the window, except on its hot zones.
  LRESULT HitTest(POINT screen) const;
  // Where a message button rests (0 or 1); it shakes around that point.
  POINT MessagesHome(int button) const { return messagesHome_.at(static_cast<std::size_t>(button)); }

 private:
  void LayoutCaption(int width);
  void LayoutStrip(int width);
  void LayoutListArea(int width, int height);

  const DialogBase& board_;
  const HTMLListCtrl& feedList_;
  const SearchLists& searchLists_;
  ListAreaHook listArea_;
  std::array<RECT, kHotZones> hotZones_{};
  std::array<POINT, 2> messagesHome_{};
  int regionPaneSide_ = 1;
  bool regionPaneShown_ = true;
};

}  // namespace ygz::ui
