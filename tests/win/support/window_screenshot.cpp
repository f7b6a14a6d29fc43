#include "win/support/window_screenshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "controls/ui/gdiplus_include.h"
#include "controls/ui/win_handles.h"
#include "win/support/message_pump.h"
#include "win/support/service_fixture.h"

namespace ygz::test {

namespace {

bool PngEncoder(CLSID& clsid) {
  UINT count = 0;
  UINT size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return false;
  std::vector<BYTE> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

// What the screen shows under the window, in a bitmap of its own (none
// when the window has no area).
struct ScreenCopy {
  ygz::ui::OwnedBitmap bitmap{nullptr};
  int width = 0;
  int height = 0;
};

ScreenCopy CopyFromScreen(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) return {};
  ScreenCopy copy{ygz::ui::OwnedBitmap(nullptr), r.right - r.left, r.bottom - r.top};
  const ygz::ui::WindowDc screen;
  const ygz::ui::OwnedDc memory(CreateCompatibleDC(screen.Get()));
  copy.bitmap.Reset(CreateCompatibleBitmap(screen.Get(), copy.width, copy.height));
  const ygz::ui::ScopedSelect select(memory.Get(), copy.bitmap.Get());
  BitBlt(memory.Get(), 0, 0, copy.width, copy.height, screen.Get(), r.left, r.top, SRCCOPY);
  return copy;
}

// The screen's pixels under the window, row by row (empty when it has no
// size or cannot be read).
std::vector<std::uint32_t> Capture(HWND window) {
  const ScreenCopy copy = CopyFromScreen(window);
  if (!copy.bitmap) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = copy.width;
  info.bmiHeader.biHeight = -copy.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(copy.width) * static_cast<std::size_t>(copy.height));
  const ygz::ui::WindowDc screen;
  if (GetDIBits(screen.Get(), copy.bitmap.Get(), 0, static_cast<UINT>(copy.height), pixels.data(), &info,
                DIB_RGB_COLORS) != copy.height)
    pixels.clear();
  return pixels;
}

// True while the window or one of its children waits for WM_PAINT.
bool PaintPending(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return true;
  bool pending = false;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) {
        if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE)) return TRUE;
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&pending));
  return pending;
}

bool Blank(const std::vector<std::uint32_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels.front(); });
}

bool ScreenshotsOff() {
  const char* setting = std::getenv("YGZ_SCREENSHOTS");
  return setting && std::string_view(setting) == "off";
}

}  // namespace

bool WaitForSettledPicture(HWND window, int timeoutMs) {
  // The picture reaches the screen some time after the window painted it
  // (Wine hands it on while the thread waits for messages), and a window
  // that was just shown is placed by the window manager on its own time.
  constexpr int kSampleMs = 50;
  std::vector<std::uint32_t> last;
  return PumpUntil(
      [&] {
        Pump(kSampleMs);
        if (PaintPending(window)) {
          last.clear();
          return false;
        }
        std::vector<std::uint32_t> now = Capture(window);
        const bool settled = !now.empty() && now == last && !Blank(now);
        last = std::move(now);
        return settled;
      },
      timeoutMs);
}

bool SaveWindowPng(HWND window, const std::wstring& path) {
  const ScreenCopy copy = CopyFromScreen(window);
  if (!copy.bitmap) return false;
  Gdiplus::Bitmap image(copy.bitmap.Get(), nullptr);
  CLSID png;
  return PngEncoder(png) && image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

bool SaveScreenshot(HWND window, const std::string& name) {
  if (ScreenshotsOff()) {
    std::fprintf(stderr,
                 "screenshot %s taken in a run of behaviour cases: name its case under SCREENSHOTS of ygz_add_test\n",
                 name.c_str());
    return false;
  }
  // A picture that never settles (a caret blinks, a feed moves) is kept as it is.
  WaitForSettledPicture(window);
  const std::filesystem::path folder = std::filesystem::path(YGZ_BINARY_DIR) / "screenshots";
  std::error_code ignored;
  std::filesystem::create_directories(WinePath(folder.string()), ignored);
  return SaveWindowPng(window, WinePath((folder / (name + ".png")).string()));
}

}  // namespace ygz::test
