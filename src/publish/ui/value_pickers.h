#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "controls/ui/dialog_base.h"
#include "publish/picker_values.h"

namespace ygz::ui {

// The pop-up pickers of the structured publishing window share this: they
// open with their top-left corner at a screen point, hold the mouse capture
// while the pointer is outside, and a click outside ends them with OK and an
// empty result. Esc leaves them without a result.
class ValuePickerBase : public DialogBase {
 public:
  const std::string& Value() const { return result_; }

 protected:
  // anchor: the field on the screen; the picker opens below it with the same
  // left edge, or above it when there is no room below.
  ValuePickerBase(int templateId, std::string mainDbPath, PickerMode mode, RECT anchor);
  ~ValuePickerBase() override;
  // Handles the pop-up part; true when the message was used.
  bool OnPopupMessage(UINT message, LPARAM lparam);
  void PlaceAndCapture();
  // "删除" at the pointer; true when chosen.
  bool AskDelete() const;
  std::string EditText() const;
  void ClearEdit();

  std::string mainDbPath_;
  PickerMode mode_;
  RECT anchor_;
  std::string result_;
};

// The grid of ready-made values (template 144): quantities and counts are
// typed digit by digit from the cells, lengths replace each other, the
// phrase lists take the user's own phrases and lose any phrase on "删除".
class GridPicker final : public ValuePickerBase {
 public:
  GridPicker(std::string mainDbPath, PickerMode mode, RECT anchor);
  bool Selected() const { return selected_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Fill();
  void OnGrid(WORD code);
  void OnButton();
  void Accept();

  bool selected_ = false;
};

// The standard remarks with check boxes (template 142, mode 5): the result
// is every ticked remark followed by one blank.
class ListPicker final : public ValuePickerBase {
 public:
  ListPicker(std::string mainDbPath, RECT anchor);

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Fill();
  INT_PTR OnNotify(const NMHDR& header);
  void Accept();
};

// Runs the mode's picker modally; the result when it ended with OK (empty:
// nothing chosen), nothing when the user left with Esc.
std::optional<std::string> PickValue(HWND owner, const std::string& mainDbPath, PickerMode mode, RECT anchor);

}  // namespace ygz::ui
