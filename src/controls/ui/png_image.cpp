/*
 * Decodes picture bytes once with GDI+ into a top-down 32-bit premultiplied DIB section and draws
 * it with AlphaBlend. SharedPngImage keeps one decode per resource number in a process-wide map of
 * shared futures guarded by a mutex. PngPrefetch runs those decodes on its own thread. Each decode
 * starts its own GdiplusSession, so callers do not have to.
 */
#include "controls/ui/png_image.h"

#include <cstring>
#include <future>
#include <map>
#include <mutex>

#include <objbase.h>

#include "base/work_guard.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/resource_data.h"
#include "controls/ui/win_handles.h"

namespace ygz::ui {

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}

bool PngImage::Load(int id, HMODULE module) { return LoadBytes(LoadResourceBytes(L"PNG", id, module)); }

bool PngImage::LoadBytes(std::string_view bytes) {
  if (bytes.empty()) return false;
  // The stream takes ownership of the memory: with fDeleteOnRelease TRUE its Release frees it, so
  // the memory is freed here only when stream creation fails.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
    GlobalFree(memory);
    return false;
  }
  bool ok = false;
  {
    Gdiplus::Bitmap picture(stream);
    const int width = static_cast<int>(picture.GetWidth());
    const int height = static_cast<int>(picture.GetHeight());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (picture.GetLastStatus() == Gdiplus::Ok && width > 0 && height > 0 &&
        picture.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof(info.bmiHeader);
      info.bmiHeader.biWidth = width;
      // A negative height makes the DIB top-down, so row 0 of the source lands on row 0 of the
      // section.
      info.bmiHeader.biHeight = -height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (section) {
        // Copied row by row because the GDI+ stride may differ from width * 4, while the DIB's
        // rows are exactly width * 4 bytes at 32 bits.
        for (int row = 0; row < height; ++row) {
          std::memcpy(static_cast<char*>(bits) + static_cast<std::size_t>(row) * width * 4,
                      static_cast<const char*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride,
                      static_cast<std::size_t>(width) * 4);
        }
        // Only a complete copy replaces the bitmap and size; any failure leaves the previous
        // picture in place.
        bitmap_.Reset(section);
        width_ = width;
        height_ = height;
        ok = true;
      }
      picture.UnlockBits(&data);
    }
  }
  stream->Release();
  return ok;
}

void PngImage::Draw(HDC dc, int x, int y, int width, int height) const {
  if (!bitmap_ || width <= 0 || height <= 0) return;
  const OwnedDc source(CreateCompatibleDC(dc));
  if (!source) return;
  const ScopedSelect select(source.Get(), bitmap_.Get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The source size is the picture's and the target is the given rectangle, so AlphaBlend
  // stretches the picture when they differ.
  AlphaBlend(dc, x, y, width, height, source.Get(), 0, 0, width_, height_, blend);
}

PngImagePtr LoadPngImage(int id, HMODULE module) {
  auto image = std::make_shared<PngImage>();
  if (!image->Load(id, module)) return nullptr;
  return image;
}

PngImagePtr SharedPngImage(int id) {
  // The first asker decodes; others asking for the same picture meanwhile
  // wait for it, and different pictures decode side by side.
  static std::mutex lock;
  static std::map<int, std::shared_future<PngImagePtr>> decoded;
  std::promise<PngImagePtr> decoding;
  std::shared_future<PngImagePtr> result;
  bool decodeHere = false;
  {
    const std::lock_guard guard(lock);
    // try_emplace adds an empty entry only for the first asker of an id; later askers copy its
    // future.
    auto [at, added] = decoded.try_emplace(id);
    if (added) {
      at->second = decoding.get_future().share();
      decodeHere = true;
    }
    result = at->second;
  }
  if (decodeHere) {
    const GdiplusSession gdiplus;
    PngImagePtr image = LoadPngImage(id);
    if (!image) {
      // Not kept: the next asker tries again.
      const std::lock_guard guard(lock);
      decoded.erase(id);
    }
    decoding.set_value(image);
    return image;
  }
  // A waiter that sees the first asker fail decodes the picture once more for itself, without
  // storing the result.
  if (PngImagePtr image = result.get()) return image;
  const GdiplusSession gdiplus;
  return LoadPngImage(id);
}

PngPrefetch::PngPrefetch(std::vector<int> ids)
    : worker_([ids = std::move(ids)] {
        // GDI+ decodes through COM on this thread.
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        WorkGuard("image prefetch").Run([&ids] {
          for (int id : ids) (void)SharedPngImage(id);
        });
        if (SUCCEEDED(com)) CoUninitialize();
      }) {}

PngPrefetch::~PngPrefetch() { Wait(); }

void PngPrefetch::Wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace ygz::ui
