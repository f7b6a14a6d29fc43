// The logged-in main window with a moving feed, kept as a build artefact
// (build/win64/screenshots/main_window.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/ui/listing_board.h"
#include "store/settings_tables.h"
#include "board_test_support.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "win/support/window_screenshot.h"

namespace {

// The board with a feed that moved, at a feed font size (16 is the default,
// 32 the largest), saved as main_window<suffix>.
void ShootMovingBoard(int fontSize, const std::string& name) {
  const auto port = ygz::test::ServicePort();
  ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
  ygz::test::BoardEnvironment env(*port);
  ASSERT_TRUE(env.LoggedIn());
  {
    ygz::SystemSetTable set;
    ASSERT_TRUE(set.Open(env.MainDb()));
    ASSERT_TRUE(set.ExeSQL("update [SystemSet] set FrmFontSize=" + std::to_string(fontSize) + " WHERE Id =1"));
  }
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

  EXPECT_TRUE(ygz::test::SaveScreenshot(board.Handle(), name));
}

TEST(MainWindowScreenshot, LoggedInBoardWithAMovingFeed) { ShootMovingBoard(16, "main_window"); }

TEST(MainWindowScreenshot, LargestFeedFont) { ShootMovingBoard(32, "main_window_font_32"); }

}  // namespace
