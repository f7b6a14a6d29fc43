#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include "board/html_list_model.h"
#include "board/row_markup.h"
#include "board/ui/html_list_common.h"

namespace ygz::ui {

// The live feed list: markup rows between a type icon and two state icons.
// Its scroll bar is a position in the owner's cached listings, not pixels:
// the owner sets the range with kMsgSetFeedRange (WM_USER+1), and every move
// is reported to the main window as kMsgFeedScrolled (WM_USER+2, wParam
// limit, lParam position), which reloads the rows at that position. Mouse and
// keyboard actions reach the parent as WM_NOTIFY with NMHTMLLIST.
class HTMLListCtrl final : public HtmlListWindow {
 public:
  HTMLListCtrl();

  // The feed list: WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |
  // WS_TABSTOP, control id 123.
  bool Create(HWND parent, const RECT& rect, DWORD style, int id);
  // Where scroll reports go; by default the list's top-level window.
  void SetMainWindow(HWND window) { mainWindow_ = window; }

  void SetStyle(int bits);                                // re-measures, redraws
  void SetFont(int pointSize, const std::string& face);  // re-measures, redraws
  void SetBkColor(COLORREF colour);                       // re-measures, redraws

  // A height of 0 measures the row; atTop puts it first.
  int InsertItem(const std::string& text, int image1, int image2, int image3, int image4, int type = 1,
                 int height = 0, bool atTop = false);
  // Marked rows (type 1, measured, with their item data) as InsertItem
  // would add them one after the other, with one layout for all.
  void InsertItems(const std::vector<MarkedRow>& rows, bool atTop);
  void SetItemData(int index, std::int32_t data) { model_.SetItemData(index, data); }
  std::int32_t GetItemData(int index) const { return model_.GetItemData(index); }
  int GetSelected() const { return model_.Selection(); }
  int GetItemCount() const { return model_.Count(); }
  const HtmlListModel& Model() const { return model_; }
  void DeleteAll() { model_.DeleteAll(); }
  void Refresh();  // re-measures rows without a fixed height and redraws
  void MarkDealt(const std::set<std::int32_t>& ids);
  // A poll's scroll range and new listings at once: kMsgSetFeedRange, then
  // kMsgNewListings for each count in turn, with the scroll bar drawn once.
  void ApplyPollScroll(int range, const std::vector<int>& newListings);

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint();
  void RemeasureAll();
  int MeasureRow(const ListRow& row) { return HtmlListWindow::MeasureRow(row, 22); }
  int ScrollLimitNow() const;
  void SetPositionAndReport(int position, bool synchronous);
  void SetFeedRange(int n, BOOL redraw);
  void OnNewListings(int n, BOOL redraw);
  void OnLButtonDown(int x, int y);
  void OnKey(WPARAM key);

  HWND mainWindow_ = nullptr;
  HtmlListModel model_;
};

}  // namespace ygz::ui
