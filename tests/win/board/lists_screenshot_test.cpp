// Fills both lists with sample rows in a visible window and keeps a
// screenshot of it as a build artefact (build/win64/screenshots/lists.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "base/clock.h"
#include "board/row_markup.h"
#include "board/ui/html_list_ctrl.h"
#include "board/ui/html_scroll_list_ctrl.h"
#include "board/ui/row_image_list.h"
#include "list_test_window.h"
#include "win/support/message_pump.h"
#include "win/support/service_fixture.h"
#include "win/support/window_screenshot.h"

namespace {

// Builds six listings with IDs 9001 to 9006, since id is incremented before each use. They mix
// message types 1 and 2, states 1 and 2, and levels 0 and 1, and one has content long enough to
// wrap across lines.
std::vector<ygz::ListingRecord> SampleListings(std::int64_t nowMs) {
  struct Sample {
    int msgType;
    int state;
    int level;
    const char* content;
    const char* contact;
    const char* phone;
    int minutesAgo;
  } samples[] = {
      {2, 1, 1, "郑州到北京，求9.6米厢式车，货重12吨，明天上午装货，价格面议", "李先生", "13812345678", 2},
      {1, 1, 0, "本车6.8米高栏，现在洛阳，求回北京方向货源", "张师傅", "15937654321", 5},
      {2, 2, 1, "上海到郑州 食品 8吨 已成交", "王", "12345", 40},
      {2, 1, 0,
       "广州发往乌鲁木齐，电子产品二十吨，需要17.5米平板车一辆，要求证件齐全，押金可谈，"
       "另有零担货物若干，有意者请尽快联系，长期合作优先考虑",
       "赵经理", "0371-66668888", 90},
      {1, 1, 1, "13米半挂，北京出发去西安，今天下午可装", "刘", "18600001111", 1500},
      {2, 1, 0, "郑州到天津，钢材30吨", "陈", "13700002222", 3000},
  };
  std::vector<ygz::ListingRecord> listings;
  int id = 9000;
  for (const auto& s : samples) {
    ygz::ListingRecord l;
    l.ID = ++id;
    l.msgType = s.msgType;
    l.state = s.state;
    l.userLevel = s.level;
    l.content = s.content;
    l.contact = s.contact;
    l.phone = s.phone;
    // Each addTime is minutesAgo minutes before nowMs, in milliseconds, with the product worked
    // out in 64 bits. For example, 90 minutes gives nowMs - 5 400 000 and 3000 minutes gives nowMs
    // - 180 000 000.
    l.addTime = static_cast<double>(nowMs - static_cast<std::int64_t>(s.minutesAgo) * 60000);
    listings.push_back(l);
  }
  return listings;
}

}  // namespace

// GDI+ is started first and shut down as the last step, after the screenshot has been saved and
// the image list destroyed.
TEST(ListsScreenshot, BothListsWithSampleRows) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);

  constexpr int kWidth = 1000;
  ygz::test::ListTestWindow window(kWidth + 16, 760, true);
  HIMAGELIST images = ygz::ui::CreateRowImageList(GetModuleHandleW(nullptr));
  ASSERT_NE(images, nullptr);
  const COLORREF background = RGB(0xF7, 0xFB, 0xFF);

  ygz::ui::HTMLListCtrl feed;
  // The feed takes the top 400 pixels and the search list runs from 405 to 720, so a 5-pixel strip
  // separates them; only the feed has a border.
  ASSERT_TRUE(feed.Create(window.Handle(), RECT{0, 0, kWidth, 400},
                          WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 123));
  ygz::ui::HTMLScrollListCtrl search;
  ASSERT_TRUE(search.Create(window.Handle(), RECT{0, 405, kWidth, 720},
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 124));
  // Both lists get the same image list, style, font and background, so any difference in the
  // screenshot comes from their rows.
  for (auto* setup : {&feed}) {
    setup->SetImageList(images);
    setup->SetStyle(6);
    setup->SetFont(16, "宋体");
    setup->SetBkColor(background);
  }
  search.SetImageList(images);
  search.SetStyle(6);
  search.SetFont(16, "宋体");
  search.SetBkColor(background);

  ygz::DisplaySettings settings;
  settings.fontFace = "宋体";
  settings.fontSize = 16;
  settings.textColor = "1F2D3D";
  settings.searchWordColor = "E0301E";
  settings.keyWordColor = "D35400";
  settings.telColor = "1565C0";
  settings.keyWords = "北京,郑州";
  settings.searchWord = "厢式车";
  ygz::RowContext context;
  context.listWidth = kWidth;
  context.nowMs = ygz::SystemClock::Instance().NowMs();

  const auto listings = SampleListings(context.nowMs);
  for (std::size_t i = 0; i < listings.size(); ++i) {
    ygz::RowContext rowContext = context;
    // Only the second listing, ID 9002, is built with the mask hint.
    rowContext.mask = i == 1;  // one row with the mask hint
    // Listings for which Feed yields nothing are skipped, so feed row indexes follow inserted
    // rows, not sample positions.
    if (auto row = ygz::RowMarkup::Feed(listings[i], settings, rowContext)) {
      const int index = feed.InsertItem(row->text, row->image1, row->image2, row->image3, row->image4, 1, 0, false);
      feed.SetItemData(index, row->data);
    }
  }
  // Sent only after every feed row is inserted.
  SendMessageW(feed.Handle(), ygz::ui::kMsgSetFeedRange, 120, 0);
  const std::vector<std::string> keywords{"郑州", "钢材"};
  for (std::size_t i = 0; i < listings.size(); ++i) {
    // Rows are built against the keyword list, and the last InsertItem argument is true for even
    // i, that is listings 9001, 9003 and 9005.
    if (auto row = ygz::RowMarkup::Search(listings[i], settings, keywords, context)) {
      const int index =
          search.InsertItem(row->text, row->image1, row->image2, row->image3, row->image4, 1, 0, i % 2 == 0);
      search.SetItemData(index, row->data);
    }
  }
  // The scroll range is recomputed once, after the last insert.
  search.UpdateScrollRange();
  // Marks the last sample, ID 9006, as dealt.
  feed.MarkDealt({9006});

  // Select the second feed row, as a click would.
  const auto& rows = feed.Model().Rows();
  // Guards the rows[1] read below; the click lands 3 pixels under the top of that row's rectangle
  // at x = 60.
  ASSERT_GE(rows.size(), 2u);
  const int selectedTop = rows[1].rect.top;
  SendMessageW(feed.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, selectedTop + 3));
  ASSERT_EQ(feed.GetSelected(), 1);

  SetForegroundWindow(window.Handle());
  // Posted messages are handled and the window painted before any pixel is read, so GetPixel sees
  // the finished drawing.
  ASSERT_TRUE(ygz::test::PumpPosted());
  UpdateWindow(window.Handle());

  // The selected row is filled with the selection colour, the others with
  // the background.
  HDC dc = GetDC(feed.Handle());
  // Both probes sit at x = 42, 3 pixels inside their rows: the selected row must show the
  // selection colour and row 0 the background.
  EXPECT_EQ(GetPixel(dc, 42, selectedTop + 3), RGB(0xDF, 0xE9, 0xF5));
  EXPECT_EQ(GetPixel(dc, 42, rows[0].rect.top + 3), background);
  ReleaseDC(feed.Handle(), dc);

  // Saved under the name "lists".
  EXPECT_TRUE(ygz::test::SaveScreenshot(window.Handle(), "lists"));

  ImageList_Destroy(images);
  Gdiplus::GdiplusShutdown(token);
}
