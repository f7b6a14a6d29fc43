#pragma once

#include <windows.h>
#include <commctrl.h>

#include "board/list_row.h"
#include "board/markup_renderer.h"
#include "board/ui/row_icon_cache.h"

namespace ygz::ui {

// List style bits.
enum ListStyle : int {
  kListCheckBoxes = 1,  // not used by this system
  kListEdges = 2,
  kListImages = 4,
};

// What drawing and measuring a row needs from its list.
struct RowPainter {
  MarkupRenderer* renderer = nullptr;
  HIMAGELIST images = nullptr;
  int style = 0;
  COLORREF selectionColour = RGB(0xDF, 0xE9, 0xF5);
  COLORREF background = RGB(0x00, 0xFF, 0x00);
  bool focused = false;
  // Icons pre-drawn per row colour; painting is const for the list.
  mutable RowIconCache icons;

  // Width and height of image 0 of the image list (0 without images).
  SIZE IconSize() const;
  // A row at rect r: type icon left, markup, dealt and level icons right.
  void Draw(HDC dc, const ListRow& row, const RECT& r, bool selected) const;
  // The row's height: the markup measured in width - (imageWidth * 3 +
  // extraWidth), plus 10. dc has the list's font selected.
  int Measure(HDC dc, const ListRow& row, int width, int height, int extraWidth) const;
};

}  // namespace ygz::ui
