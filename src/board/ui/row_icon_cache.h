#pragma once

#include <map>
#include <memory>
#include <utility>

#include <windows.h>
#include <commctrl.h>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

// The row icons pre-drawn onto a plain row colour: where an icon lands on
// nothing but that colour, one copy gives the pixels a transparent
// ImageList_Draw would, at a fraction of its cost per row and paint.
class RowIconCache {
 public:
  // Icon `index` of `images` at (x, y) of dc, whose pixels there are all
  // `colour`.
  void Draw(HDC dc, HIMAGELIST images, int index, int x, int y, COLORREF colour);

 private:
  HIMAGELIST images_ = nullptr;
  SIZE size_{0, 0};
  // All pre-drawn icons side by side in one bitmap that stays selected:
  // under Wine selecting a bitmap into a DC costs far more than copying an
  // icon, so a bitmap per icon selected per copy tripled the icons' cost.
  std::unique_ptr<MemoryDc> strip_;
  std::map<std::pair<int, COLORREF>, int> slots_;
};

}  // namespace ygz::ui
