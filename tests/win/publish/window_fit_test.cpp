// The three publishing windows at the normal and the big font: each fits a
// 1366×768 screen with its task bar, no control leaves the window or covers
// another, and every contact box shows its whole caption, also for a long
// company name and second phone. A dialog dragged past the screen's edge
// keeps its caption and close button on the work area. Screenshots of each.
#include <string>
#include <vector>

#include "controls/ui/dialog_skin.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "publish.h"
#include "publish/ui/free_text_publish_window.h"
#include "publish/ui/keyboard_publish_window.h"
#include "publish/ui/structured_publish_window.h"
#include "publish_test_support.h"
#include "publish_text.h"
#include "win/support/window_screenshot.h"

namespace {

// 768 pixels less the task bar's 40.
constexpr int kSmallWorkWidth = 1366;
constexpr int kSmallWorkHeight = 728;

RECT ChildRect(HWND dialog, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The width a tick box needs for its caption: the box, a gap, the text.
int NeededWidth(HWND box) {
  const std::wstring text = ygz::ui::Widen(ygz::ui::GetWindowTextUtf8(box));
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  return size.cx + GetSystemMetrics(SM_CXMENUCHECK) + 4;
}

class PublishWindowFitTest : public ygz::test::PublishTest {
 protected:
  void SetUp() override {
    PublishTest::SetUp();
    // A long company name and a phone list whose second entry is long.
    ygz::UserSessionData session = env_->App().Session().Snapshot();
    session.companyName = "洛阳市西工区运达物流信息服务有限公司";
    session.phones = "0379-64321234,13900000002 0379-60001234(办公室)";
    env_->App().Session().Replace(session);
  }
  void TearDown() override {
    ygz::ui::BigFontFlag() = false;
    PublishTest::TearDown();
  }

  template <typename Window>
  void Check(Window& window, std::vector<int> boxes, const std::string& name) {
    HWND dialog = window.Handle();
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    EXPECT_LE(outer.bottom - outer.top, kSmallWorkHeight) << name;
    EXPECT_LE(outer.right - outer.left, kSmallWorkWidth) << name;
    RECT client{};
    GetClientRect(dialog, &client);
    std::vector<RECT> shown;
    for (int id : boxes) {
      HWND box = GetDlgItem(dialog, id);
      if (!IsWindowVisible(box)) continue;
      const RECT r = ChildRect(dialog, box);
      EXPECT_GE(r.right - r.left, NeededWidth(box)) << name << " box " << id << " cuts "
                                                    << ygz::ui::GetWindowTextUtf8(box);
      EXPECT_LE(r.right, client.right) << name << " box " << id;
      for (const RECT& other : shown) {
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &r, &other)) << name << " box " << id << " covers another";
      }
      shown.push_back(r);
    }
    // Nothing visible hangs out of the window.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      const RECT r = ChildRect(dialog, child);
      EXPECT_LE(r.bottom, client.bottom) << name << " control " << GetDlgCtrlID(child);
      EXPECT_LE(r.right, client.right) << name << " control " << GetDlgCtrlID(child);
    }
    EXPECT_TRUE(ygz::test::SaveScreenshot(dialog, name));
  }

  ygz::ui::GdiplusSession gdiplus_;
  ygz::ui::PublishWindows windows_;
};

const std::vector<int> kFormBoxes = {IDC_PUB_COMPANY, IDC_PUB_TRUE_NAME, IDC_PUB_MOBILE,
                                     IDC_PUB_PHONE1,  IDC_PUB_PHONE2,    IDC_PUB_OWN_PHONE};
const std::vector<int> kKeyBoxes = {IDC_KEY_COMPANY, IDC_KEY_TRUE_NAME, IDC_KEY_MOBILE,
                                    IDC_KEY_PHONE1,  IDC_KEY_PHONE2,    IDC_KEY_OWN_PHONE};

TEST_F(PublishWindowFitTest, EveryPublishingWindowFitsASmallScreenWithWholeCaptions) {
  for (const bool big : {false, true}) {
    ygz::ui::BigFontFlag() = big;
    const std::string font = big ? "_big" : "";
    {
      ygz::ui::StructuredPublishWindow window(env_->App(), env_->MainDb());
      window.Create(nullptr);
      Check(window, kFormBoxes, "publish_window_1" + font);
    }
    {
      ygz::ui::FreeTextPublishWindow window(env_->App(), env_->MainDb(), windows_, nullptr);
      window.Create(nullptr);
      Check(window, kFormBoxes, "publish_window_2" + font);
    }
  }
  ygz::ui::BigFontFlag() = false;
  ygz::ui::KeyboardPublishWindow window(env_->App(), env_->MainDb(), windows_, nullptr);
  window.Create(nullptr);
  Check(window, kKeyBoxes, "publish_window_3");
}

TEST_F(PublishWindowFitTest, ADraggedWindowKeepsItsCaptionOnTheWorkArea) {
  ygz::ui::KeyboardPublishWindow window(env_->App(), env_->MainDb(), windows_, nullptr);
  ASSERT_NE(window.Create(nullptr), nullptr);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT start{};
  GetWindowRect(window.Handle(), &start);
  const int width = start.right - start.left, height = start.bottom - start.top;
  // Dragged above the top, past the right and below the bottom: the move
  // the drag asks for comes back inside.
  const POINT asked[] = {{100, work.top - 300}, {work.right - 50, 100}, {-width + 20, work.bottom - 5}};
  for (const POINT& at : asked) {
    RECT rect{at.x, at.y, at.x + width, at.y + height};
    SendMessageW(window.Handle(), WM_MOVING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&rect));
    EXPECT_GE(rect.top, work.top) << at.x << "," << at.y;
    EXPECT_LE(rect.top + ygz::ui::kCaptionKept, work.bottom) << at.x << "," << at.y;
    EXPECT_GE(rect.left, work.left) << at.x << "," << at.y;
    EXPECT_LE(rect.right, work.right) << at.x << "," << at.y;
    EXPECT_EQ(rect.right - rect.left, width);
  }
  // Also a move made outright, as the window manager makes it.
  SetWindowPos(window.Handle(), nullptr, work.right - 30, work.top - 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT now{};
  GetWindowRect(window.Handle(), &now);
  EXPECT_GE(now.top, work.top);
  EXPECT_LE(now.right, work.right);
}

}  // namespace
