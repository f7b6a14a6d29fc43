/*
 * Edits the custom region list. It has a check-box tree of regions and their cities, a preview
 * tree that copies only the shown rows, and a hot list of cities. Each mark click stores the
 * region's shown flag in the database at once. The hot list is loaded from the database, extended
 * by dragging cities onto it, reordered with buttons and pruned with a hover delete button. OnInit
 * loads regions_ and order_ once. Dragging inside the tree changes order_ and copies the affected
 * sibling orders into changed_, which Accept saves with the hot list before reloading the main
 * window's tree and hot list. A drag runs on mouse capture from BeginDrag through OnDragMove to
 * EndDrag.
 */
#include "cities/ui/region_list_dialog.h"

#include <windowsx.h>

#include "cities.h"
#include "cities/ui/city_list_box.h"
#include "cities/ui/region_pane.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

namespace {

// Posted after a mark toggle so the marks are set again once the tree has finished flipping the
// clicked one.
constexpr UINT kSyncChecks = WM_APP + 70;
constexpr COLORREF kBand = RGB(0, 101, 186);

// This is the TreeView_SortChildrenCB comparator; both item params are region codes. A code
// missing from order sorts as 0. Example: with order {11: 2, 12: 1}, 12 comes before 11.
int CALLBACK CompareByOrder(LPARAM a, LPARAM b, LPARAM orderMap) {
  const auto& order = *reinterpret_cast<const RegionOrder*>(orderMap);
  const auto find = [&](LPARAM code) {
    const auto it = order.find(static_cast<std::int64_t>(code));
    return it == order.end() ? std::int64_t{0} : it->second;
  };
  const std::int64_t x = find(a);
  const std::int64_t y = find(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::wstring ItemText(HWND tree, HTREEITEM item) {
  // Longer names are cut at 127 characters. If the read fails, the empty buffer is returned.
  wchar_t text[128] = L"";
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = 128;
  TreeView_GetItem(tree, &data);
  return text;
}

}  // namespace

RegionListDialog::RegionListDialog(std::string mainDbPath, HWND mainTree, HWND mainHotList)
    : DialogBase(IDD_REGION_LIST), mainDbPath_(std::move(mainDbPath)), mainTree_(mainTree), mainHotList_(mainHotList) {}

RegionListDialog::~RegionListDialog() {
  // A drag image can still exist if the dialog goes while a drag is under way.
  if (dragImage_) ImageList_Destroy(dragImage_);
  DestroyWindowNow();
}

INT_PTR RegionListDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam));
      return TRUE;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
    case kSyncChecks:
      SyncChecks();
      RebuildPreviewTree();
      return TRUE;
    case WM_MOUSEMOVE:
      // Mouse messages matter only during a drag. The capture from BeginDrag brings them here even
      // over other controls.
      if (!dragged_) return FALSE;
      OnDragMove(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return TRUE;
    case WM_LBUTTONUP:
      if (!dragged_) return FALSE;
      EndDrag(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return TRUE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.CtlID == IDC_RL_TITLE) {
        FillGradient(item.hDC, item.rcItem, kBand, kBand);
        DrawCenteredText(item.hDC, item.rcItem, L"自定义地区列表", 17, FW_BOLD, RGB(0xFF, 0xFF, 0xFF));
      } else if (item.CtlID == IDC_RL_CLOSE) {
        DrawCloseButton(item, kBand);
      } else {
        return FALSE;
      }
      return TRUE;
    }
  }
  return FALSE;
}

void RegionListDialog::OnInit() {
  SetWindowTextW(Handle(), L"自定义地区列表");
  // Deleting a hot row rebuilds the preview list; the deleted index is not needed.
  hot_.Attach(Item(IDC_RL_HOT), [this](int) { RebuildPreviewList(); });
  // Bold labels.
  LOGFONTW font{};
  // The bold font is a copy of the dialog font with FW_BOLD. boldFont_ owns it, and it must live
  // as long as the labels use it.
  if (GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)), sizeof(font), &font)) {
    font.lfWeight = FW_BOLD;
    boldFont_.Reset(CreateFontIndirectW(&font));
    for (int id : {IDC_RL_CUSTOM_LABEL, IDC_RL_PREVIEW_LABEL, IDC_RL_HELP_LABEL}) {
      SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.Get()), FALSE);
    }
  }
  // Check boxes work only on a tree that got the style after it was made.
  HWND tree = Item(IDC_RL_TREE);
  const LONG_PTR style = GetWindowLongPtrW(tree, GWL_STYLE);
  // Clearing the style and then setting it again forces the change, even when the template already
  // had the style.
  SetWindowLongPtrW(tree, GWL_STYLE, style & ~static_cast<LONG_PTR>(TVS_CHECKBOXES));
  SetWindowLongPtrW(tree, GWL_STYLE, style | TVS_CHECKBOXES);

  const auto rows = LoadRegions(mainDbPath_);
  if (rows) {
    for (const auto& row : *rows) {
      // emplace keeps the first row for a repeated code, while order_ takes the last index.
      regions_.emplace(row.code, row);
      order_[row.code] = row.index;
    }
  }
  // If LoadRegions fails, the tree is empty and regions_ stays empty, so ToggleShown finds nothing
  // to change.
  FillRegionTree(tree, rows ? BuildRegionModel(*rows, true) : std::vector<RegionNode>{}, true);
  RebuildPreviewTree();
  LoadHotList(Item(IDC_RL_HOT), mainDbPath_);
  RebuildPreviewList();
}

void RegionListDialog::OnCommand(int id) {
  switch (id) {
    case IDOK:
      Accept();
      break;
    case IDCANCEL:
    case IDC_RL_CLOSE:
      End(IDCANCEL);
      break;
    case IDC_RL_TOP:
      MoveHotRow(0);
      break;
    case IDC_RL_UP:
      // MoveHotRow rejects targets outside 0..count-1. Up on the first row, Down on the last row,
      // or any move with no selection does nothing.
      MoveHotRow(ListSelection(Item(IDC_RL_HOT)) - 1);
      break;
    case IDC_RL_DOWN:
      MoveHotRow(ListSelection(Item(IDC_RL_HOT)) + 1);
      break;
    case IDC_RL_BOTTOM:
      MoveHotRow(ListCount(Item(IDC_RL_HOT)) - 1);
      break;
    // Any notification from the hot list itself refreshes the preview list, keeping its rows and
    // selection in step.
    case IDC_RL_HOT:
      RebuildPreviewList();
      break;
  }
}

INT_PTR RegionListDialog::OnNotify(const NMHDR& header) {
  // Only notifications from the region tree are handled here.
  if (header.idFrom != IDC_RL_TREE) return FALSE;
  switch (header.code) {
    case NM_CLICK:
      OnCheckClick();
      // FALSE lets the tree flip its own mark; ToggleShown then sets every mark from the stored
      // state.
      return FALSE;
    case TVN_KEYDOWN:
      if (reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_SPACE) {
        // Space on the selected item takes the same path as a click on its mark.
        if (HTREEITEM item = TreeView_GetSelection(header.hwndFrom)) ToggleShown(ItemCode(header.hwndFrom, item));
      }
      return FALSE;
    case TVN_BEGINDRAGW:
      BeginDrag(reinterpret_cast<const NMTREEVIEWW&>(header));
      return TRUE;
  }
  return FALSE;
}

void RegionListDialog::OnCheckClick() {
  HWND tree = Item(IDC_RL_TREE);
  TVHITTESTINFO hit{};
  // GetMessagePos gives the screen position of the message behind this notification, which is
  // turned into tree client coordinates.
  const DWORD at = GetMessagePos();
  hit.pt = POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  ScreenToClient(tree, &hit.pt);
  // Only a click on the state icon, the check box, toggles; a click on the text only selects.
  if (!TreeView_HitTest(tree, &hit) || !(hit.flags & TVHT_ONITEMSTATEICON)) return;
  ToggleShown(ItemCode(tree, hit.hItem));
}

bool RegionListDialog::ToggleShown(std::int64_t code) {
  const auto region = regions_.find(code);
  if (region == regions_.end()) return false;
  const bool shown = !region->second.shown;
  std::vector<std::int64_t> codes{code};
  // A parent code of 0 marks a top-level region.
  if (region->second.parent == 0) {
    // A region goes and comes with all its cities.
    for (const auto& [child, row] : regions_) {
      // Example: hiding region 41 also hides every row whose parent is 41. Showing city 4101 while
      // 41 is hidden shows 41 as well. Hiding a city leaves its region shown.
      if (row.parent == code) codes.push_back(child);
    }
  } else if (shown) {
    // Showing a city shows its region too.
    const auto parent = regions_.find(region->second.parent);
    if (parent != regions_.end() && !parent->second.shown) codes.push_back(parent->first);
  }
  // regions_ changes only after the database stored the change, so it never shows a state that
  // failed to save.
  const bool stored = SetRegionsShown(mainDbPath_, codes, shown);
  if (stored) {
    for (std::int64_t changed : codes) regions_[changed].shown = shown;
  } else {
    BoardMessageBox(Handle(), L"地区显示设置未能保存，请重试。", L"提示", MB_OK, MB_ICONWARNING);
  }
  // lastTouched_ picks the row that RebuildPreviewTree selects in the preview.
  lastTouched_ = code;
  // The tree flips the clicked mark itself after the click: set every mark
  // from the stored state once it has.
  SyncChecks();
  PostMessageW(Handle(), kSyncChecks, 0, 0);
  RebuildPreviewTree();
  return stored;
}

void RegionListDialog::SyncChecks() {
  HWND tree = Item(IDC_RL_TREE);
  for (HTREEITEM top = TreeView_GetRoot(tree); top; top = TreeView_GetNextSibling(tree, top)) {
    // Visits each top item, then its first child and that child's siblings, so only two levels are
    // walked.
    for (HTREEITEM item = top; item; item = item == top ? TreeView_GetChild(tree, top) : TreeView_GetNextSibling(tree, item)) {
      const auto region = regions_.find(ItemCode(tree, item));
      const BOOL shown = region != regions_.end() && region->second.shown;
      // Only marks that differ from regions_ are set.
      if (TreeView_GetCheckState(tree, item) != static_cast<UINT>(shown)) TreeView_SetCheckState(tree, item, shown);
    }
  }
}

void RegionListDialog::RebuildPreviewTree() {
  HWND tree = Item(IDC_RL_TREE);
  HWND preview = Item(IDC_RL_PREVIEW_TREE);
  SendMessageW(preview, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(preview);
  HTREEITEM touched = nullptr;
  // Returns null for an unknown or hidden region, which leaves that row out of the preview.
  const auto copy = [&](HTREEITEM item, HTREEITEM parent) -> HTREEITEM {
    const std::int64_t code = ItemCode(tree, item);
    const auto region = regions_.find(code);
    if (region == regions_.end() || !region->second.shown) return nullptr;
    const std::wstring text = ItemText(tree, item);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = static_cast<LPARAM>(code);
    HTREEITEM made = TreeView_InsertItem(preview, &insert);
    if (code == lastTouched_) touched = made;
    return made;
  };
  for (HTREEITEM top = TreeView_GetRoot(tree); top; top = TreeView_GetNextSibling(tree, top)) {
    HTREEITEM copied = copy(top, TVI_ROOT);
    // A hidden region drops its whole branch, including any city of it that is marked shown.
    if (!copied) continue;
    for (HTREEITEM city = TreeView_GetChild(tree, top); city; city = TreeView_GetNextSibling(tree, city)) copy(city, copied);
  }
  if (touched) TreeView_SelectItem(preview, touched);
  SendMessageW(preview, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(preview, nullptr, TRUE);
}

void RegionListDialog::RebuildPreviewList() {
  HWND hot = Item(IDC_RL_HOT);
  HWND preview = Item(IDC_RL_PREVIEW_HOT);
  FillHotList(preview, HotListRows(hot));
  // Copies the hot list's selection. With none, the -1 from ListSelection clears the preview's
  // selection.
  SendMessageW(preview, LB_SETCURSEL, static_cast<WPARAM>(ListSelection(hot)), 0);
}

void RegionListDialog::MoveHotRow(int to) {
  HWND hot = Item(IDC_RL_HOT);
  const int from = ListSelection(hot);
  const int count = ListCount(hot);
  // Example: with 5 rows and row 4 selected, Down asks for row 5 and is rejected.
  if (from < 0 || to < 0 || to >= count || to == from) return;
  const std::string text = ListRowText(hot, from);
  const std::int64_t code = ListRowData(hot, from);
  // The row is deleted before it is inserted at to, so to counts rows without it, and Bottom's
  // count-1 puts it last.
  SendMessageW(hot, LB_DELETESTRING, static_cast<WPARAM>(from), 0);
  const LRESULT row = SendMessageW(hot, LB_INSERTSTRING, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(Widen(text).c_str()));
  // The item data and the selection use the index that LB_INSERTSTRING returned.
  SendMessageW(hot, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(code));
  SendMessageW(hot, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  RebuildPreviewList();
}

bool RegionListDialog::MoveRegion(std::int64_t dragged, std::int64_t target) {
  HWND tree = Item(IDC_RL_TREE);
  HTREEITEM g = FindItem(tree, dragged);
  HTREEITEM t = FindItem(tree, target);
  // Only siblings can be reordered: two regions, or two cities of one region. A drop on itself or
  // across parents does nothing.
  if (!g || !t || g == t || TreeView_GetParent(tree, g) != TreeView_GetParent(tree, t)) return false;
  HTREEITEM parent = TreeView_GetParent(tree, g);
  std::vector<std::int64_t> siblings;
  for (HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); item;
       item = TreeView_GetNextSibling(tree, item)) {
    siblings.push_back(ItemCode(tree, item));
  }
  if (!MoveAmongSiblings(order_, siblings, dragged, target)) return false;
  // The order of every sibling, not only the dragged one, is copied into changed_, so Accept saves
  // the whole group.
  for (std::int64_t code : siblings) changed_[code] = order_[code];
  TVSORTCB sort{parent ? parent : TVI_ROOT, &CompareByOrder, reinterpret_cast<LPARAM>(&order_)};
  // Re-sorts only this parent's children by order_; FALSE means the sort does not recurse.
  TreeView_SortChildrenCB(tree, &sort, FALSE);
  lastTouched_ = dragged;
  RebuildPreviewTree();
  return true;
}

bool RegionListDialog::DropOnHotList(std::int64_t code, int row) {
  const auto region = regions_.find(code);
  // Only cities can join the hot list. Top-level regions and unknown codes are refused, matching
  // the no-entry cursor in OnDragMove.
  if (region == regions_.end() || IsTopLevel(code)) return false;
  HWND hot = Item(IDC_RL_HOT);
  for (int existing = 0; existing < ListCount(hot); ++existing) {
    // A city already on the list is selected rather than added a second time.
    if (ListRowData(hot, existing) == code) {
      SendMessageW(hot, LB_SETCURSEL, static_cast<WPARAM>(existing), 0);
      RebuildPreviewList();
      return true;
    }
  }
  // A drop on row r inserts at r+1, so dropping on row 2 of 5 makes the new row 3. A drop outside
  // the rows passes -1, which appends.
  const WPARAM at = row >= 0 && row < ListCount(hot) ? static_cast<WPARAM>(row + 1) : static_cast<WPARAM>(-1);
  const LRESULT made = SendMessageW(hot, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(Widen(region->second.name).c_str()));
  // A negative result means the insert failed, and nothing else changes.
  if (made < 0) return false;
  SendMessageW(hot, LB_SETITEMDATA, static_cast<WPARAM>(made), static_cast<LPARAM>(code));
  SendMessageW(hot, LB_SETCURSEL, static_cast<WPARAM>(made), 0);
  RebuildPreviewList();
  return true;
}

void RegionListDialog::Accept() {
  // The changed order and the hot list are saved only on OK; shown flags were already stored by
  // ToggleShown. If the save fails, the dialog stays open.
  if (!SaveRegionList(mainDbPath_, changed_, HotListRows(Item(IDC_RL_HOT)))) {
    BoardMessageBox(Handle(), L"地区列表未能保存，请重试。", L"提示", MB_OK, MB_ICONWARNING);
    return;
  }
  // After a successful save, the main window's tree and hot list are reloaded from the database.
  if (mainTree_) BuildRegionTree(mainTree_, mainDbPath_, false);
  if (mainHotList_) LoadHotList(mainHotList_, mainDbPath_);
  End(IDOK);
}

void RegionListDialog::BeginDrag(const NMTREEVIEWW& drag) {
  HWND tree = Item(IDC_RL_TREE);
  dragged_ = drag.itemNew.hItem;
  // An image left from an unfinished drag is released before a new one is made.
  if (dragImage_) ImageList_Destroy(dragImage_);
  dragImage_ = TreeView_CreateDragImage(tree, dragged_);
  if (dragImage_) {
    ImageList_BeginDrag(dragImage_, 0, 0, 0);
    POINT at = drag.ptDrag;
    ClientToScreen(tree, &at);
    ImageList_DragEnter(nullptr, at.x, at.y);
  }
  if (!TreeView_GetParent(tree, dragged_)) TreeView_Expand(tree, dragged_, TVE_COLLAPSE);
  // Capture sends WM_MOUSEMOVE and WM_LBUTTONUP to the dialog until EndDrag releases it.
  SetCapture(Handle());
}

bool RegionListDialog::OverWindow(HWND window, POINT client) const {
  POINT screen = client;
  // The dialog-client point is turned into screen coordinates and tested against the whole window
  // rect, borders included.
  ClientToScreen(Handle(), &screen);
  RECT rect{};
  GetWindowRect(window, &rect);
  return PtInRect(&rect, screen) != FALSE;
}

HTREEITEM RegionListDialog::TreeItemAt(POINT client) const {
  HWND tree = Item(IDC_RL_TREE);
  TVHITTESTINFO hit{};
  hit.pt = client;
  MapWindowPoints(Handle(), tree, &hit.pt, 1);
  return TreeView_HitTest(tree, &hit);
}

void RegionListDialog::OnDragMove(POINT client) {
  POINT screen = client;
  ClientToScreen(Handle(), &screen);
  if (dragImage_) ImageList_DragMove(screen.x, screen.y);
  HWND tree = Item(IDC_RL_TREE);
  bool allowed = false;
  if (OverWindow(tree, client)) {
    HTREEITEM over = TreeItemAt(client);
    // A drop target is highlighted only on items with the same parent as the dragged item. The
    // drag image is hidden while the tree repaints.
    if (over && TreeView_GetParent(tree, over) == TreeView_GetParent(tree, dragged_)) {
      if (dragImage_) ImageList_DragShowNolock(FALSE);
      TreeView_SelectDropTarget(tree, over);
      TreeView_EnsureVisible(tree, over);
      if (dragImage_) ImageList_DragShowNolock(TRUE);
      allowed = true;
    }
  } else if (OverWindow(Item(IDC_RL_HOT), client)) {
    // Over the hot list, only a city is allowed.
    allowed = !IsTopLevel(ItemCode(tree, dragged_));
  }
  SetCursor(LoadCursorW(nullptr, allowed ? IDC_ARROW : IDC_NO));
}

void RegionListDialog::EndDrag(POINT client) {
  HWND tree = Item(IDC_RL_TREE);
  // The code is read before dragged_ is cleared, since the handle is not used after that.
  const std::int64_t dragged = ItemCode(tree, dragged_);
  dragged_ = nullptr;
  if (dragImage_) {
    ImageList_DragLeave(nullptr);
    ImageList_EndDrag();
    ImageList_Destroy(dragImage_);
    dragImage_ = nullptr;
  }
  ReleaseCapture();
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  if (OverWindow(tree, client)) {
    // MoveRegion makes its own sibling checks; a drop on a non-sibling changes nothing.
    if (HTREEITEM over = TreeItemAt(client)) MoveRegion(dragged, ItemCode(tree, over));
    return;
  }
  TreeView_SelectDropTarget(tree, nullptr);
  if (OverWindow(Item(IDC_RL_HOT), client)) {
    POINT at = client;
    MapWindowPoints(Handle(), Item(IDC_RL_HOT), &at, 1);
    const LRESULT hit = SendMessageW(Item(IDC_RL_HOT), LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    // A nonzero high word means the drop was below the last row, and -1 makes DropOnHotList
    // append.
    DropOnHotList(dragged, HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit)));
  }
}

// Looks only at top items and their direct children, the two levels the tree holds.
HTREEITEM RegionListDialog::FindItem(HWND tree, std::int64_t code) const {
  for (HTREEITEM top = TreeView_GetRoot(tree); top; top = TreeView_GetNextSibling(tree, top)) {
    if (ItemCode(tree, top) == code) return top;
    for (HTREEITEM city = TreeView_GetChild(tree, top); city; city = TreeView_GetNextSibling(tree, city)) {
      if (ItemCode(tree, city) == code) return city;
    }
  }
  return nullptr;
}

std::int64_t RegionListDialog::ItemCode(HWND tree, HTREEITEM item) const {
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  // Returns 0 when the item is null or cannot be read.
  if (!item || !TreeView_GetItem(tree, &data)) return 0;
  return static_cast<std::int64_t>(data.lParam);
}

bool RegionListDialog::IsTopLevel(std::int64_t code) const {
  const auto region = regions_.find(code);
  // An unknown code counts as not top-level.
  return region != regions_.end() && region->second.parent == 0;
}

}  // namespace ygz::ui
