// The city label of the main window opens the city pop-up; its choice
// becomes the feed's city, carried to the service by its code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "board/ui/city_features.h"
#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "cities.h"
#include "cities/ui/city_list_box.h"
#include "cities/ui/city_popup.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::PumpUntil;

// Linear search by row text. It gives -1 when no row matches, and Select turns that into a failed
// assertion.
int FindRow(HWND list, const std::string& text) {
  for (int row = 0; row < ygz::ui::ListCount(list); ++row) {
    if (ygz::ui::ListRowText(list, row) == text) return row;
  }
  return -1;
}

// Selects the row, then sends the parent the WM_COMMAND the list box would send. LB_SETCURSEL
// alone does not notify the parent.
void Select(HWND dialog, int list, const std::string& text, int notification) {
  HWND box = GetDlgItem(dialog, list);
  const int row = FindRow(box, text);
  // An ASSERT in a void helper returns only from the helper; the calling test goes on.
  ASSERT_GE(row, 0) << text;
  SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, notification), reinterpret_cast<LPARAM>(box));
}

// Counts recorded "3" requests whose msgRefresh.cityCode matches. Callers compare against an
// earlier count so old requests don't satisfy the wait.
std::size_t RequestsFor(ygz::test::BoardEnvironment& env, const std::string& cityCode) {
  std::size_t count = 0;
  for (const auto& request : env.Requests("3")) {
    if (request["msgRefresh"]["cityCode"].asString() == cityCode) ++count;
  }
  return count;
}

TEST(CityPopupTest, DoubleClickedCityBecomesTheFeedCityAndEnterWithoutOneChangesNothing) {
  const auto port = ygz::test::ServicePort();
  // Without a service port the test fails here with the message, instead of failing later on a
  // connection.
  ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
  ygz::test::BoardEnvironment env(*port);
  ASSERT_TRUE(env.LoggedIn());
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::ListingBoardOptions options;
  // A 300 ms poll and a 50 ms restart pause make the feed ask again soon after the city changes.
  options.feedTiming.pollIntervalMs = 300;
  options.feedTiming.restartPauseMs = 50;
  options.screenWidth = 1024;
  ygz::ui::ListingBoard board(env.App(), options);
  ygz::ui::ConnectCityFeatures(board, env.App());
  ASSERT_NE(board.Create(), nullptr);
  // Waits for the first feed rows so the board has finished starting before the label is used.
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));
  auto label = [&] { return ygz::ui::GetWindowTextUtf8(GetDlgItem(board.Handle(), IDC_CITY_LABEL)); };
  ASSERT_EQ(label(), "郑州");

  // Clicks the label by sending STN_CLICKED, then finds the pop-up by its title. The result is
  // null when no such window exists.
  auto open = [&] {
    SendMessageW(board.Handle(), WM_COMMAND, MAKEWPARAM(IDC_CITY_LABEL, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(board.Handle(), IDC_CITY_LABEL)));
    return FindWindowW(nullptr, L"请选择城市");
  };
  HWND popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(IsWindowVisible(popup));
  // It opens at the label's bottom-left corner.
  RECT anchor{}, placed{};
  GetWindowRect(GetDlgItem(board.Handle(), IDC_CITY_LABEL), &anchor);
  GetWindowRect(popup, &placed);
  EXPECT_EQ(placed.left, anchor.left);
  EXPECT_EQ(placed.top, anchor.bottom);
  // A second click while it is open makes no second pop-up.
  EXPECT_EQ(open(), popup);
  EXPECT_EQ(ygz::ui::ListRowText(GetDlgItem(popup, IDC_PICK_PROVINCES), 0), "北京");

  // Enter with no city selected: closed, nothing changed.
  Select(popup, IDC_PICK_PROVINCES, "河南", LBN_SELCHANGE);
  // OK with only a province selected closes the pop-up, and both the label and the session's city
  // code stay as they were.
  SendMessageW(popup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(label(), "郑州");
  EXPECT_EQ(env.App().Session().Snapshot().CurrentCityCode, "4101");

  popup = open();
  ASSERT_NE(popup, nullptr);
  Select(popup, IDC_PICK_PROVINCES, "河南", LBN_SELCHANGE);
  Select(popup, IDC_PICK_CITIES, "洛阳", LBN_SELCHANGE);
  EXPECT_TRUE(ygz::test::SaveScreenshot(popup, "city_popup"));
  // The count is taken before the double-click so only requests sent after the choice are counted.
  const std::size_t before = RequestsFor(env, "4103");
  // A double-click on a city chooses it and closes the pop-up in one step.
  Select(popup, IDC_PICK_CITIES, "洛阳", LBN_DBLCLK);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(label(), "洛阳");
  EXPECT_EQ(env.App().Session().Snapshot().CurrentCityCode, "4103");
  EXPECT_TRUE(PumpUntil([&] { return RequestsFor(env, "4103") > before; })) << "the next feed request carries 4103";
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));
  // rfind with position 0 is a prefix test: every shown listing must start in 洛阳.
  for (const auto& listing : board.Feed().ShownListings()) EXPECT_EQ(listing.startCity.rfind("洛阳", 0), 0u);
}

// A field at the bottom of the work area: the pop-up opens above it, whole
// on the work area, with the drop-shadow class.
TEST(CityPopupTest, OpensAboveAFieldAtTheBottomOfTheScreen) {
  const auto port = ygz::test::ServicePort();
  ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
  ygz::test::BoardEnvironment env(*port);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The field starts 60 pixels left of the work area's right edge and is 120 wide, so it overhangs
  // it. The pop-up must move left to stay on the work area.
  HWND field = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE | WS_BORDER, work.right - 60,
                               work.bottom - 24, 120, 24, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(field, nullptr);
  // The callback ignores the choice; only placement and class style are checked.
  ygz::ui::CityPopup popup(env.MainDb(), field, [](const ygz::PlaceChoice&) {});
  HWND window = popup.Create(nullptr);
  ASSERT_NE(window, nullptr);
  RECT anchor{}, placed{};
  GetWindowRect(field, &anchor);
  GetWindowRect(window, &placed);
  // The field sits on the bottom edge, so there is no room below, and the pop-up's bottom meets
  // the field's top.
  EXPECT_EQ(placed.bottom, anchor.top) << "above the field";
  EXPECT_LE(placed.right, work.right);
  EXPECT_GE(placed.top, work.top);
  // CS_DROPSHADOW is a class style, so it is read from the window class rather than the window.
  EXPECT_NE(GetClassLongPtrW(window, GCL_STYLE) & CS_DROPSHADOW, 0u);
  // The pop-up is ended without a choice before its anchor field is destroyed.
  popup.End(IDCANCEL);
  DestroyWindow(field);
}

}  // namespace
