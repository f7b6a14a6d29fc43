#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "board/tool_bar_plan.h"
#include "controls/ui/image_button.h"

namespace ygz::ui {

// The main window's tool bar built from the ToolsSet table: up to toolMax
// image buttons, the rest of the main-menu tools in ToolOverflowMenu behind
// the more-button, and the customise-button.
class ToolBar {
 public:
  ToolBar() = default;
  ~ToolBar();
  ToolBar(const ToolBar&) = delete;
  ToolBar& operator=(const ToolBar&) = delete;

  // RebuildToolBar: destroys every button, empties the menu, reads the rows
  // of the main database and builds and shows the tool bar again. False
  // when ToolsSet could not be read (the bar stays empty but for the
  // customise-button).
  bool Rebuild(HWND parent, const std::string& mainDbPath, int toolMax, const ImageButton::BackgroundPainter& painter);
  // The pictures a rebuild with these rows would show first (each button's
  // own, the more- and customise-buttons'), for decoding them early.
  static std::vector<int> PicturesFor(const std::vector<ToolsSetRow>& rows, int toolMax);
  // Adds one name to the overflow menu unless it is there (the
  // customisation dialog after saving).
  void AddOverflowItem(const std::string& name);
  // The more-button's command: the menu at the cursor.
  void ShowOverflowMenu(HWND owner);

  HMENU OverflowMenu() const { return menu_; }
  std::vector<std::string> OverflowNames() const;
  const std::vector<std::unique_ptr<ImageButton>>& Buttons() const { return buttons_; }
  ImageButton* Find(int command) const;
  ImageButton* More() const { return more_.get(); }
  ImageButton* Customise() const { return customise_.get(); }
  void Destroy();

 private:
  std::vector<std::unique_ptr<ImageButton>> buttons_;
  std::unique_ptr<ImageButton> more_;
  std::unique_ptr<ImageButton> customise_;
  HMENU menu_ = nullptr;
};

}  // namespace ygz::ui
