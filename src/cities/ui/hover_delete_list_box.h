#pragma once

#include <functional>

#include <windows.h>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

// A list box whose row under the pointer shows a small "x" button at its
// right edge; the button deletes that row. The button hides two seconds
// after the pointer stopped over a row and when the selection changes.
class HoverDeleteListBox {
 public:
  using RowDeleted = std::function<void(int row)>;
  HoverDeleteListBox() = default;
  ~HoverDeleteListBox();
  HoverDeleteListBox(const HoverDeleteListBox&) = delete;
  HoverDeleteListBox& operator=(const HoverDeleteListBox&) = delete;

  // Takes over the list box (a subclass of it until it or this goes).
  void Attach(HWND list, RowDeleted deleted);
  HWND Button() const { return button_; }
  // The row under a point of the list's client area: shows the button there
  // (what a mouse movement does).
  void HoverAt(POINT client);
  // The button's click.
  void DeleteHoverRow();
  void HideButton();

 private:
  static LRESULT CALLBACK Proc(HWND list, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR self);
  void Detach();

  HWND list_ = nullptr;
  HWND button_ = nullptr;
  RowDeleted deleted_;
  int hoverRow_ = -1;
  DWORD placedAt_ = 0;
};

}  // namespace ygz::ui
