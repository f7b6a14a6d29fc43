#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "board/row_markup.h"
#include "board/scroll_list_model.h"
#include "board/ui/html_list_common.h"

namespace ygz::ui {

// A search result list: rows as in HTMLListCtrl, newer results added above
// the first row and older ones below the last, each keeping the index it got
// (999999 downwards at the top, 1000000 upwards at the bottom); the scroll
// bar scrolls pixels. Scrolling to the end sets EndReached(), which the
// search side reads and clears to ask for older results. Notifications as in
// HTMLListCtrl, with the row's index as item.
class HTMLScrollListCtrl final : public HtmlListWindow {
 public:
  HTMLScrollListCtrl();

  // Search lists: WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, id 124.
  bool Create(HWND parent, const RECT& rect, DWORD style, int id);

  void SetStyle(int bits) { painter_.style = bits; }
  // Rows keep their heights; the owner empties and refills after a change.
  void SetFont(int pointSize, const std::string& face);
  void SetBkColor(COLORREF colour);

  int InsertItem(const std::string& text, int image1, int image2, int image3, int image4, int type = 1,
                 int height = 0, bool atTop = false);
  // Marked rows (type 1, measured, with their item data) as InsertItem
  // would add them one after the other, with the scroll bar set once and
  // the list invalidated, not painted: a search poll paints once.
  void InsertItems(const std::vector<MarkedRow>& rows, bool atTop);
  void SetItemData(int index, std::int32_t data) { model_.SetItemData(index, data); }
  std::int32_t GetItemData(int index) const { return model_.GetItemData(index); }
  int GetSelected() const { return model_.Selection(); }
  int GetItemCount() const { return model_.Count(); }
  const ScrollListModel& Model() const { return model_; }
  void DeleteAll();
  // Marks the first row (in display order) of that listing as dealt; shown
  // at the next paint.
  void MarkDealt(std::int32_t id) { model_.MarkDealt(id); }
  // The main window's WM_USER+11 handling: range 0 ... total height, page 15,
  // then redraw.
  void UpdateScrollRange();
  // After a search poll's newer rows: one wheel step up, as the mouse wheel
  // would, but left to the next paint instead of painted at once.
  void Nudge();

  // Set when the view reached the end; the search thread reads and clears it.
  std::atomic<bool>& EndReached() { return model_.endReached; }

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint();
  void SyncScrollBar(bool redraw = true);
  // The scroll bar holds the position; the model follows it.
  void PullPosition();
  void OnLButtonDown(int y);
  void OnKey(WPARAM key);
  void OnVScroll(WPARAM wparam);

  ScrollListModel model_;
};

}  // namespace ygz::ui
