// The about box: name, version and hotline, and its picture.
#include "app/ui/about_dialog.h"

#include <gtest/gtest.h>

#include "app/client_version.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "resource.h"
#include "win/support/message_pump.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::ui::GetWindowTextUtf8;

// Builds the dialog with a fixed hotline and checks the caption and each labelled control. It then
// saves a screenshot, presses Enter on OK and waits up to 3 s for the dialog to end and its window
// to be gone.
TEST(AboutDialogTest, NamesTheProgramItsVersionAndTheHotlineAndClosesWithEnter) {
  // GDI+ is started before the dialog is created and stays up until the test ends.
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::AboutDialog about(ygz::kClientVersion, "400-000-1234");
  HWND window = about.Create(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowTextUtf8(window), "关于运格栈");
  // rfind at position 0 is a prefix test: the name text must start with the program name, and more
  // may follow it.
  EXPECT_EQ(GetWindowTextUtf8(GetDlgItem(window, IDC_ABOUT_NAME)).rfind("运格栈", 0), 0u);
  EXPECT_EQ(GetWindowTextUtf8(GetDlgItem(window, IDC_ABOUT_VERSION)), std::string("版本 ") + ygz::kClientVersion);
  EXPECT_EQ(GetWindowTextUtf8(GetDlgItem(window, IDC_ABOUT_HOTLINE)), "客服热线：400-000-1234");

  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "about"));

  HWND ok = GetDlgItem(window, IDOK);
  PostMessageW(ok, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(ygz::test::PumpUntil([&] { return about.Ended(); }, 3000));
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
