/*
 * Measures and paints one row of an HTML list with GDI: a background fill, optional flat edges, a
 * type icon on the left, the row's markup, and two icons on the right. Measure and Draw both take
 * the icon width from image 0 through IconSize, so the space Measure keeps free matches where Draw
 * puts the icons. An icon that lies wholly on the plain fill comes from the cache pre-drawn for
 * that fill colour. Any other icon is drawn transparently over what is already there.
 */
#include "board/ui/list_row_painter.h"

#include "board/ui/gdi_markup_painter.h"

namespace ygz::ui {

namespace {

// r is a copy, so DrawEdge may change it freely; BF_FLAT draws the raised inner border as a flat
// line on the requested sides only.
void FlatEdge(HDC dc, RECT r, UINT sides) { DrawEdge(dc, &r, BDR_RAISEDINNER, sides | BF_FLAT); }

}  // namespace

SIZE RowPainter::IconSize() const {
  SIZE size{0, 0};
  if (images && ImageList_GetImageCount(images) > 0) {
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    size = {cx, cy};
  }
  return size;
}

int RowPainter::Measure(HDC dc, const ListRow& row, int width, int height, int extraWidth) const {
  // Every image of the list has the width of image 0.
  int imageWidth = 0;
  // Each icon slot is the icon width plus 10 pixels; with 16-pixel icons that is 26, so three
  // slots and extraWidth come off the width the markup wraps in.
  if ((style & kListImages) && images && ImageList_GetImageCount(images) > 0) imageWidth = IconSize().cx + 10;
  RECT rect{0, 0, width - (imageWidth * 3 + extraWidth), height};
  DrawMarkup(dc, *renderer, row.text, rect,
             DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK | DT_EDITCONTROL | DT_RIGHT);
  // With DT_CALCRECT the markup is only measured: rect.bottom grows to the wrapped height, and 10
  // pixels of padding are added, so 34 pixels of text give a 44-pixel row.
  return rect.bottom - rect.top + 10;
}

void RowPainter::Draw(HDC dc, const ListRow& row, const RECT& r, bool selected) const {
  const COLORREF fill = selected ? selectionColour : background;
  OwnedBrush brush(CreateSolidBrush(fill));
  FillRect(dc, &r, brush.Get());
  if (style & kListEdges) FlatEdge(dc, r, BF_BOTTOM | BF_LEFT);

  const bool withImages = (style & kListImages) && images && ImageList_GetImageCount(images) > 0;
  const SIZE icon = withImages ? IconSize() : SIZE{0, 0};
  const int iw = icon.cx;
  const int ih = icon.cy;
  // Top of a vertically centred icon; for a row from 0 to 44 and a 16-pixel icon this is 0 + 22 -
  // 8 = 14.
  const int middle = r.top + (r.bottom - r.top) / 2 - ih / 2;
  // Above the bottom edge line and below the row's top, an icon lies on the
  // plain fill unless text reaches under it.
  const bool clearRows = middle >= r.top && middle + ih < r.bottom - 1;
  auto drawIcon = [&](int index, int x, bool plain) {
    if (plain) {
      icons.Draw(dc, images, index, x, middle, fill);
    } else {
      ImageList_Draw(images, index, dc, x, middle, ILD_TRANSPARENT);
    }
  };
  if (withImages) {
    drawIcon(row.image1, r.left + 5, clearRows);
    const int separator = r.left + 5 + iw + 5;
    FlatEdge(dc, RECT{separator, r.top - 1, separator + 2, r.bottom}, BF_LEFT);
  }

  const COLORREF oldColour = SetTextColor(dc, RGB(0, 0, 0));
  RECT text = r;
  if (iw > 0) text.left += iw + 20;
  text.left += 5;
  if (!row.fixedHeight) text.top += 5;
  text.right -= iw;
  int textRight = text.left;
  // textRight receives the right end of the drawn text; it decides below whether the right-hand
  // icons still sit on plain fill.
  DrawMarkup(dc, *renderer, row.text, text, DT_WORDBREAK, &textRight);
  // Start of the right-hand icon block: the row's left edge plus the text area's width plus 10.
  const int x = r.left + (text.right - text.left) + 10;
  FlatEdge(dc, RECT{text.left - 30, text.top, text.right, text.bottom}, BF_BOTTOM);
  SetTextColor(dc, oldColour);

  if (withImages) {
    // An icon counts as plain only while the text ends at or before its left edge.
    drawIcon(row.image2, x + 10, clearRows && textRight <= x + 10);
    drawIcon(row.image3, x + iw + 10, clearRows && textRight <= x + iw + 10);
    FlatEdge(dc, RECT{x + 5, r.top - 1, x + iw + 15, r.bottom}, BF_LEFT | BF_BOTTOM);
    FlatEdge(dc, RECT{x + iw + 10, r.top - 1, x + 2 * iw + 20, r.bottom}, BF_LEFT | BF_BOTTOM | BF_RIGHT);
  }
  if (focused && selected) DrawFocusRect(dc, &r);
}

}  // namespace ygz::ui
