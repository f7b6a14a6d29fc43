/*
 * Tests the two list controls inside a ListTestWindow, which records every WM_NOTIFY the lists
 * send and leaves their posted scroll reports in its queue for TakeScrollReport. FeedListTest
 * builds an HTMLListCtrl with the row image list and three rows whose item data are 100, 101 and
 * 102, so a notification's data shows which row it came from. The feed tests cover row measuring,
 * the scroll position and the reports the list posts as listings arrive, and clicks, keys and
 * dealt marking. SearchListTest covers an HTMLScrollListCtrl, whose rows are numbered outward from
 * 1000000 and placed by pixel offsets.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "board/ui/html_list_ctrl.h"
#include "board/ui/html_scroll_list_ctrl.h"
#include "board/ui/row_image_list.h"
#include "list_test_window.h"

namespace {

using ygz::test::Notification;
using ygz::ui::HTMLListCtrl;
using ygz::ui::HTMLScrollListCtrl;

// The feed list has a border and the search list does not; both take focus by Tab and scroll
// vertically.
constexpr DWORD kFeedStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kSearchStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP;
// One row of markup used for every inserted feed row, so notifications can be compared against it
// as text.
const char* const kRow = "<font color=000000>上海到北京 <font color=0000FF>王</font> [08:05]</font>";

// Each test gets a fresh window, image list and list of three rows; the image list is destroyed in
// TearDown.
class FeedListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    images_ = ygz::ui::CreateRowImageList(GetModuleHandleW(nullptr));
    ASSERT_NE(images_, nullptr);
    ASSERT_TRUE(list_.Create(window_.Handle(), RECT{0, 0, 600, 400}, kFeedStyle, 123));
    list_.SetImageList(images_);
    list_.SetStyle(6);
    list_.SetFont(12, "宋体");
    for (int i = 0; i < 3; ++i) {
      // Rows are appended in order, so the row at index i carries data 100 + i.
      const int index = list_.InsertItem(kRow, 1, 3, 4, 7, 1, 0, false);
      list_.SetItemData(index, 100 + i);
    }
    // Drop anything the creation posted.
    int limit = 0;
    int position = 0;
    while (ygz::test::TakeScrollReport(window_.Handle(), limit, position)) {
    }
  }
  void TearDown() override {
    if (images_) ImageList_Destroy(images_);
  }

  int Position() const { return GetScrollPos(list_.Handle(), SB_VERT); }
  // Clicks land at x 50 inside the 600 px list, so only y chooses the row.
  void Click(int y, UINT message = WM_LBUTTONDOWN) {
    SendMessageW(list_.Handle(), message, MK_LBUTTON, MAKELPARAM(50, y));
  }

  // The feed test window is shown; the search fixture's window is not.
  ygz::test::ListTestWindow window_{700, 500, true};
  HTMLListCtrl list_;
  HIMAGELIST images_ = nullptr;
};

TEST_F(FeedListTest, RowsAreMeasuredAndTopInsertionsTakePositionZero) {
  const auto& rows = list_.Model().Rows();
  ASSERT_EQ(rows.size(), 3u);
  // More than 20 px shows the row was measured from its text.
  EXPECT_GT(rows[0].height, 20);
  // The last argument true inserts at the top, which takes index 0 and pushes the earlier rows
  // down one, so the row with data 100 moves to index 1.
  const int top = list_.InsertItem(kRow, 0, 3, 4, 7, 1, 0, true);
  EXPECT_EQ(top, 0);
  list_.SetItemData(top, 555);
  EXPECT_EQ(list_.GetItemData(0), 555);
  EXPECT_EQ(list_.GetItemData(1), 100);
  // Index 9 is past the four rows, and the list answers 0 rather than failing.
  EXPECT_EQ(list_.GetItemData(9), 0);
  // A long row wraps onto more lines and is measured taller.
  std::string longRow;
  for (int i = 0; i < 12; ++i) longRow += "郑州到广州整车 ";
  list_.InsertItem(longRow, 0, 3, 4, 7, 1, 0, false);
  EXPECT_GT(list_.Model().Rows().back().height, rows[0].height * 2);
  // A given height is kept through a refresh.
  list_.InsertItem(kRow, 0, 3, 4, 7, 1, 77, false);
  list_.Refresh();
  EXPECT_EQ(list_.Model().Rows().back().height, 77);
}

// The range message sets the limit that every report carries (100 here). Tracing the cases from
// position 10, three new listings move it to 8, and one or none then leave it at 8. Each message
// posts exactly one report, holding the new position.
TEST_F(FeedListTest, NewListingsMoveThePositionAndReportIt) {
  HWND list = list_.Handle();
  SendMessageW(list, ygz::ui::kMsgSetFeedRange, 100, 0);
  SetScrollPos(list, SB_VERT, 10, FALSE);
  struct Case {
    int n;
    int expected;
  } cases[] = {{3, 8}, {1, 8}, {0, 8}};
  for (const auto& c : cases) {
    SendMessageW(list, ygz::ui::kMsgNewListings, static_cast<WPARAM>(c.n), 0);
    EXPECT_EQ(Position(), c.expected) << c.n;
    int limit = -1;
    int position = -1;
    ASSERT_TRUE(ygz::test::TakeScrollReport(window_.Handle(), limit, position)) << c.n;
    EXPECT_EQ(limit, 100);
    EXPECT_EQ(position, c.expected);
  }
  // From 10: n = 1 keeps the position.
  SetScrollPos(list, SB_VERT, 10, FALSE);
  SendMessageW(list, ygz::ui::kMsgNewListings, 1, 0);
  EXPECT_EQ(Position(), 10);

  // WM_USER+1: n = 2 keeps the position, n = 1 resets it.
  SendMessageW(list, ygz::ui::kMsgSetFeedRange, 2, 0);
  // Sending range 2 while at position 2 keeps it there, while range 1 puts it back to 0.
  SetScrollPos(list, SB_VERT, 2, FALSE);
  SendMessageW(list, ygz::ui::kMsgSetFeedRange, 2, 0);
  EXPECT_EQ(Position(), 2);
  SendMessageW(list, ygz::ui::kMsgSetFeedRange, 1, 0);
  EXPECT_EQ(Position(), 0);

  // Wheel and line steps report every move.
  SendMessageW(list, ygz::ui::kMsgSetFeedRange, 5, 0);
  int limit = 0;
  int position = 0;
  // The range change may itself post reports; they are drained so the next take reads the wheel's
  // report.
  while (ygz::test::TakeScrollReport(window_.Handle(), limit, position)) {
  }
  // One notch down (-120) moves from 0 to 1, and one line up moves back to 0, each posting a
  // report.
  SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  ASSERT_TRUE(ygz::test::TakeScrollReport(window_.Handle(), limit, position));
  EXPECT_EQ(position, 1);
  SendMessageW(list, WM_VSCROLL, SB_LINEUP, 0);
  ASSERT_TRUE(ygz::test::TakeScrollReport(window_.Handle(), limit, position));
  EXPECT_EQ(position, 0);
}

TEST_F(FeedListTest, ClickBelowTheLastRowSelectsNothing) {
  // At y 390 the click falls below the three rows, so the list sends codes 2 and then 1, both with
  // item -1, empty text and data 0, and the selection is cleared.
  Click(390);
  EXPECT_EQ(window_.notifications,
            (std::vector<Notification>{{2, -1, "", 0}, {1, -1, "", 0}}));
  EXPECT_EQ(list_.GetSelected(), -1);
}

TEST_F(FeedListTest, DoubleClickSendsPressClickAndDoubleClick) {
  // Three pixels below a row's top edge is inside that row, whatever height it was measured at.
  const int secondRowY = list_.Model().Rows()[1].rect.top + 3;
  Click(secondRowY);
  Click(secondRowY, WM_LBUTTONDBLCLK);
  // Only code 1 carries the row. The press gives codes 2 and 1 for row 1 (data 101), and the
  // double click adds only code 4 with item -1.
  EXPECT_EQ(window_.notifications,
            (std::vector<Notification>{{2, -1, "", 0}, {1, 1, kRow, 101}, {4, -1, "", 0}}));
  EXPECT_EQ(list_.GetSelected(), 1);
  // Right button.
  SendMessageW(list_.Handle(), WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(window_.notifications.back(), (Notification{3, -1, "", 0}));
}

// With no selection, up selects the first row and down selects the last. Down on the last row
// stays there but still notifies row 2 (data 102), and up then moves one row.
TEST_F(FeedListTest, ArrowKeysWithAndWithoutASelection) {
  HWND list = list_.Handle();
  // The list asks for arrow keys and characters, so a dialog would pass them to it rather than
  // using them to move focus.
  EXPECT_EQ(SendMessageW(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(list_.GetSelected(), 0);
  EXPECT_EQ(window_.notifications.back(), (Notification{1, 0, kRow, 100}));
  Click(390);  // clears the selection
  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list_.GetSelected(), 2);
  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list_.GetSelected(), 2);
  EXPECT_EQ(window_.notifications.back(), (Notification{1, 2, kRow, 102}));
  SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(list_.GetSelected(), 1);
}

TEST_F(FeedListTest, MarkDealtRedrawsOnlyWhenARowChanged) {
  HWND list = list_.Handle();
  // UpdateWindow empties the update region, so any region found afterwards was made by MarkDealt.
  UpdateWindow(list);
  ASSERT_FALSE(GetUpdateRect(list, nullptr, FALSE));
  // Data 7 and 8 match no row, so nothing changes and nothing is invalidated.
  list_.MarkDealt({7, 8});
  EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
  // Data 101 is row 1, which gets image2 2 and an update region; row 0 keeps the 3 it was inserted
  // with.
  list_.MarkDealt({101});
  EXPECT_TRUE(GetUpdateRect(list, nullptr, FALSE));
  EXPECT_EQ(list_.Model().Rows()[1].image2, 2);
  EXPECT_EQ(list_.Model().Rows()[0].image2, 3);
}

// The search list is 200 px high, has no image list, and starts empty.
class SearchListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(list_.Create(window_.Handle(), RECT{0, 0, 500, 200}, kSearchStyle, 124));
    list_.SetStyle(6);
  }
  // SIF_ALL returns the range, page and position together.
  SCROLLINFO Scroll() const {
    SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
    GetScrollInfo(list_.Handle(), SB_VERT, &info);
    return info;
  }

  ygz::test::ListTestWindow window_{600, 400};
  HTMLScrollListCtrl list_;
};

TEST_F(SearchListTest, InsertionsAtBothEndsKeepIndexesAndOffsets) {
  // Indexes count down from 999999 for top insertions and up from 1000000 for bottom ones, so an
  // index names one row however many rows are added later at either end.
  EXPECT_EQ(list_.InsertItem("a", 0, 3, 4, 7, 1, 40, true), 999999);
  EXPECT_EQ(list_.InsertItem("b", 0, 3, 4, 7, 1, 50, true), 999998);
  EXPECT_EQ(list_.InsertItem("c", 0, 3, 4, 7, 1, 60, true), 999997);
  // At position 0 the owner refreshes the range after the batch (WM_USER+11).
  EXPECT_EQ(Scroll().nMax, 0);
  list_.UpdateScrollRange();
  EXPECT_EQ(Scroll().nMax, 150);
  EXPECT_EQ(Scroll().nPage, 15u);

  // A bottom insertion updates the range at once: 150 + 100 = 250.
  EXPECT_EQ(list_.InsertItem("d", 0, 3, 4, 7, 1, 100, false), 1000000);
  EXPECT_EQ(Scroll().nMax, 250);
  SendMessageW(list_.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageW(list_.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  // Two line steps from 0 reach 100.
  ASSERT_EQ(Scroll().nPos, 100);
  EXPECT_EQ(list_.InsertItem("e", 0, 3, 4, 7, 1, 40, true), 999996);
  // A top insertion while scrolled shifts the position by the new row's 40 px, from 100 to 140, so
  // the rows on screen stay where they were; the maximum grows to 290.
  EXPECT_EQ(Scroll().nPos, 140);
  EXPECT_EQ(Scroll().nMax, 290);
  const auto* bottom = list_.Model().FindRow(1000000);
  ASSERT_NE(bottom, nullptr);
  // The bottom row starts at content 190 (40 + 150), which is 50 px below the top of the view at
  // position 140.
  EXPECT_EQ(list_.Model().ContentTop(*bottom) - list_.Model().Position(), 190 - 140);

  // A click hits by offsets: client y 15 at position 140 is content 155,
  // inside the row added first (content 190 - 40 = 150 ... 190).
  SendMessageW(list_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 15));
  EXPECT_EQ(window_.notifications.back().item, 999999);
  EXPECT_EQ(list_.GetSelected(), 999999);
  // Down goes to the row next in content order, here from 999999 to the bottom row 1000000.
  SendMessageW(list_.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list_.GetSelected(), 1000000);
  SendMessageW(list_.Handle(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(list_.GetSelected(), 999999);

  // Emptying the list sets the position to 0, and numbering starts over, so the next bottom row is
  // again 1000000.
  list_.DeleteAll();
  EXPECT_EQ(Scroll().nPos, 0);
  EXPECT_EQ(list_.InsertItem("f", 0, 3, 4, 7, 1, 10, false), 1000000);
}

// Tracing the cases: a line down from 10 clamps to the limit 35 without setting the end flag, and
// SB_ENDSCROLL at the limit then sets it. A further line down at the limit leaves it clear. A line
// up from 35 reaches 0, and one wheel notch from 0 reaches 35 and sets the flag without
// SB_ENDSCROLL.
TEST_F(SearchListTest, ScrollingToTheLimitSetsTheEndFlag) {
  list_.InsertItem("a", 0, 3, 4, 7, 1, 49, false);  // range 0 ... 49: limit 35
  HWND list = list_.Handle();
  SetScrollPos(list, SB_VERT, 10, FALSE);
  SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Scroll().nPos, 35);
  EXPECT_FALSE(list_.EndReached());
  SendMessageW(list, WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_TRUE(list_.EndReached());
  // EndReached returns a reference, so the test clears the flag by assigning to it.
  list_.EndReached() = false;
  SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Scroll().nPos, 35);
  EXPECT_FALSE(list_.EndReached());

  SendMessageW(list, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(Scroll().nPos, 0);
  SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(Scroll().nPos, 35);
  EXPECT_TRUE(list_.EndReached());
  // WM_USER+5 does nothing.
  EXPECT_EQ(SendMessageW(list, ygz::ui::kMsgSearchListIgnored, 1, 1), 0);
}

TEST_F(SearchListTest, MeasuredRowsAndDealtMarking) {
  // Both rows get data 42, one below and one above. The test expects MarkDealt(42) to give the
  // upper row image2 2 while the lower row keeps 3.
  const int index = list_.InsertItem(kRow, 1, 3, 4, 7, 1, 0, false);
  list_.SetItemData(index, 42);
  const int upper = list_.InsertItem(kRow, 1, 3, 4, 7, 1, 0, true);
  list_.SetItemData(upper, 42);
  EXPECT_GT(list_.Model().FindRow(index)->height, 20);
  list_.MarkDealt(42);
  EXPECT_EQ(list_.Model().FindRow(upper)->image2, 2);
  EXPECT_EQ(list_.Model().FindRow(index)->image2, 3);
}

}  // namespace
