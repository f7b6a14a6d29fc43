#include "board/ui/row_icon_cache.h"

namespace ygz::ui {

namespace {

// A few icons times the row colours in use (normal, selected, a changed
// background).
constexpr std::size_t kMaxBitmaps = 64;

}  // namespace

void RowIconCache::Draw(HDC dc, HIMAGELIST images, int index, int x, int y, COLORREF colour) {
  int cx = 0;
  int cy = 0;
  if (!ImageList_GetIconSize(images, &cx, &cy)) return;
  if (images != images_ || bitmaps_.size() >= kMaxBitmaps) {
    bitmaps_.clear();
    images_ = images;
  }
  if (!memory_) memory_.Reset(CreateCompatibleDC(dc));
  auto found = bitmaps_.find({index, colour});
  if (found == bitmaps_.end()) {
    // Same format as the target, so the icon blends into the colour exactly
    // as it would there.
    OwnedBitmap bitmap(CreateCompatibleBitmap(dc, cx, cy));
    if (!bitmap || !memory_) {
      ImageList_Draw(images, index, dc, x, y, ILD_TRANSPARENT);
      return;
    }
    ScopedSelect select(memory_.Get(), bitmap.Get());
    OwnedBrush brush(CreateSolidBrush(colour));
    const RECT all{0, 0, cx, cy};
    FillRect(memory_.Get(), &all, brush.Get());
    ImageList_Draw(images, index, memory_.Get(), 0, 0, ILD_TRANSPARENT);
    found = bitmaps_.emplace(std::make_pair(index, colour), std::move(bitmap)).first;
  }
  ScopedSelect select(memory_.Get(), found->second.Get());
  BitBlt(dc, x, y, cx, cy, memory_.Get(), 0, 0, SRCCOPY);
}

}  // namespace ygz::ui
