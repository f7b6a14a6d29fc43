// The logged-in main window with a moving feed, kept as a build artefact
// (build/win64/screenshots/main_window.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "win/support/window_screenshot.h"

namespace {


TEST(MainWindowScreenshot, LoggedInBoardWithAMovingFeed) {
  const auto port = ygz::test::ServicePort();
  ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
  ygz::test::BoardEnvironment env(*port);
  ASSERT_TRUE(env.LoggedIn());
  ygz::ui::GdiplusSession gdiplus;

  ygz::ui::ListingBoardOptions options;
  options.feedTiming.pollIntervalMs = 700;
  ygz::ui::ListingBoard board(env.App(), options);
  ASSERT_NE(board.Create(), nullptr);
  ASSERT_TRUE(ygz::test::PumpUntil([&] { return board.FeedList().GetItemCount() >= 30; }));
  // The feed moves: new listings arrive between polls.
  const std::int32_t firstTop = board.FeedList().GetItemData(0);
  for (int i = 0; i < 4; ++i) {
    const Json::Value added = env.Control("POST", "listings", R"({"cityCode": "4101", "count": 2})");
    ASSERT_EQ(added["ids"].size(), 2u);
    const std::int32_t newest = added["ids"][1].asInt();
    ASSERT_TRUE(ygz::test::PumpUntil([&] { return board.FeedList().GetItemData(0) == newest; }));
  }
  ASSERT_NE(board.FeedList().GetItemData(0), firstTop);
  // A row selected, as after a click.
  SendMessageW(board.FeedList().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 120));
  SendMessageW(board.FeedList().Handle(), WM_LBUTTONUP, 0, MAKELPARAM(300, 120));

  EXPECT_TRUE(ygz::test::SaveScreenshot(board.Handle(), "main_window"));
}

}  // namespace
