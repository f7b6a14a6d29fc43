#include "controls/ui/png_image.h"

#include <cstring>
#include <map>
#include <mutex>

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
      info.bmiHeader.biHeight = -height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (section) {
        for (int row = 0; row < height; ++row) {
          std::memcpy(static_cast<char*>(bits) + static_cast<std::size_t>(row) * width * 4,
                      static_cast<const char*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride,
                      static_cast<std::size_t>(width) * 4);
        }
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
  AlphaBlend(dc, x, y, width, height, source.Get(), 0, 0, width_, height_, blend);
}

PngImagePtr LoadPngImage(int id, HMODULE module) {
  auto image = std::make_shared<PngImage>();
  if (!image->Load(id, module)) return nullptr;
  return image;
}

PngImagePtr SharedPngImage(int id) {
  static std::mutex lock;
  static std::map<int, PngImagePtr> decoded;
  const std::lock_guard guard(lock);
  auto found = decoded.find(id);
  if (found != decoded.end()) return found->second;
  const GdiplusSession gdiplus;
  PngImagePtr image = LoadPngImage(id);
  decoded.emplace(id, image);
  return image;
}

}  // namespace ygz::ui
