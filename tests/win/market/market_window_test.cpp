// The market window (行情) against ygz-service: opened from its tool on the
// tool bar, its table against the listings the feed cached, re-posts
// counted once, hovering and double-clicks that start route searches, and
// the hints for no figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#include <sqlite3.h>

#include "board/ui/listing_board.h"
#include "board/ui/tool_bar.h"
#include "board_command_ids.h"
#include "board_test_support.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/image_button.h"
#include "market.h"
#include "market/ui/market_features.h"
#include "market/ui/market_window.h"
#include "platform/wide_text.h"
#include "search/ui/search_features.h"
#include "search/ui/search_panel.h"
#include "settings/tool_customisation.h"
#include "store/sqlite_db.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::PumpUntil;
using ygz::ui::MarketWindow;

// One day in milliseconds, 24 × 3600 × 1000 = 86,400,000. CachedCopies counts only the rows whose
// addTime is at most this far behind the clock.
constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;

// One row of the market table as the test reads it back. Province rows are written flush left and
// city rows indented. The ratio stays text because a row without vehicle listings shows a dash
// instead of a number.
struct TableRow {
  std::string name;  // without the indent of a city row
  bool province;
  int cargo;
  int vehicle;
  std::string ratio;
};

// Reads one cell through LVM_GETITEMTEXTW into a 128-character buffer, so longer text comes back
// cut short. Column 0 is the name, 1 and 2 the cargo and vehicle counts, and 3 the ratio.
std::string CellText(HWND table, int row, int column) {
  wchar_t buffer[128] = L"";
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 128;
  SendMessageW(table, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return ygz::ui::Narrow(buffer);
}

std::vector<TableRow> ReadTable(HWND table) {
  std::vector<TableRow> rows;
  const int count = static_cast<int>(SendMessageW(table, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string name = CellText(table, i, 0);
    // A row is a province when its name does not start with a space, so " 上海" is a city row and
    // becomes "上海" once the leading spaces are erased.
    const bool province = name.rfind(' ', 0) != 0;
    name.erase(0, name.find_first_not_of(' '));
    // std::stoi throws on a count cell that is not a number, which fails the test instead of
    // reading a zero.
    rows.push_back({name, province, std::stoi(CellText(table, i, 1)), std::stoi(CellText(table, i, 2)),
                    CellText(table, i, 3)});
  }
  return rows;
}

// A double-click on a row of the table, as the mouse gives it.
void DoubleClickRow(HWND table, int row) {
  RECT item{};
  // LVM_GETITEMRECT takes the part of the item to measure in the left field, so LVIR_BOUNDS is
  // stored there before the send, and the whole row's rectangle comes back in its place.
  item.left = LVIR_BOUNDS;
  SendMessageW(table, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  // The point lies 30 pixels into the row and halfway down it, in the list view's client
  // coordinates, which are what WM_LBUTTONDBLCLK carries.
  SendMessageW(table, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(item.left + 30, (item.top + item.bottom) / 2));
}

// Each test gets a logged-in environment and a listing board polling its feed every 500 ms. The
// search panel and the market features are wired to the board, and the market's route callback
// starts searches on that panel.
class MarketWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    ygz::ui::ListingBoardOptions options;
    options.feedTiming.pollIntervalMs = 500;
    options.screenWidth = 1280;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    panel_ = ygz::ui::ConnectSearchFeatures(*board_, env_->App(), ygz::SearchTiming{300, 20, 20});
    ygz::ui::SearchPanel* panel = panel_.get();
    ygz::ui::ConnectMarketFeatures(*board_, env_->App(),
                                   [panel](const ygz::RouteSearch& route) { return panel->StartRoute(route); });
    ASSERT_NE(board_->Create(), nullptr);
    MoveWindow(board_->Handle(), 0, 0, 1100, 740, TRUE);
    // Waiting for the first feed items means the board's poll is running before any test publishes
    // or reads the cache.
    ASSERT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
  }
  // The panel and board are reset first, then background work is waited for, and only then does
  // the environment go, since the board and panel were built on its App().
  void TearDown() override {
    panel_.reset();
    board_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }

  // Published by demo from 郑州 to 上海 (a re-publication when copyOf is set).
  std::int32_t Publish(const std::string& content, const std::string& msgType, std::int32_t copyOf = 0) {
    // Sends a reqType 4 request straight through a new request client with the session's user
    // name, password and id. copyOfID stays empty unless copyOf is nonzero.
    const ygz::UserSessionData session = env_->App().Session().Snapshot();
    Json::Value request(Json::objectValue);
    request["reqType"] = "4";
    request["userName"] = session.userName;
    request["userPwd"] = session.userPwd;
    request["userID"] = static_cast<Json::Int64>(session.userID);
    request["copyOfID"] = copyOf ? std::to_string(copyOf) : "";
    request["startCity"] = "4101";
    request["endCity"] = "3101";
    request["msgType"] = msgType;
    request["content"] = content;
    request["contacts"] = "张建国";
    request["phone"] = "13903711234";
    Json::Value reply;
    // EXPECT is used instead of ASSERT because gtest's fatal assertions only compile in functions
    // returning void. A failed send still returns the reply's msgID, which jsoncpp reads as 0 when
    // it is absent.
    EXPECT_EQ(env_->App().NewRequestClient()->SendRequest(request, reply), 0);
    return reply["msgID"].asInt();
  }

  // Opens the cache read-only afresh on each call, so repeated calls inside PumpUntil see rows the
  // feed has written since. -1 stands for a cache that cannot be opened or a query with no value.
  std::int64_t Scalar(const std::string& sql, const ygz::SqlParams& params = {}) {
    ygz::SqliteDb db;
    if (!db.Open(env_->CacheDb(), ygz::SqliteDb::Mode::ReadOnly)) return -1;
    const auto value = db.QueryScalar(sql, params);
    return value ? ygz::SqlValueToInt(*value) : -1;
  }

  // Every listing of the feed is in the cache (the backlog is done and the
  // polls wrote theirs), the listings with these ids among them.
  void WaitForCache(const std::vector<std::int32_t>& ids) {
    // Each id must be cached exactly once, and the cache must hold as many rows as the board's
    // feed counts. The wait therefore ends only when the cache writes have caught up with the
    // feed.
    ASSERT_TRUE(PumpUntil([&] {
      for (std::int32_t id : ids) {
        if (Scalar("SELECT count(*) FROM T_ALLINFO WHERE ID = ?", {std::int64_t{id}}) != 1) return false;
      }
      return Scalar("SELECT count(*) FROM T_ALLINFO") == board_->Feed().FeedCount();
    }));
  }

  // Copies in the cache of each destination and kind within the last day.
  std::map<std::pair<std::string, int>, int> CachedCopies() {
    // Counts the cached rows for each (endCity, msgType) pair added within the last day,
    // re-publications included. The window's figures are checked against these counts, less the
    // copies the test made.
    std::map<std::pair<std::string, int>, int> copies;
    ygz::SqliteDb db;
    EXPECT_TRUE(db.Open(env_->CacheDb(), ygz::SqliteDb::Mode::ReadOnly));
    ygz::SqliteStatement groups;
    EXPECT_TRUE(groups.Prepare(db.Handle(),
                               "SELECT endCity, msgType, count(*) FROM T_ALLINFO WHERE addTime >= ? "
                               "GROUP BY endCity, msgType"));
    EXPECT_TRUE(groups.Bind({ygz::SystemClock::Instance().NowMs() - kDayMillis}));
    while (groups.Step() == SQLITE_ROW) {
      copies[{groups.ColumnText(0), static_cast<int>(groups.ColumnInt(1))}] = static_cast<int>(groups.ColumnInt(2));
    }
    return copies;
  }

  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::ListingBoard> board_;
  std::unique_ptr<ygz::ui::SearchPanel> panel_;
};

// What the test sees of the market window the tool opened. The window runs
// modally, so a timer that fires inside its loop drives it, one step a tick.
struct ModalRun {
  MarketWindow* window = nullptr;
  // The step is 0 until the first filled view is read, 1 once the week button was clicked, and 2
  // when the window was closed or the double-click was sent. No tick acts at 2.
  int step = 0;
  std::wstring status;
  std::vector<TableRow> day;
  std::vector<TableRow> week;
  // Runs just before the double-click; this test uses it to clear the service's recorded requests.
  std::function<void()> beforeSearch;
  // True when the window had ended by the time the double-click's message returned.
  bool searched = false;
  bool busy = false;  // a step pumps messages (screenshots): no step inside it
};
// A timer procedure gets no user pointer, so the shared state goes through this global. It is set
// before SetTimer and cleared after KillTimer.
ModalRun* g_run = nullptr;

// Each tick does at most one step. The first ticks look for the window. Then the day view is read
// and the week button pressed. Then the week view is read and the 上海 row double-clicked.
void CALLBACK DriveMarket(HWND, UINT, UINT_PTR, DWORD) {
  ModalRun& run = *g_run;
  if (run.busy || run.step == 2) return;  // the window is gone once the search started
  if (!run.window) {
    // Several top-level windows may carry the title 行情, so only one whose DialogBase is a
    // MarketWindow is taken. If there is more than one, the last one found wins.
    for (HWND window = FindWindowW(nullptr, L"行情"); window;
         window = FindWindowExW(nullptr, window, nullptr, L"行情")) {
      if (auto* market = dynamic_cast<MarketWindow*>(ygz::ui::DialogBase::FromHandle(window))) run.window = market;
    }
    return;
  }
  MarketWindow& window = *run.window;
  // A tick before the data arrives would read an empty table, and a tick after the window ends
  // would touch a closed window.
  if (window.Ended() || !window.Filled()) return;
  // Screenshots and SendMessage pump messages, so this timer can fire again in the middle of a
  // step. The busy flag turns such nested ticks away.
  run.busy = true;
  if (run.step == 0) {
    wchar_t status[256] = L"";
    GetDlgItemTextW(window.Handle(), IDC_MARKET_STATUS, status, 256);
    run.status = status;
    run.day = ReadTable(window.Table());
    EXPECT_EQ(window.Hint(), L"");
    EXPECT_TRUE(ygz::test::SaveScreenshot(window.Handle(), "market_window"));
    // BM_CLICK presses the week button. The next step waits until the window's span reports the
    // week before it reads the table again.
    SendMessageW(GetDlgItem(window.Handle(), IDC_MARKET_WEEK), BM_CLICK, 0, 0);
    run.step = 1;
  } else if (run.step == 1 && window.Span() == ygz::MarketSpan::kWeek) {
    run.week = ReadTable(window.Table());
    const auto shanghai = std::find_if(run.week.begin(), run.week.end(),
                                       [](const TableRow& row) { return !row.province && row.name == "上海"; });
    // Step 2 is set before the double-click, because the search it starts ends the window, and the
    // guard at the top then keeps later ticks from touching it.
    run.step = 2;
    if (shanghai == run.week.end()) {
      // Without a 上海 row the window is closed instead. The modal loop still ends, and searched
      // stays false for the test to report.
      SendMessageW(window.Handle(), WM_COMMAND, IDC_MARKET_CLOSE, 0);
      run.busy = false;
      return;
    }
    // Clearing the recorded requests here means the first reqType 9 request the test reads later
    // belongs to this search.
    run.beforeSearch();
    // The 上海 row's index in the week table is its row in the list view.
    DoubleClickRow(window.Table(), static_cast<int>(shanghai - run.week.begin()));
    // Read right after the synchronous message, so it is true only if handling the double-click
    // ended the window.
    run.searched = window.Ended();
  }
  run.busy = false;
}

TEST_F(MarketWindowTest, TheToolOpensTheCountsOfTheCacheAndATableDoubleClickSearchesTheRoute) {
  // One cargo load published and re-published twice, and a vehicle listing.
  const std::int32_t load = Publish("郑州->上海 有钢材30吨 求13米平板车", "2");
  ASSERT_GT(load, 0);
  // The second copy re-publishes the first and the third re-publishes the second. 上海 so gets two
  // re-publications on top of the original, and the window is expected to leave both out.
  const std::int32_t again = Publish("郑州->上海 有钢材30吨 求13米平板车", "2", load);
  const std::int32_t third = Publish("郑州->上海 有钢材30吨 求13米平板车", "2", again);
  const std::int32_t vehicle = Publish("郑州->上海 有9.6米厢式车 求货", "1");
  ASSERT_NO_FATAL_FAILURE(WaitForCache({load, again, third, vehicle}));
  // The copies are counted before the window opens, from the same cache file the window reads.
  const auto copies = CachedCopies();

  // 行情 is a tool of the tool set: put on the tool bar by the
  // customisation, its button opens the window.
  const ygz::ToolLists lists = ygz::LoadToolLists(env_->MainDb());
  const auto market = std::find_if(lists.available.begin(), lists.available.end(),
                                   [](const ygz::ToolIcon& tool) { return tool.name == "行情"; });
  ASSERT_NE(market, lists.available.end());
  // AddTool puts 行情 on the shown list and must report Added. RebuildToolBar then creates its
  // button so that Find can return it.
  ASSERT_EQ(ygz::AddTool(env_->MainDb(), lists.shown, *market), ygz::ToolAdd::Added);
  board_->RebuildToolBar();
  ygz::ui::ImageButton* button = board_->Tools().Find(ID_TOOL_MARKET);
  ASSERT_NE(button, nullptr);

  ModalRun run;
  run.beforeSearch = [this] { env_->Control("DELETE", "requests"); };
  g_run = &run;
  // A thread timer with no window. The modal window's loop dispatches it every 50 ms along with
  // the thread's other messages.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, DriveMarket);
  // The click is posted, not sent, so the test thread reaches PumpUntil and that loop delivers the
  // click.
  PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  PostMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  // The click's message returns once the window has closed.
  ASSERT_TRUE(PumpUntil([&] { return run.step == 2; }, 60000));
  KillTimer(nullptr, timer);
  g_run = nullptr;
  EXPECT_TRUE(run.searched) << "the double-click started the search and closed the window";

  // The figures: each city's copies in the cache, the two re-publications
  // not counted; a province the sum of its cities; most cargo first.
  ASSERT_FALSE(run.day.empty());
  int cargo = 0;
  int vehicles = 0;
  std::set<std::string> cities;
  // A province row is followed by its city rows up to the next province, so its figures must equal
  // their sums. For example, cities with 3 and 1 cargo listings make the province show 4.
  for (std::size_t i = 0; i < run.day.size(); ++i) {
    const TableRow& row = run.day[i];
    if (row.province) {
      int sumCargo = 0;
      int sumVehicle = 0;
      for (std::size_t j = i + 1; j < run.day.size() && !run.day[j].province; ++j) {
        sumCargo += run.day[j].cargo;
        sumVehicle += run.day[j].vehicle;
      }
      EXPECT_EQ(row.cargo, sumCargo) << row.name;
      EXPECT_EQ(row.vehicle, sumVehicle) << row.name;
      continue;
    }
    cities.insert(row.name);
    cargo += row.cargo;
    vehicles += row.vehicle;
    // Both re-publications go to 上海, so its cached msgType 2 copies exceed its cargo figure by 2.
    // msgType 2 is counted as cargo and 1 as vehicles, matching how the listings were published.
    const int reposts = row.name == "上海" ? 2 : 0;
    const auto count = [&](int msgType) {
      const auto found = copies.find({row.name, msgType});
      return found == copies.end() ? 0 : found->second;
    };
    EXPECT_EQ(row.cargo, count(2) - reposts) << row.name;
    EXPECT_EQ(row.vehicle, count(1)) << row.name;
    char ratio[16];
    // The ratio is cargo over vehicles to one decimal: 3 cargo and 2 vehicle listings give "1.5".
    // With no vehicle listings the cell must show a dash.
    std::snprintf(ratio, sizeof ratio, "%.1f", row.vehicle ? static_cast<double>(row.cargo) / row.vehicle : 0.0);
    EXPECT_EQ(row.ratio, row.vehicle ? std::string(ratio) : std::string("—")) << row.name;
  }
  int cached = 0;
  // Every destination in the cache must have a city row. The table's total must be the cached
  // total less the two re-publications.
  for (const auto& [key, n] : copies) {
    cached += n;
    EXPECT_EQ(cities.count(key.first), 1u) << key.first << " has a row";
  }
  EXPECT_EQ(cargo + vehicles, cached - 2);
  // The status line must give the cargo sum of the city rows and, after 共收到, every cached copy
  // including re-publications.
  EXPECT_NE(run.status.find(L"有货求车 " + std::to_wstring(cargo) + L" 条"), std::wstring::npos)
      << ygz::ui::Narrow(run.status);
  EXPECT_NE(run.status.find(L"共收到 " + std::to_wstring(cached) + L" 条"), std::wstring::npos);
  // Each province is compared with the province before it in table order. last starts at 0 because
  // the table is expected to open with a province row.
  for (std::size_t i = 1, last = 0; i < run.day.size(); ++i) {
    if (!run.day[i].province) continue;
    EXPECT_GE(run.day[last].cargo, run.day[i].cargo) << "provinces by cargo listings";
    last = i;
  }
  EXPECT_EQ(run.week.size(), run.day.size()) << "the seed is of the last hours";

  // The double-click started a route search from 郑州 to 上海.
  ASSERT_EQ(panel_->Pool().RunningCount(), 1);
  EXPECT_EQ(ygz::ui::Narrow(panel_->Header(panel_->VisibleTab()).Caption()), "[郑州]上海");
  ASSERT_TRUE(PumpUntil([&] { return !env_->Requests("9").empty(); }));
  const Json::Value first = env_->Requests("9").front();
  EXPECT_EQ(first["codition"]["keyWords"], "上海");
  EXPECT_EQ(first["codition"]["startCity"], "4101");
}

TEST_F(MarketWindowTest, HoveringABarShowsItsFiguresAndADoubleClickSearchesItsProvince) {
  ASSERT_NO_FATAL_FAILURE(WaitForCache({}));
  const ygz::UserSessionData session = env_->App().Session().Snapshot();
  ygz::ui::SearchPanel* panel = panel_.get();
  // The window is built directly here, without the tool bar, as a modeless window under the board.
  // It gets the session's city name and code, the system clock and a route callback into the
  // panel.
  MarketWindow window(ygz::ui::MarketContext{env_->CacheDb(), env_->MainDb(), session.CurrentCityName,
                                             session.CurrentCityCode,
                                             [] { return ygz::SystemClock::Instance().NowMs(); },
                                             [panel](const ygz::RouteSearch& route) { return panel->StartRoute(route); }});
  ASSERT_NE(window.Create(board_->Handle()), nullptr);
  ShowWindow(window.Handle(), SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return window.Filled(); }));
  ASSERT_FALSE(window.Report().provinces.empty());
  ygz::ui::MarketChart& chart = window.Chart();
  ASSERT_GT(chart.ShownGroups(), 0);
  const ygz::MarketProvince& top = window.Report().provinces.front();

  // CargoBar gives the rectangle of a shown group's bar in the chart's client coordinates. Group 0
  // is matched against the report's first province.
  const RECT bar = chart.CargoBar(0);
  if (chart.ShownGroups() > 1) {
    const RECT next = chart.CargoBar(1);
    EXPECT_GE(bar.right - bar.left, next.right - next.left) << "the first province has the most cargo listings";
  }
  // The cursor is moved to the same point in screen coordinates that the WM_MOUSEMOVE carries in
  // client coordinates: two pixels inside the bar's left edge and halfway down.
  POINT pointer{bar.left + 2, (bar.top + bar.bottom) / 2};
  ClientToScreen(chart.Handle(), &pointer);
  SetCursorPos(pointer.x, pointer.y);
  SendMessageW(chart.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(bar.left + 2, (bar.top + bar.bottom) / 2));
  EXPECT_EQ(chart.Hovered(), 0);
  // The hover text is the province name, two spaces, then the cargo, vehicle and ratio figures
  // joined by middle dots. The ratio is formatted by CargoPerVehicleText.
  EXPECT_EQ(ygz::ui::Narrow(chart.HoverText()), top.name + "  有货求车 " + std::to_string(top.count.cargo) + " · 有车求货 " +
                                                std::to_string(top.count.vehicle) + " · 货车比 " +
                                                ygz::CargoPerVehicleText(top.count));
  UpdateWindow(chart.Handle());
  EXPECT_TRUE(ygz::test::SaveScreenshot(window.Handle(), "market_window_hover"));
  SendMessageW(chart.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(chart.Hovered(), -1) << "the legend is no bar";

  // A double-click on the bar must end the window and start one route search from the session's
  // city to that province.
  SendMessageW(chart.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(bar.left + 2, (bar.top + bar.bottom) / 2));
  EXPECT_TRUE(window.Ended());
  ASSERT_EQ(panel_->Pool().RunningCount(), 1);
  EXPECT_EQ(ygz::ui::Narrow(panel_->Header(panel_->VisibleTab()).Caption()), "[郑州]" + top.name);
}

TEST_F(MarketWindowTest, AnEmptyCacheOrNoCityGivesAHintInsteadOfAnEmptyChart) {
  // A cache file next to the real one, holding the T_ALLINFO table and no rows.
  const std::string empty = (std::filesystem::path(env_->CacheDb()).parent_path() / "empty.db3").string();
  {
    ygz::SqliteDb db;
    ASSERT_TRUE(db.Open(empty, ygz::SqliteDb::Mode::ReadWriteCreate));
    // With the table present but empty, this case must reach the no-listings hint, not the
    // unreadable-cache one.
    ASSERT_TRUE(db.Execute("CREATE TABLE T_ALLINFO (ID BIGINT NOT NULL PRIMARY KEY, userID BIGINT NOT NULL, "
                           "msgType INT NOT NULL, startCity CHAR(400), endCity CHAR(400), contact CHAR(400), "
                           "phone CHAR(200), content CHAR(400), state INT NOT NULL DEFAULT 1, userLevel INT NOT NULL, "
                           "addTime BIGINT NOT NULL)"));
  }
  const auto now = [] { return ygz::SystemClock::Instance().NowMs(); };
  struct Case {
    std::string cache;
    std::string city;
    std::wstring hint;
  };
  // One case each: an empty cache with a city, the real cache with no city name, and a path inside
  // a directory named none that nothing here creates, so it cannot be opened.
  const Case cases[] = {
      {empty, "郑州", L"本地缓存里还没有郑州出发、近24小时发布的信息。"},
      {env_->CacheDb(), "", L"还没有选择城市。"},
      {(std::filesystem::path(empty).parent_path() / "none" / "ygz1.db3").string(), "郑州", L"无法读取本地的信息缓存。"},
  };
  for (const Case& c : cases) {
    // The city code stays 4101 in every case, and only the name is empty in the second. No route
    // callback is given, since nothing is double-clicked.
    MarketWindow window(ygz::ui::MarketContext{c.cache, env_->MainDb(), c.city, "4101", now, {}});
    ASSERT_NE(window.Create(board_->Handle()), nullptr);
    ShowWindow(window.Handle(), SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return window.Filled(); }));
    // Only the start of the hint is compared, so extra text after the expected sentence is
    // allowed.
    EXPECT_EQ(window.Hint().substr(0, c.hint.size()), c.hint) << ygz::ui::Narrow(window.Hint());
    EXPECT_FALSE(IsWindowVisible(window.Chart().Handle()));
    EXPECT_FALSE(IsWindowVisible(window.Table()));
    if (c.cache == empty) {
      EXPECT_TRUE(ygz::test::SaveScreenshot(window.Handle(), "market_window_empty"));
    }
  }
}

}  // namespace
