// The skinned button answers the pointer visibly: another picture while the
// pointer is over it, that picture pressed in while the button is held.
#include "controls/ui/image_button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "controls/ui/win_handles.h"
#include "main_window.h"
#include "win/support/window_screenshot.h"

namespace {

// The button's pixels as the screen shows them.
std::vector<std::uint32_t> Shown(HWND button) {
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(ygz::test::WaitForSettledPicture(button));
  RECT r;
  GetWindowRect(button, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const ygz::ui::WindowDc screen;
  const ygz::ui::OwnedDc memory(CreateCompatibleDC(screen.Get()));
  const ygz::ui::OwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  {
    const ygz::ui::ScopedSelect select(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), r.left, r.top, SRCCOPY);
  }
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  GetDIBits(memory.Get(), bitmap.Get(), 0, height, pixels.data(), &format, DIB_RGB_COLORS);
  return pixels;
}

TEST(ImageButtonTest, HoverAndPressAreVisible) {
  ygz::ui::GdiplusSession gdiplus;
  // Topmost: the pixels are read from the screen, which the windows of a
  // test running beside this one share.
  HWND parent = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 120, 120, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  ygz::ui::ImageButton button;
  ASSERT_TRUE(button.Create(parent, 77, RECT{20, 20, 76, 76}, ygz::ui::LoadPngImage(IDP_TOOL_VEHICLE),
                            ygz::ui::LoadPngImage(IDP_TOOL_VEHICLE_HOVER), L"车源"));
  HWND window = button.Handle();
  const auto normal = Shown(window);

  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  const auto hover = Shown(window);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  const auto pressed = Shown(window);
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  const auto released = Shown(window);

  EXPECT_NE(normal, hover) << "hover shows";
  EXPECT_NE(pressed, hover) << "the press shows";
  EXPECT_NE(pressed, normal);
  EXPECT_EQ(released, hover) << "back to hover after the click";
  button.Destroy();
  DestroyWindow(parent);
}

}  // namespace
