#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// Menu commands of the freight-word menus: this base plus the word's number.
inline constexpr int kWordCommandBase = 0x7000;

// Shows the word menu of that menu button under the button; the command of
// the word chosen (kWordCommandBase + its number), or 0.
int TrackWordMenu(HWND owner, HWND button, int menuButton);

// The word keyboard (template 863): a small pop-up of digits and freight
// word menus that types into another window's field, an edit or a combo
// box with an edit, at that field's own insertion point. Each field keeps
// its own: the keyboard follows the caret of every field it has served
// (keys and mouse releases in it) and moves it after each word.
class WordKeyboard : public DialogBase {
 public:
  WordKeyboard();
  ~WordKeyboard() override;

  // Binds the keyboard to target and shows it with its top-left corner at
  // the screen point; made on first use as a modeless window of owner.
  void ShowFor(HWND owner, HWND target, POINT at);
  void Type(std::string_view word);
  void DeleteBack();
  // Bytes of GBK text before the insertion point of that field.
  std::size_t InsertIndex(HWND target) const;
  HWND Target() const { return edit_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCommand(int id);
  void Track(HWND edit);
  void Place(const std::string& text, std::size_t index);
  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                   DWORD_PTR self);

  HWND edit_ = nullptr;
  std::map<HWND, std::size_t> indexes_;  // per field: bytes of GBK text before its insertion point
};

}  // namespace ygz::ui
