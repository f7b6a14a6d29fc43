#pragma once

#include <functional>
#include <map>
#include <string>

#include <windows.h>
#include <commctrl.h>

#include "base/unique_handle.h"
#include "controls/ui/dialog_base.h"
#include "settings/tool_customisation.h"

namespace ygz::ui {

namespace detail {
inline void DestroyImageList(HIMAGELIST list) { ImageList_Destroy(list); }
}  // namespace detail
using OwnedImageList = UniqueHandle<HIMAGELIST, &detail::DestroyImageList>;

// The tool-bar customisation (template 137): the tools on the main window's
// tool bar in their order above, every tool below. Tools move left and
// right, come onto the bar by double-click, Enter or dragging from below,
// and leave it by the remove button, Delete or the context menu. Every
// change goes to ToolsSet at once; however the dialog closes, onClosed runs
// so that the tool bar is rebuilt from the table.
class ToolBarCustomizeDialog final : public DialogBase {
 public:
  ToolBarCustomizeDialog(std::string mainDbPath, std::function<void()> onClosed);
  ~ToolBarCustomizeDialog() override;

  const ToolLists& Lists() const { return lists_; }
  // The actions of the buttons, menu and lists, for the keyboard and tests.
  void MoveSelected(int direction);
  void RemoveSelected();
  void AddAvailable(int index);
  void SelectShown(int index);
  void Close();

  bool PreTranslateMessage(MSG& msg) override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  int ImageFor(const ToolIcon& tool);
  void Reload();
  void Fill(HWND list, const std::vector<ToolIcon>& tools);
  void Arrange(HWND list);
  void Remove(int id, const std::string& name);
  void OnNotify(const NMHDR& header);
  void BeginDrag(int item, POINT screen);
  void DragMove(POINT screen);
  void Drop(POINT screen);
  void EndDrag();
  void ClearDropHighlight();

  std::string mainDbPath_;
  std::function<void()> onClosed_;
  ToolLists lists_;
  OwnedImageList images_;
  std::map<int, int> imageOfTool_;
  int rememberedId_ = 0;
  std::string rememberedName_;
  bool dragging_ = false;
  int dragItem_ = -1;
  HWND dropTarget_ = nullptr;
};

}  // namespace ygz::ui
