/*
 * Fills the region tree and the hot-region list from the main database or from a given model, and
 * reads the hot list back. Every tree item and list row carries its region code as item data, so
 * other code maps a selection back to a region through that value. ShowHintWhenEmpty subclasses a
 * list box so that, while it has no rows, it paints a grey centred hint instead of a blank box.
 * The heap copy of the hint is the subclass data and lives until the list window is destroyed.
 */
#include "cities/ui/region_pane.h"

#include <commctrl.h>

#include "cities/ui/city_list_box.h"
#include "controls/ui/win_handles.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

namespace {

// Appends the region as the parent's last child. The check state can only be set once the item
// exists, so it is set after the insert, and an item that fails to insert gets no check.
HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const RegionRow& region, bool checks) {
  const std::wstring text = Widen(region.name);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<wchar_t*>(text.c_str());
  insert.item.lParam = static_cast<LPARAM>(region.code);
  HTREEITEM item = TreeView_InsertItem(tree, &insert);
  if (item && checks) TreeView_SetCheckState(tree, item, region.shown ? TRUE : FALSE);
  return item;
}

constexpr UINT_PTR kHintSubclass = 0x1298;

LRESULT CALLBACK HintProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  switch (message) {
    case WM_PAINT: {
      // A list with any row paints itself as usual; only an empty list draws the hint.
      if (ListCount(list) > 0) break;
      PaintDc paint(list);
      RECT client{};
      GetClientRect(list, &client);
      FillRect(paint.Get(), &client, GetSysColorBrush(COLOR_WINDOW));
      const auto* hint = reinterpret_cast<const std::wstring*>(data);
      const ScopedSelect font(paint.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
      SetBkMode(paint.Get(), TRANSPARENT);
      SetTextColor(paint.Get(), RGB(0x99, 0x99, 0x99));
      // Centred both ways in the list, wrapped to its width.
      RECT area = client;
      InflateRect(&area, -4, -4);
      RECT measured = area;
      DrawTextW(paint.Get(), hint->c_str(), -1, &measured, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
      RECT text = area;
      const int height = measured.bottom - measured.top;
      // When the wrapped text is taller than the area, the top stays at the area's edge. For
      // example, an area 100 high with text 40 high starts the text 30 below the area's top.
      if (height < area.bottom - area.top) text.top = area.top + (area.bottom - area.top - height) / 2;
      DrawTextW(paint.Get(), hint->c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
      return 0;
    }
    // Any change to the rows repaints the whole list, so the hint appears when the last row goes
    // and vanishes with the first new one.
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT: {
      const LRESULT result = DefSubclassProc(list, message, wparam, lparam);
      InvalidateRect(list, nullptr, TRUE);
      return result;
    }
    case WM_NCDESTROY:
      // The subclass owns the hint copy, so it is freed here, when the list is destroyed.
      RemoveWindowSubclass(list, &HintProc, kHintSubclass);
      delete reinterpret_cast<std::wstring*>(data);
      break;
  }
  return DefSubclassProc(list, message, wparam, lparam);
}

}  // namespace

void FillRegionTree(HWND tree, const std::vector<RegionNode>& model, bool checks) {
  // Redraw is off while the tree is emptied and refilled, and the whole tree is repainted once
  // afterwards.
  SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree);
  for (const auto& node : model) {
    HTREEITEM top = InsertItem(tree, TVI_ROOT, node.region, checks);
    // A region that failed to insert is skipped together with all its cities.
    if (!top) continue;
    for (const auto& city : node.cities) InsertItem(tree, top, city, checks);
  }
  SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree, nullptr, TRUE);
}

bool BuildRegionTree(HWND tree, const std::string& mainDbPath, bool showAll) {
  const auto rows = LoadRegions(mainDbPath);
  // Check boxes go with showAll, which builds the editing tree. An unreadable directory leaves the
  // tree empty and returns false.
  FillRegionTree(tree, rows ? BuildRegionModel(*rows, showAll) : std::vector<RegionNode>{}, showAll);
  return rows.has_value();
}

void FillHotList(HWND list, const std::vector<HotRegion>& hot) {
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const auto& region : hot) {
    // Index -1 appends, which keeps the hot regions in order. The code is attached only to a row
    // that was actually inserted.
    const LRESULT row = SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(Widen(region.name).c_str()));
    if (row >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(region.code));
  }
}

bool LoadHotList(HWND list, const std::string& mainDbPath) {
  const auto hot = LoadHotRegions(mainDbPath);
  FillHotList(list, hot ? *hot : std::vector<HotRegion>{});
  return hot.has_value();
}

std::vector<HotRegion> HotListRows(HWND list) {
  std::vector<HotRegion> rows;
  for (int row = 0; row < ListCount(list); ++row) rows.push_back({ListRowText(list, row), ListRowData(list, row)});
  return rows;
}

void ShowHintWhenEmpty(HWND list, const std::wstring& hint) {
  auto* text = new std::wstring(hint);
  // If the subclass cannot be installed, nothing owns the copy, so it is freed at once.
  if (!SetWindowSubclass(list, &HintProc, kHintSubclass, reinterpret_cast<DWORD_PTR>(text))) delete text;
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace ygz::ui
