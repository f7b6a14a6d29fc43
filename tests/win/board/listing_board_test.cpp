// The main window against ygz-service: the feed's first page and count,
// filters, hide dealt, mask, font size, city change, exit, the filter strip
// at every width and the tool bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board/row_markup.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/board_messages.h"
#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "store/listing_tables.h"
#include "store/local_store.h"
#include "store/settings_tables.h"
#include "win/support/response_probe.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

// Each test starts logged in to the service but with no board; Open creates the board with the
// options the test chooses. TearDown removes the board, then waits for background work, then
// removes the environment.
class ListingBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
  }

  // Opens the window and waits for the first page.
  ygz::ui::ListingBoard& Open(ygz::ui::ListingBoardOptions options = {}) {
    // Short poll and restart pauses let polls and restarts finish within a PumpUntil. A screen
    // width of 0 counts as unset and becomes 1024, which the tool bar test relies on.
    options.feedTiming.pollIntervalMs = 300;
    options.feedTiming.restartPauseMs = 50;
    if (options.screenWidth == 0) options.screenWidth = 1024;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    EXPECT_NE(board_->Create(), nullptr);
    // EXPECT rather than ASSERT, since a fatal assertion cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
    return *board_;
  }

  // Item data of every row, top row first, which the tests compare against listing ids.
  std::vector<std::int32_t> RowIds() {
    std::vector<std::int32_t> ids;
    auto& list = board_->FeedList();
    for (int i = 0; i < list.GetItemCount(); ++i) ids.push_back(list.GetItemData(i));
    return ids;
  }

  std::string Label(int id) { return ygz::ui::GetWindowTextUtf8(GetDlgItem(board_->Handle(), id)); }

  // Sent, not posted, so the command has been handled when the call returns.
  void Command(int id) { SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  void TearDown() override {
    board_.reset();
    // A relogin of the window may still wait on the service.
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }

  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::ListingBoard> board_;
};

TEST_F(ListingBoardTest, ShowsTheFirstPageNewestOnTopWithTheServiceCount) {
  auto& board = Open();
  // 50 rows is a full first page, fewer than the service's count of 60.
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50 && board.Feed().FeedCount() > 0; }));
  const std::vector<std::int32_t> ids = RowIds();
  // Ids ascend when read from the bottom, so the newest listing is on top.
  EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend())) << "newest first";
  // The seed holds 60 listings for 郑州; the label shows "resultCount".
  EXPECT_EQ(board.Feed().FeedCount(), 60);
  EXPECT_TRUE(PumpUntil([&] { return Label(IDC_FEED_COUNT) == "60"; }));
  EXPECT_EQ(Label(IDC_CITY_LABEL), "郑州");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(board.Handle()), "运格栈");
  EXPECT_TRUE(board.Tray().Shown());
  EXPECT_EQ(board.Tray().Tip(), ygz::ui::Widen(ygz::ui::TrayTipText(env_->App().Session().Snapshot().companyName,
                                                                   env_->App().Session().Snapshot().number)));

  // New listings come in at the top.
  const Json::Value added = env_->Control("POST", "listings", R"({"cityCode": "4101", "count": 3})");
  ASSERT_EQ(added["ids"].size(), 3u);
  // The last id added (ids[2]) is the newest and must head the list, with ids[1] and ids[0] below
  // it.
  const std::int32_t newest = added["ids"][2].asInt();
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0 && RowIds().front() == newest; }));
  EXPECT_EQ(RowIds()[1], added["ids"][1].asInt());
  EXPECT_EQ(RowIds()[2], added["ids"][0].asInt());
}

TEST_F(ListingBoardTest, FilterButtonsRestartTheFeedAndTheActiveOneDoesNothing) {
  auto& board = Open();
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50; }));
  ASSERT_NE(board.Tools().Find(IDC_FILTER_ALL), nullptr);
  EXPECT_TRUE(board.Tools().Find(IDC_FILTER_ALL)->Checked());

  // A marker row survives only when no restart empties the list.
  board.FeedList().InsertItem("marker", 0, 3, 4, 7, 1, 0, true);
  board.FeedList().SetItemData(0, 42);
  Command(IDC_FILTER_ALL);
  // Handles anything the command posted, so a restart posted by it would already have run.
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_EQ(board.Feed().FeedMsgType(), "0");
  EXPECT_EQ(RowIds().front(), 42);

  // For each other filter the restart has ended by the time Command returns. The new page holds
  // only rows with that filter's icon, and the marker is gone.
  for (const auto& [command, type, icon] : {std::tuple{IDC_FILTER_VEHICLE, "1", ygz::kIconVehicle},
                                           std::tuple{IDC_FILTER_CARGO, "2", ygz::kIconCargo}}) {
    SCOPED_TRACE(type);
    Command(command);
    EXPECT_EQ(board.Feed().FeedMsgType(), type);
    EXPECT_TRUE(board.Tools().Find(command)->Checked());
    EXPECT_FALSE(board.Tools().Find(IDC_FILTER_ALL)->Checked());
    EXPECT_FALSE(board.RestartRunning());
    ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));
    const auto& rows = board.FeedList().Model().Rows();
    EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [&](const auto& row) { return row.image1 == icon; }));
    const auto ids = RowIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 42), 0);
  }
}

TEST_F(ListingBoardTest, HideDealtDropsDealtRowsAndMaskHidesContacts) {
  auto& board = Open();
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50; }));
  const std::vector<std::int32_t> before = RowIds();
  // JSON body naming the second and fourth rows' listings.
  const std::string deal = "{\"ids\": [" + std::to_string(before[1]) + "," + std::to_string(before[3]) + "]}";
  env_->Control("POST", "deal", deal);
  // The dealt mark of the next poll changes the state icon.
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().Model().Rows()[1].image2 == ygz::kIconDealt; }));

  Command(IDC_HIDE_DEALT);
  EXPECT_TRUE(board.HideDealt());
  // The restart's first page, less its dealt listings (the seed has some too).
  auto openShown = [&] {
    const auto shown = board.Feed().ShownListings();
    return std::count_if(shown.begin(), shown.end(), [](const auto& l) { return l.state != 2; });
  };
  // ShownListings holds the restart's full page of 50, while the list shows only those whose state
  // is not 2.
  ASSERT_TRUE(PumpUntil([&] { return board.Feed().ShownListings().size() == 50; }));
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == openShown(); }))
      << board.FeedList().GetItemCount() << " rows";
  // Under 49 of 50 means at least two shown listings are dealt.
  EXPECT_LT(openShown(), 49);
  const auto ids = RowIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), before[1]), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), before[3]), 0);
  const auto& rows = board.FeedList().Model().Rows();
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row.image2 == ygz::kIconDealt; }));

  // The mask puts the hint in place of every contact and phone.
  auto masked = [&] {
    const auto& all = board.FeedList().Model().Rows();
    return std::count_if(all.begin(), all.end(),
                         [](const auto& row) { return row.text.find(ygz::kMaskHint) != std::string::npos; });
  };
  // The mask toggles: no row holds the hint before, every row while it is on, and none once it is
  // off again.
  EXPECT_EQ(masked(), 0);
  Command(IDC_MASK);
  EXPECT_TRUE(board.Mask());
  EXPECT_EQ(masked(), board.FeedList().GetItemCount());
  Command(IDC_MASK);
  EXPECT_EQ(masked(), 0);
}

TEST_F(ListingBoardTest, FontSizeStepsBetweenSixteenAndThirtyTwo) {
  auto& board = Open();
  // Message boxes raised on this thread by the board or its notice are answered, and their texts
  // kept for the checks.
  DialogAnswerer answers(GetCurrentThreadId(), {board.Handle(), board.Notice().Handle()});
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50; }));
  auto storedSize = [&] {
    ygz::SystemSetTable set;
    set.SetFilter("Id = 1");
    return set.Open(env_->MainDb()) ? set.FrmFontSize : -1;
  };
  const int start = board.Display().fontSize;
  ASSERT_GE(start, 16);
  // Steps of 4 down to 16; a start of 24, for example, takes two clicks.
  for (int size = start; size > 16; size -= 4) Command(IDC_FONT_SMALLER);
  EXPECT_EQ(board.Display().fontSize, 16);
  answers.Clear();
  // Kept to show that the refused step leaves the rows as they were.
  const int height = board.FeedList().Model().Rows()[0].height;
  Command(IDC_FONT_SMALLER);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"字体已经是最小号！"});
  EXPECT_EQ(board.Display().fontSize, 16);
  EXPECT_EQ(board.FeedList().Model().Rows()[0].height, height);

  Command(IDC_FONT_LARGER);
  EXPECT_EQ(board.Display().fontSize, 20);
  // The size is stored at once in SystemSet row Id 1; storedSize gives -1 when the table cannot be
  // opened.
  EXPECT_EQ(storedSize(), 20);
  EXPECT_EQ(board.FeedList().GetItemCount(), 50) << "rebuilt from the shown listings";
  EXPECT_GT(board.FeedList().Model().Rows()[0].height, height);
  // 20 + 3 × 4 = 32, the largest size, so the next step is refused with a message and the stored
  // size stays 32.
  for (int i = 0; i < 3; ++i) Command(IDC_FONT_LARGER);
  EXPECT_EQ(board.Display().fontSize, 32);
  answers.Clear();
  Command(IDC_FONT_LARGER);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"字体已经是最大号！"});
  EXPECT_EQ(storedSize(), 32);
}

TEST_F(ListingBoardTest, CityChangeEmptiesTheCacheAndShowsOnlyTheNewCity) {
  auto& board = Open();
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50; }));
  // The backlog fills the cache with 郑州's listings.
  auto cached = [&] {
    ygz::AllInfoTable cache;
    // -1 when the cache cannot be opened, so the wait below fails rather than passes.
    return cache.Open(env_->CacheDb()) ? cache.GetRecordCount() : -1;
  };
  ASSERT_TRUE(PumpUntil([&] { return cached() > 0; }));
  const std::vector<std::int32_t> before = RowIds();

  // The label and the session's city change before ChangeCity returns; the rows arrive later.
  board.ChangeCity("洛阳", "4103");
  EXPECT_EQ(Label(IDC_CITY_LABEL), "洛阳");
  EXPECT_EQ(env_->App().Session().Snapshot().CurrentCityCode, "4103");
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50; }));
  for (std::int32_t id : RowIds()) EXPECT_EQ(std::count(before.begin(), before.end(), id), 0) << id;
  // rfind with position 0 tests a prefix: each start city begins with 洛阳.
  for (const auto& listing : board.Feed().ShownListings()) EXPECT_EQ(listing.startCity.rfind("洛阳", 0), 0u);
  // Whatever the cache holds now was fetched for 洛阳.
  ygz::AllInfoTable cache;
  ASSERT_TRUE(cache.Open(env_->CacheDb()));
  for (; !cache.IsEOF(); cache.MoveNext()) {
    EXPECT_EQ(std::count(before.begin(), before.end(), static_cast<std::int32_t>(cache.ID)), 0);
  }
}

TEST_F(ListingBoardTest, ExitAsksFirstThenSignsOutAndRemovesTheTrayIcon) {
  auto& board = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {board.Handle(), board.Notice().Handle()});
  // Cancel leaves the board open with its tray icon.
  answers.Answer(IDCANCEL);
  Command(ID_TRAY_EXIT);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"您是否确认退出？"});
  EXPECT_FALSE(board.Closed());
  EXPECT_TRUE(board.Tray().Shown());

  // A pending republish job changes the exit question to the one about unfinished republishing.
  Json::Value job;
  job["reqType"] = "4";
  job["copyOfID"] = "1000001";
  env_->App().AddRepublishJob(job, 3, 5);
  // Clearing the recorded requests means the check below counts only what the exit sent.
  env_->Control("DELETE", "requests");
  answers.Clear();
  answers.Answer(IDOK);
  Command(ID_TRAY_EXIT);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"您设定的自动重发还未完成，确定退出？"});
  EXPECT_TRUE(board.Closed());
  EXPECT_FALSE(board.Tray().Shown());
  EXPECT_FALSE(board.Feed().FeedRunning());
  const auto signOuts = env_->Requests("12");
  ASSERT_EQ(signOuts.size(), 1u);
  EXPECT_EQ(signOuts[0]["userName"].asString(), "demo");
  ygz::AllInfoTable cache;
  ASSERT_TRUE(cache.Open(env_->CacheDb()));
  // Exiting also empties the listing cache.
  EXPECT_EQ(cache.GetRecordCount(), 0);
}

// Requests answer 3 s late, so the cargo filter's restart waits on a feed thread that is inside a
// request. The tree double click, hide dealt and exit are posted before it and so are handled
// during that wait. The test expects the exit to close the board, with one question and one
// sign-out, and the city change never to happen.
TEST_F(ListingBoardTest, ARestartIsOneAtATimeAndTheExitWinsOverWhatWasAskedMeanwhile) {
  auto& board = Open();
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50; }));
  DialogAnswerer answers(GetCurrentThreadId(), {board.Handle(), board.Notice().Handle()});
  answers.Answer(IDOK);
  // The service answers 3 s late from now on, so the filter's restart waits
  // for a feed thread that is inside a request, handling messages meanwhile.
  const std::size_t polls = env_->Requests("3").size();
  env_->Control("POST", "faults", R"({"kind": "delay", "count": 1000, "delayMs": 3000})");
  ASSERT_TRUE(PumpUntil([&] { return env_->Requests("3").size() > polls; }));
  HWND tree = GetDlgItem(board.Handle(), IDC_REGION_TREE);
  HTREEITEM province = TreeView_GetRoot(tree);
  ASSERT_NE(province, nullptr);
  TreeView_SelectItem(tree, TreeView_GetChild(tree, province) ? TreeView_GetChild(tree, province) : province);
  // Static so the address stays valid for as long as the posted notification may sit in the queue.
  static NMHDR doubleClick{};
  doubleClick = NMHDR{tree, IDC_REGION_TREE, static_cast<UINT>(NM_DBLCLK)};
  // Asked for during the wait: a city change by the region tree, hide dealt,
  // and the exit from the tray menu.
  PostMessageW(board.Handle(), WM_NOTIFY, IDC_REGION_TREE, reinterpret_cast<LPARAM>(&doubleClick));
  PostMessageW(board.Handle(), WM_COMMAND, MAKEWPARAM(IDC_HIDE_DEALT, BN_CLICKED), 0);
  PostMessageW(board.Handle(), WM_COMMAND, ID_TRAY_EXIT, 0);
  // Sent after the posts; the restart runs inside this call and handles the posted messages while
  // it waits.
  Command(IDC_FILTER_CARGO);
  // Up to 30 s, since each request now takes 3 s.
  ASSERT_TRUE(PumpUntil([&] { return board.Closed(); }, 30000));
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"您是否确认退出？"}) << "one question, asked once";
  // Nothing ran after the exit: no feed thread again, and the held city
  // change was dropped. (Held restarts run right after the running one, or
  // from messages already posted.)
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_FALSE(board.Feed().FeedRunning());
  // The label still shows the old city, so the held city change was dropped.
  EXPECT_EQ(Label(IDC_CITY_LABEL), "郑州");
  EXPECT_FALSE(board.Tray().Shown());
  EXPECT_EQ(env_->Requests("12").size(), 1u) << "signed out once";
}

TEST_F(ListingBoardTest, KeepsAnsweringDuringReloginAndRestartWhileTheServiceDoesNotAnswer) {
  auto& board = Open();
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() == 50; }));
  // Every reply comes after the client's time-outs from now on.
  const std::size_t polls = env_->Requests("3").size();
  // 8 s replies run past the client's time-outs, so both the relogin and the restart wait on
  // failing requests.
  env_->Control("POST", "faults", R"({"kind": "delay", "count": 1000, "delayMs": 8000})");
  ASSERT_TRUE(PumpUntil([&] { return env_->Requests("3").size() > polls; }));  // a poll is on its way
  {
    ygz::test::ResponseProbe probe(board.Handle());
    // The reconnection timer is armed and fires: the relogin waits on the service.
    PostMessageW(board.Handle(), ygz::ui::kMsgArmReconnect, 1, 0);
    ASSERT_TRUE(PumpUntil([&] { return board.KeepAlive().Reconnect().Running(); }));
    // A filter change restarts the feed, whose thread is inside a request.
    // (The restart runs inside the handling of this message, pumping while it
    // waits; the test's own pump sees it only once it is over.)
    PostMessageW(board.Handle(), WM_COMMAND, MAKEWPARAM(IDC_FILTER_CARGO, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return board.Feed().FeedMsgType() == "2" && !board.RestartRunning(); }, 30000));
    // The window answered every probe within 250 ms while both waits were under way.
    EXPECT_LT(probe.LongestMs(), 250) << "over " << probe.Samples() << " round trips";
    // More than 20 samples ensure the longest time covers the restart's wait, not just a moment of
    // it.
    EXPECT_GT(probe.Samples(), 20);
  }
  // Cleared here because this fixture's TearDown does not reset faults.
  env_->Control("POST", "faults", R"({"kind": "none", "count": 0})");
}

TEST_F(ListingBoardTest, TheFilterStripKeepsItsControlsApartAtEveryWidth) {
  auto& board = Open();
  const int strip[] = {IDC_CITY_LABEL,     IDC_WEATHER_TEXT,   IDC_WEATHER_PICTURE, IDC_SCROLL,
                       IDC_MASK,           IDC_HIDE_DEALT,     IDC_FONT_LABEL,      IDC_FONT_SMALLER,
                       IDC_FONT_LARGER,    IDC_COUNT_CAPTION,  IDC_FEED_COUNT,      IDC_KEYWORD_COMBO,
                       IDC_KEYWORD_SEARCH, IDC_SEARCH_PRESETS, IDC_SEARCH_HISTORY,  IDC_SEARCH_OPEN};
  for (int width : {1024, 1100, 1280, 1366}) {
    // Only the width changes; the height stays at 740.
    MoveWindow(board.Handle(), 0, 0, width, 740, TRUE);
    std::vector<std::pair<int, RECT>> shown;
    for (int id : strip) {
      RECT rect{};
      GetWindowRect(GetDlgItem(board.Handle(), id), &rect);
      // Controls of no width, including any the board lacks (their rectangle stays zero), are left
      // out of the overlap check.
      if (rect.right > rect.left) shown.emplace_back(id, rect);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        RECT both{};
        // Every pair of shown controls is checked, so any overlap names both controls and the
        // width.
        EXPECT_FALSE(IntersectRect(&both, &shown[i].second, &shown[j].second))
            << "controls " << shown[i].first << " and " << shown[j].first << " at " << width << " pixels";
      }
    }
    RECT combo{};
    GetWindowRect(GetDlgItem(board.Handle(), IDC_KEYWORD_COMBO), &combo);
    EXPECT_GE(combo.right - combo.left, 120) << width;
    // The count keeps its place and size however narrow the window.
    RECT count{};
    GetWindowRect(GetDlgItem(board.Handle(), IDC_FEED_COUNT), &count);
    // The count is exactly 80 px wide at every width.
    EXPECT_EQ(count.right - count.left, 80) << width;
  }
}

TEST_F(ListingBoardTest, ToolBarFollowsToolsSetAndRebuildsWithoutDuplicates) {
  auto commands = [](const ygz::ui::ToolBar& bar) {
    std::vector<int> ids;
    for (const auto& button : bar.Buttons()) ids.push_back(button->Id());
    return ids;
  };
  // The left edge in the board's client coordinates, which the expected positions use.
  auto left = [&](const ygz::ui::ImageButton* button) {
    RECT r;
    GetWindowRect(button->Handle(), &r);
    MapWindowPoints(nullptr, board_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r.left;
  };
  // Counts the image buttons that have one of the tool command ids; a rebuild that left old
  // buttons behind would raise the count.
  auto imageButtons = [&] {
    int count = 0;
    EnumChildWindows(
        board_->Handle(),
        [](HWND child, LPARAM n) {
          wchar_t name[32] = L"";
          GetClassNameW(child, name, 32);
          const int id = GetDlgCtrlID(child);
          if (std::wstring(name) == L"YgzImageButton" && (id > 33000 || id == 1010 || id == 1011 || id == 1017 ||
                                                          id == 1013 || id == 1014 || id == 1142 || id == 1015)) {
            ++*reinterpret_cast<int*>(n);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  };

  // 1024 pixels: toolMax 10, all nine main-menu tools fit.
  auto& board = Open();
  // The order the bar must show, main-menu tools first.
  const std::vector<int> all{1017, 1010, 1011, 1015, 1014, 1142, 33072, 33071, 33074};
  EXPECT_EQ(commands(board.Tools()), all);
  EXPECT_EQ(board.Tools().More(), nullptr);
  EXPECT_TRUE(board.Tools().OverflowNames().empty());
  // Buttons start at 220 and are 60 px apart, so Customise follows the nine at 220 + 540 = 760.
  EXPECT_EQ(left(board.Tools().Buttons()[0].get()), 220);
  EXPECT_EQ(left(board.Tools().Customise()), 220 + 60 * 9);
  // Removed before the narrow board is opened, so only one board exists at a time.
  board_.reset();

  // 800 pixels: toolMax 7; the last two go to the overflow menu.
  ygz::ui::ListingBoardOptions narrow;
  narrow.screenWidth = 800;
  Open(narrow);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(commands(board_->Tools()), std::vector<int>(all.begin(), all.begin() + 7));
    EXPECT_EQ(board_->Tools().OverflowNames(), (std::vector<std::string>{"里程", "货运合同"}));
    ASSERT_NE(board_->Tools().More(), nullptr);
    // More takes the eighth slot at 640, and Customise sits 30 px further on at 670.
    EXPECT_EQ(left(board_->Tools().More()), 220 + 60 * 7);
    EXPECT_EQ(left(board_->Tools().Customise()), 250 + 60 * 7);
    // Seven tool buttons plus two other image buttons; the same count in every round shows the
    // rebuild leaves no duplicates.
    EXPECT_EQ(imageButtons(), 7 + 2);
    // Rebuilt at the end of each round, so rounds 1 and 2 check a rebuilt bar.
    board_->RebuildToolBar();
  }
}

}  // namespace
