#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "cities/region_list.h"
#include "cities/ui/hover_delete_list_box.h"
#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"

namespace ygz::ui {

// "自定义地区列表" (template 670): the hot regions (drop cities from the
// tree on them, move or delete rows), the region tree with check boxes
// (unchecked regions are hidden in the main window; drag to reorder
// siblings), and a preview of both. A check click is stored at once; OK
// stores the order and the hot regions together and rebuilds the main
// window's tree and hot list; "X" and Esc leave without storing those.
class RegionListDialog final : public DialogBase {
 public:
  RegionListDialog(std::string mainDbPath, HWND mainTree, HWND mainHotList);
  ~RegionListDialog() override;

  // What the mouse does, for the keyboard-free paths and for tests:
  // a check click on the region of this code; false when it was not stored.
  bool ToggleShown(std::int64_t code);
  // A drop of one tree region onto another; false when refused (not
  // siblings) and nothing changed.
  bool MoveRegion(std::int64_t dragged, std::int64_t target);
  // A drop of a tree region on the hot list after row (-1: at the end);
  // false when refused (a top-level region).
  bool DropOnHotList(std::int64_t code, int row);
  HoverDeleteListBox& HotList() { return hot_; }
  HTREEITEM FindItem(HWND tree, std::int64_t code) const;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void OnCommand(int id);
  INT_PTR OnNotify(const NMHDR& header);
  void OnCheckClick();
  void SyncChecks();
  void RebuildPreviewTree();
  void RebuildPreviewList();
  void MoveHotRow(int to);
  void Accept();
  // Dragging
  void BeginDrag(const NMTREEVIEWW& drag);
  void OnDragMove(POINT client);
  void EndDrag(POINT client);
  bool OverWindow(HWND window, POINT client) const;
  HTREEITEM TreeItemAt(POINT client) const;
  std::int64_t ItemCode(HWND tree, HTREEITEM item) const;
  bool IsTopLevel(std::int64_t code) const;

  std::string mainDbPath_;
  HWND mainTree_;
  HWND mainHotList_;
  HoverDeleteListBox hot_;
  OwnedFont boldFont_;
  std::map<std::int64_t, RegionRow> regions_;  // by code: parent and shown
  RegionOrder order_;
  RegionOrder changed_;  // sort keys changed by dragging, stored at OK
  std::int64_t lastTouched_ = 0;
  HTREEITEM dragged_ = nullptr;
  HIMAGELIST dragImage_ = nullptr;  // destroyed with ImageList_Destroy
};

}  // namespace ygz::ui
