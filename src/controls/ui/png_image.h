#pragma once

#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include <windows.h>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

// Keeps GDI+ started while images are decoded; nests with the start-up's own.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool Started() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};

// A PNG resource decoded once into a premultiplied 32-bit bitmap, drawn with
// its alpha channel by AlphaBlend, so painting needs no GDI+.
class PngImage {
 public:
  PngImage() = default;

  // Decodes resource type "PNG" number id of the module; false when it is
  // missing or not a picture. Needs a live GdiplusSession.
  bool Load(int id, HMODULE module = nullptr);
  // Decodes a picture file in memory (PNG, JPEG, BMP, GIF); false when it
  // is not one.
  bool LoadBytes(std::string_view bytes);
  bool Loaded() const { return static_cast<bool>(bitmap_); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws the whole picture into the rectangle (stretched when the sizes differ).
  void Draw(HDC dc, int x, int y, int width, int height) const;
  void Draw(HDC dc, int x, int y) const { Draw(dc, x, y, width_, height_); }

 private:
  OwnedBitmap bitmap_;
  int width_ = 0;
  int height_ = 0;
};

using PngImagePtr = std::shared_ptr<PngImage>;

// Loads one picture into a shared pointer; null when it cannot be loaded.
PngImagePtr LoadPngImage(int id, HMODULE module = nullptr);

// The program's own picture resource number id, decoded the first time it
// is asked for and shared by every window of the process afterwards (the
// pictures never change while it runs). Null when it cannot be loaded.
// Starts GDI+ itself; any thread.
PngImagePtr SharedPngImage(int id);

// Decodes pictures into SharedPngImage on a thread of its own, so a window
// can have them decoded while it creates its controls; Wait (or going)
// joins the thread.
class PngPrefetch {
 public:
  explicit PngPrefetch(std::vector<int> ids);
  ~PngPrefetch();
  PngPrefetch(const PngPrefetch&) = delete;
  PngPrefetch& operator=(const PngPrefetch&) = delete;
  void Wait();

 private:
  std::thread worker_;
};

}  // namespace ygz::ui
