#include "board/ui/row_icon_cache.h"

namespace ygz::ui {

namespace {

// A few icons times the row colours in use (normal, selected, a changed
// background).
constexpr int kSlots = 64;

}  // namespace

void RowIconCache::Draw(HDC dc, HIMAGELIST images, int index, int x, int y, COLORREF colour) {
  int cx = 0;
  int cy = 0;
  if (!ImageList_GetIconSize(images, &cx, &cy)) return;
  if (images != images_ || cx != size_.cx || cy != size_.cy || slots_.size() >= static_cast<std::size_t>(kSlots)) {
    slots_.clear();
    strip_.reset();
    images_ = images;
    size_ = {cx, cy};
  }
  // Same format as the target, so the icon blends into the colour exactly
  // as it would there.
  if (!strip_) strip_ = std::make_unique<MemoryDc>(dc, cx * kSlots, cy);
  if (!*strip_) {
    ImageList_Draw(images, index, dc, x, y, ILD_TRANSPARENT);
    return;
  }
  auto found = slots_.find({index, colour});
  if (found == slots_.end()) {
    const int slot = static_cast<int>(slots_.size());
    const RECT place{slot * cx, 0, (slot + 1) * cx, cy};
    const OwnedBrush brush(CreateSolidBrush(colour));
    FillRect(strip_->Dc(), &place, brush.Get());
    ImageList_Draw(images, index, strip_->Dc(), place.left, 0, ILD_TRANSPARENT);
    found = slots_.emplace(std::make_pair(index, colour), slot).first;
  }
  BitBlt(dc, x, y, cx, cy, strip_->Dc(), found->second * cx, 0, SRCCOPY);
}

}  // namespace ygz::ui
