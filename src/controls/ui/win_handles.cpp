/*
 * Builds and tears down the off-screen bitmap of a MemoryDc and keeps one per window in
 * BackBuffer. The constructor makes a compatible DC and bitmap and selects the bitmap in, keeping
 * the old object so the destructor can select it back before the owners delete both.
 * BackBuffer::For makes a new buffer only when the size changes or the last attempt failed.
 */
#include "controls/ui/win_handles.h"

namespace ygz::ui {

MemoryDc::MemoryDc(HDC target, int width, int height) : width_(width), height_(height) {
  // A zero or negative size leaves dc_ empty, so the object tests false and both copy methods do
  // nothing.
  if (width <= 0 || height <= 0) return;
  OwnedDc dc(CreateCompatibleDC(target));
  OwnedBitmap bitmap(CreateCompatibleBitmap(target, width, height));
  // If either creation fails, the local owners delete whatever was made when they leave scope, and
  // dc_ stays empty.
  if (!dc || !bitmap) return;
  oldBitmap_ = SelectObject(dc.Get(), bitmap.Get());
  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
}

MemoryDc::~MemoryDc() {
  // The bitmap leaves the DC before either is deleted.
  if (dc_ && oldBitmap_) SelectObject(dc_.Get(), oldBitmap_);
}

void MemoryDc::CopyTo(HDC target, const RECT& part, POINT offset) const {
  if (!dc_) return;
  BitBlt(target, part.left + offset.x, part.top + offset.y, part.right - part.left, part.bottom - part.top, dc_.Get(),
         part.left, part.top, SRCCOPY);
}

void MemoryDc::CopyAllTo(HDC target, POINT at) const {
  if (!dc_) return;
  BitBlt(target, at.x, at.y, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
}

const MemoryDc* BackBuffer::For(HDC target, int width, int height) {
  // A buffer that GDI refused last time is tried again on the next call, even at the same size.
  if (!buffer_ || !*buffer_ || width != width_ || height != height_) {
    // The old buffer is freed before the new one is made, so two bitmaps of the window's size are
    // not held at once.
    buffer_.reset();
    buffer_ = std::make_unique<MemoryDc>(target, width, height);
    width_ = width;
    height_ = height;
  }
  return *buffer_ ? buffer_.get() : nullptr;
}

}  // namespace ygz::ui
