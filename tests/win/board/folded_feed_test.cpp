// The main window's feed with re-posts folded, from listings published at
// the fixture's ygz-service: one row per load with its 重发×N mark, and
// every copy again once 合并重复信息 is switched off. Keeps a screenshot
// (build/win64/screenshots/feed_folded.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include <json/value.h>

#include "app/client_app.h"
#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "net/request_client.h"
#include "store/settings_tables.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::PumpUntil;

std::vector<std::int32_t> RowIds(ygz::ui::ListingBoard& board) {
  std::vector<std::int32_t> ids;
  for (const ygz::ListRow& row : board.FeedList().Model().Rows()) ids.push_back(row.data);
  return ids;
}

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST(FoldedFeed, OneRowPerLoadWithItsRepostMarkAndEveryCopyWhenSwitchedOff) {
  const auto port = ygz::test::ServicePort();
  ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
  BoardEnvironment env(*port);
  ASSERT_TRUE(env.LoggedIn());
  // Four copies of one load, their blanks written differently, between others.
  std::vector<std::int32_t> copies;
  for (const char* content : {"郑州到上海 冷藏车求货 8吨", "郑州到上海　冷藏车求货  8吨", "  郑州到上海 冷藏车求货 8吨",
                              "郑州到上海 冷藏车求货 8吨 "}) {
    copies.push_back(ygz::test::PublishCargo(env, content, " 张建国 ", " 13903711234 "));
    ASSERT_NE(copies.back(), 0);
    ASSERT_EQ(env.Control("POST", "listings", R"({"cityCode": "4101", "count": 2})")["ids"].size(), 2u);
  }
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::ListingBoard board(env.App());
  ASSERT_NE(board.Create(), nullptr);
  ASSERT_TRUE(board.Display().foldReposts) << "on by default";

  // The newest copy stands for the load; the older ones have no row.
  auto markedRow = [&](const std::string& mark) {
    for (const ygz::ListRow& row : board.FeedList().Model().Rows()) {
      if (row.data == copies.back()) return row.text.find(mark) != std::string::npos;
    }
    return false;
  };
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() >= 30 && markedRow("重发×4"); }));
  const std::vector<std::int32_t> folded = RowIds(board);
  for (std::size_t i = 0; i + 1 < copies.size(); ++i) EXPECT_FALSE(Holds(folded, copies[i])) << copies[i];
  const std::string foldedCount = ygz::ui::GetWindowTextUtf8(GetDlgItem(board.Handle(), IDC_FEED_COUNT));
  EXPECT_TRUE(ygz::test::SaveScreenshot(board.Handle(), "feed_folded"));

  // Switched off on the settings page: every copy again, counted.
  {
    ygz::SystemSetTable set;
    ASSERT_TRUE(set.Open(env.MainDb()));
    ASSERT_TRUE(set.ExeSQL("update [SystemSet] set IsNotFoldRepeat = 1 WHERE Id = 1"));
  }
  board.ApplySettings();
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<std::int32_t> ids = RowIds(board);
    return std::all_of(copies.begin(), copies.end(), [&](std::int32_t id) { return Holds(ids, id); });
  }));
  EXPECT_FALSE(markedRow("重发"));
  EXPECT_TRUE(PumpUntil([&] {
    return ygz::ui::GetWindowTextUtf8(GetDlgItem(board.Handle(), IDC_FEED_COUNT)) ==
           std::to_string(std::stoi(foldedCount) + 3);
  })) << foldedCount;
  EXPECT_TRUE(ygz::test::SaveScreenshot(board.Handle(), "feed_every_copy"));
}

}  // namespace
