/*
 * Tests two list models and the scroll arithmetic behind the feed. HtmlListModel numbers rows from
 * 0 in display order, renumbers them on each insertion and stacks rectangles of the set width by
 * row height. ScrollListModel gives top insertions descending indexes from 999999 and bottom ones
 * ascending from 1000000. Its scroll position follows the rows in view, and it paints at most
 * thirty rows.
 */
#include <gtest/gtest.h>

#include "board/html_list_model.h"
#include "board/scroll_list_model.h"

namespace {

ygz::ListRow Row(int height, std::int32_t data = 0) {
  ygz::ListRow row;
  row.height = height;
  row.data = data;
  return row;
}

}  // namespace

TEST(HtmlListModel, TopInsertionRenumbersAndUpdatesHitRectangles) {
  ygz::HtmlListModel list;
  list.SetWidth(300);
  list.Insert(Row(40), false);
  // A top insertion returns index 0 and pushes the earlier row to index 1, starting at 30.
  const int top = list.Insert(Row(30), true);
  EXPECT_EQ(top, 0);
  list.SetItemData(top, 77);
  EXPECT_EQ(list.GetItemData(0), 77);
  EXPECT_EQ(list.GetItemData(2), 0);
  list.SetItemData(5, 1);  // no such row: nothing
  EXPECT_EQ(list.Rows()[1].index, 1);
  EXPECT_EQ(list.Rows()[1].rect, (ygz::ListRect{0, 30, 300, 70}));
  EXPECT_EQ(list.TotalHeight(), 70);
  // Hit-testing uses the new geometry at once.
  EXPECT_EQ(list.HitTest(10, 5), 0);
  EXPECT_EQ(list.HitTest(10, 35), 1);
  // y 70 is the first pixel below the last row, so it hits nothing.
  EXPECT_EQ(list.HitTest(10, 70), -1);
  list.DeleteAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.TotalHeight(), 0);
}

TEST(HtmlListModel, BatchInsertionEqualsInsertingOneAfterTheOther) {
  for (const bool atTop : {true, false}) {
    SCOPED_TRACE(atTop ? "top" : "bottom");
    ygz::HtmlListModel single;
    ygz::HtmlListModel batch;
    for (auto* list : {&single, &batch}) {
      list->SetWidth(200);
      list->Insert(Row(25, 1), false);
      list->Insert(Row(35, 2), false);
    }
    const std::vector<ygz::ListRow> rows{Row(30, 10), Row(44, 11), Row(20, 12)};
    for (const auto& row : rows) single.Insert(row, atTop);
    // InsertRows must give the same order, indexes and rectangles as single insertions, and an
    // empty batch changes nothing.
    batch.InsertRows(rows, atTop);
    batch.InsertRows({}, atTop);
    ASSERT_EQ(batch.Count(), single.Count());
    EXPECT_EQ(batch.TotalHeight(), single.TotalHeight());
    for (int i = 0; i < single.Count(); ++i) {
      EXPECT_EQ(batch.Rows()[static_cast<std::size_t>(i)].data, single.Rows()[static_cast<std::size_t>(i)].data);
      EXPECT_EQ(batch.Rows()[static_cast<std::size_t>(i)].index, i);
      EXPECT_EQ(batch.Rows()[static_cast<std::size_t>(i)].rect, single.Rows()[static_cast<std::size_t>(i)].rect);
    }
  }
}

TEST(HtmlListModel, ArrowKeysAndMarkDealt) {
  ygz::HtmlListModel list;
  for (int i = 0; i < 3; ++i) list.Insert(Row(20, 100 + i), false);
  // Up from the start selects row 0 and down with no selection selects the last row; neither moves
  // past an end.
  list.SelectUp();
  EXPECT_EQ(list.Selection(), 0);
  list.SetSelection(-1);
  list.SelectDown();
  EXPECT_EQ(list.Selection(), 2);
  list.SelectDown();
  EXPECT_EQ(list.Selection(), 2);
  list.SetSelection(0);
  list.SelectUp();
  EXPECT_EQ(list.Selection(), 0);

  // MarkDealt returns true only when a row's data matches an id not yet dealt, and sets that row's
  // image2 to 2.
  EXPECT_FALSE(list.MarkDealt({5, 6}));
  EXPECT_TRUE(list.MarkDealt({101, 999}));
  EXPECT_EQ(list.Rows()[1].image2, 2);
  EXPECT_FALSE(list.MarkDealt({101}));  // already dealt: nothing changes
}

TEST(FeedScroll, PositionArithmetic) {
  // Results stay between 0 and the last argument: 50 listings from position 1 give 0, and -20 from
  // 10 is held at 15.
  EXPECT_EQ(ygz::FeedScroll::AfterNewListings(10, 3, 100), 8);
  EXPECT_EQ(ygz::FeedScroll::AfterNewListings(10, 1, 100), 10);
  EXPECT_EQ(ygz::FeedScroll::AfterNewListings(10, 0, 100), 10);
  EXPECT_EQ(ygz::FeedScroll::AfterNewListings(1, 50, 100), 0);
  EXPECT_EQ(ygz::FeedScroll::AfterNewListings(10, -20, 15), 15);
  // Wheel stays within 0 and the limit, and a delta of -1 still moves one step down.
  EXPECT_EQ(ygz::FeedScroll::Wheel(5, -120, 5), 5);
  EXPECT_EQ(ygz::FeedScroll::Wheel(4, -1, 5), 5);
  EXPECT_EQ(ygz::FeedScroll::Wheel(0, 120, 5), 0);
  EXPECT_EQ(ygz::FeedScroll::LineUp(0, 5), 0);
  EXPECT_EQ(ygz::FeedScroll::LineDown(5), 6);
}

TEST(ScrollListModel, TopAndBottomInsertionsKeepIndexesAndOffsets) {
  ygz::ScrollListModel list;
  list.SetWidth(200);
  // Top insertions count down from 999999, and the newest is painted first, each rectangle below
  // the previous one.
  EXPECT_EQ(list.Insert(Row(40), true), 999999);
  EXPECT_EQ(list.Insert(Row(50), true), 999998);
  EXPECT_EQ(list.Insert(Row(60), true), 999997);
  auto painted = list.RowsToPaint();
  ASSERT_EQ(painted.size(), 3u);
  EXPECT_EQ(painted[0]->index, 999997);
  EXPECT_EQ(painted[0]->rect, (ygz::ListRect{0, 0, 200, 60}));
  EXPECT_EQ(painted[1]->rect.top, 60);
  EXPECT_EQ(painted[2]->rect.top, 110);
  EXPECT_EQ(painted[2]->index, 999999);
  // At position 0 a top insertion leaves the scroll bar to the owner.
  EXPECT_EQ(list.RangeMax(), 0);
  list.RefreshRange();
  EXPECT_EQ(list.RangeMax(), 150);

  // A bottom insertion gets 1000000, and the range grows by its height without a call to
  // RefreshRange.
  EXPECT_EQ(list.Insert(Row(100), false), 1000000);
  EXPECT_EQ(list.RangeMax(), 250);
  list.SetPosition(100);
  // At position 100, a 40-high row inserted on top moves the position to 140, and the range
  // reaches 290.
  EXPECT_EQ(list.Insert(Row(40), true), 999996);
  EXPECT_EQ(list.Position(), 140);  // the rows in view stay put
  EXPECT_EQ(list.RangeMax(), 290);
  const ygz::ListRow* bottom = list.FindRow(1000000);
  ASSERT_NE(bottom, nullptr);
  // The bottom row starts at content 190 (40 + 60 + 50 + 40), which is 50 below the view top.
  EXPECT_EQ(list.ContentTop(*bottom) - list.Position(), 190 - 140);

  // The view starts inside the row of height 60 (content 40 ... 100).
  list.SetPosition(50);
  painted = list.RowsToPaint();
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted[0]->index, 999997);
  // Position 50 lies 10 into that row, so its rectangle starts at -10 in view coordinates.
  EXPECT_EQ(painted[0]->rect.top, -10);
  EXPECT_EQ(painted.back()->index, 1000000);

  // Hit-testing on both sides of the boundary and beyond the last row.
  list.SetPosition(0);
  EXPECT_EQ(list.HitTest(10)->index, 999996);
  EXPECT_EQ(list.HitTest(45)->index, 999997);
  EXPECT_EQ(list.HitTest(200)->index, 1000000);
  EXPECT_EQ(list.HitTest(300), nullptr);

  list.DeleteAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Insert(Row(10), true), 999999);
  EXPECT_EQ(list.Insert(Row(10), false), 1000000);
}

TEST(ScrollListModel, ScrollingToTheLimitSetsTheEndFlag) {
  ygz::ScrollListModel list;
  list.Insert(Row(49), false);  // range 0 ... 49, page 15: limit 35
  ASSERT_EQ(list.Limit(), 35);
  list.SetPosition(10);
  using R = ygz::ScrollListModel::ScrollRequest;
  // A line step is clamped at the limit and returns true, but only the following kOther request
  // sets endReached.
  EXPECT_TRUE(list.Scroll(R::kLineDown));
  EXPECT_EQ(list.Position(), 35);
  EXPECT_FALSE(list.endReached);
  EXPECT_TRUE(list.Scroll(R::kOther));  // the SB_ENDSCROLL of the click
  EXPECT_TRUE(list.endReached);
  list.endReached = false;
  EXPECT_FALSE(list.Scroll(R::kLineDown));
  EXPECT_EQ(list.Position(), 35);
  EXPECT_FALSE(list.endReached);

  list.SetPosition(25);
  // A wheel turn that reaches the limit sets endReached at once.
  list.Wheel(-120);
  EXPECT_EQ(list.Position(), 35);
  EXPECT_TRUE(list.endReached);
  list.endReached = false;
  list.Wheel(0);  // a zero delta counts as away from the user
  EXPECT_EQ(list.Position(), 0);
  EXPECT_FALSE(list.endReached);
  EXPECT_FALSE(list.Scroll(R::kLineUp));
}

TEST(ScrollListModel, PaintsAtMostThirtyRowsFromTheTopOfTheView) {
  ygz::ScrollListModel list;
  for (int i = 0; i < 40; ++i) list.Insert(Row(20), false);
  auto painted = list.RowsToPaint();
  ASSERT_EQ(painted.size(), 30u);
  EXPECT_EQ(painted.front()->index, 1000000);
  list.SetPosition(205);
  // Rows are 20 high, so position 205 starts inside row 10, whose top is 5 above the view.
  painted = list.RowsToPaint();
  EXPECT_EQ(painted.front()->index, 1000010);
  EXPECT_EQ(painted.front()->rect.top, -5);
}

TEST(ScrollListModel, MarkDealtAndArrowKeysInDisplayOrder) {
  ygz::ScrollListModel list;
  list.SetClientHeight(50);
  list.Insert(Row(30, 7), false);  // 1000000
  list.Insert(Row(30, 7), true);   // 999999, above it
  list.Insert(Row(30, 8), true);   // 999998
  list.RefreshRange();
  EXPECT_TRUE(list.MarkDealt(7));
  EXPECT_EQ(list.FindRow(999999)->image2, 2);
  EXPECT_EQ(list.FindRow(1000000)->image2, 0);
  EXPECT_FALSE(list.MarkDealt(42));

  // Up and down follow display order rather than index order, and up stops at the top row.
  list.SetSelection(1000000);
  list.SelectUp();
  EXPECT_EQ(list.Selection(), 999999);
  list.SelectUp();
  list.SelectUp();
  EXPECT_EQ(list.Selection(), 999998);  // stays at the top
  list.SetSelection(-1);
  list.SelectDown();
  EXPECT_EQ(list.Selection(), 1000000);
  // Scrolled just enough to show the bottom row: 90 - 50.
  EXPECT_EQ(list.Position(), 40);
  list.SetSelection(-1);
  // Up with no selection picks the top row and scrolls back to 0.
  list.SelectUp();
  EXPECT_EQ(list.Selection(), 999998);
  EXPECT_EQ(list.Position(), 0);
}
