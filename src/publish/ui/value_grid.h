#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "controls/ui/custom_window.h"
#include "controls/ui/win_handles.h"

namespace ygz::ui {

// The grid of the value picker: values in three columns, one cell current.
// The mouse and the arrow keys move the current cell; the parent hears of
// it through WM_COMMAND with the codes below. The wheel scrolls three rows
// per notch, never past the first or last row. Made from a dialog template
// by its class name (kClassName) once Register has run.
class ValueGrid final : public CustomWindow {
 public:
  static constexpr const wchar_t* kClassName = L"YgzValueGrid";
  static constexpr int kColumns = 3;
  // WM_COMMAND notification codes.
  static constexpr WORD kCellClicked = 1;       // click, Space or an arrow key
  static constexpr WORD kCellDoubleClicked = 2; // double-click or Enter
  static constexpr WORD kCellMenu = 3;          // right button released over a cell

  static void Register();
  static ValueGrid* FromHandle(HWND window);

  void SetValues(std::vector<std::string> values);
  const std::vector<std::string>& Values() const { return values_; }
  // The current cell's index (-1: none) and its value.
  int Current() const { return current_; }
  std::string CurrentValue() const;
  void SetCurrent(int index);
  int TopRow() const { return topRow_; }
  int RowCount() const;
  int CellAt(POINT client) const;
  RECT CellRect(int index) const;

 private:
  friend class CustomWindow;  // makes the grid of each window
  ValueGrid();
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint();
  void Notify(WORD code);
  int VisibleRows() const;
  void ScrollTo(int row);
  void UpdateScrollBar();

  std::vector<std::string> values_;
  int current_ = -1;
  int topRow_ = 0;
  OwnedFont font_;
};

}  // namespace ygz::ui
