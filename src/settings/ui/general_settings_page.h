#pragma once

#include <functional>
#include <string>

#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"
#include "settings/general_settings.h"

namespace ygz::ui {

// The "常规设置" page of the settings dialog (template 135): font face and
// size of the feed, watched keywords, five colours, the two alert sounds
// and the side of the region list, from row 1 of SystemSet. A child of the
// settings dialog; saves only when asked.
class GeneralSettingsPage final : public DialogBase {
 public:
  explicit GeneralSettingsPage(std::string mainDbPath);
  ~GeneralSettingsPage() override;

  // Opening read the row (a page that did not is never saved).
  bool Loaded() const { return loaded_; }
  // What the controls say now, ready for saving.
  GeneralSettings Values() const;
  // Writes the page to SystemSet; false when it was not loaded or the row
  // did not take it.
  bool Save() const;
  // The same save as work for another thread, with the values of now.
  std::function<bool()> SaveWork() const;
  // The page holds what saving would change.
  bool Changed() const;
  // The colour box took a colour (from the system colour chooser).
  void ChooseColour(int box, COLORREF colour);

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  void FillControls();
  void OnCommand(int id, int code);
  void OnColourBox(int box);
  void DrawColourBox(const DRAWITEMSTRUCT& item);
  std::string* ColourOf(int box);
  const std::string* ColourOf(int box) const;
  void EnableSoundLists();
  bool KeywordShowsHint() const;

  std::string mainDbPath_;
  bool loaded_ = false;
  GeneralSettings values_;
  GeneralSettings loadedValues_;  // as read at opening
  OwnedBrush white_;
};

}  // namespace ygz::ui
