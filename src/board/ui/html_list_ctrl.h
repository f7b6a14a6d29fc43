#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <windows.h>
#include <commctrl.h>

#include "board/html_list_model.h"
#include "board/markup_renderer.h"
#include "board/ui/html_list_common.h"
#include "board/ui/list_row_painter.h"

namespace ygz::ui {

// The live feed list: markup rows between a type icon and two state icons.
// Its scroll bar is a position in the owner's cached listings, not pixels:
// the owner sets the range with kMsgSetFeedRange (WM_USER+1), and every move
// is reported to the main window as kMsgFeedScrolled (WM_USER+2, wParam
// limit, lParam position), which reloads the rows at that position. Mouse and
// keyboard actions reach the parent as WM_NOTIFY with NMHTMLLIST.
class HTMLListCtrl {
 public:
  HTMLListCtrl();
  ~HTMLListCtrl();
  HTMLListCtrl(const HTMLListCtrl&) = delete;
  HTMLListCtrl& operator=(const HTMLListCtrl&) = delete;

  // The feed list: WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |
  // WS_TABSTOP, control id 123.
  bool Create(HWND parent, const RECT& rect, DWORD style, int id);
  HWND Handle() const { return hwnd_; }
  // Where scroll reports go; by default the list's top-level window.
  void SetMainWindow(HWND window) { mainWindow_ = window; }

  void SetImageList(HIMAGELIST images);
  void SetStyle(int bits);                                // re-measures, redraws
  void SetFont(int pointSize, const std::string& face);  // re-measures, redraws
  void SetBkColor(COLORREF colour);                       // re-measures, redraws

  // A height of 0 measures the row; atTop puts it first.
  int InsertItem(const std::string& text, int image1, int image2, int image3, int image4, int type = 1,
                 int height = 0, bool atTop = false);
  void SetItemData(int index, std::int32_t data) { model_.SetItemData(index, data); }
  std::int32_t GetItemData(int index) const { return model_.GetItemData(index); }
  int GetSelected() const { return model_.Selection(); }
  int GetItemCount() const { return model_.Count(); }
  const HtmlListModel& Model() const { return model_; }
  void DeleteAll() { model_.DeleteAll(); }
  void Refresh();  // re-measures rows without a fixed height and redraws
  void MarkDealt(const std::set<std::int32_t>& ids);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void RemeasureAll();
  int MeasureRow(const ListRow& row);
  int ScrollLimitNow() const;
  void SetPositionAndReport(int position, bool synchronous);
  void OnLButtonDown(int x, int y);
  void OnKey(WPARAM key);
  void Redraw() { InvalidateRect(hwnd_, nullptr, FALSE); }

  HWND hwnd_ = nullptr;
  HWND mainWindow_ = nullptr;
  HtmlListModel model_;
  MarkupRenderer renderer_;
  RowPainter painter_;
  HFONT font_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ygz::ui
