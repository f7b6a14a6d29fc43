// The keyword search of the main window against ygz-service: what the
// service is asked, the tab headers, the messages, background counts,
// closing, responsiveness and a screenshot with three tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "cities.h"
#include "cities/ui/city_list_box.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/png_image.h"
#include "controls/ui/popup_frame.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "net/request_client.h"
#include "search.h"
#include "search/search_history.h"
#include "search/search_start.h"
#include "store/settings_tables.h"
#include "store/sqlite_db.h"
#include "search/ui/saved_search_dialog.h"
#include "search/ui/search_condition_dialog.h"
#include "search/ui/search_features.h"
#include "search/ui/search_panel.h"
#include "platform/wide_text.h"
#include "win/support/response_probe.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

// Sends a press and a release straight to the header window. SendMessageW returns only after the
// header has handled each one, so callers see the header's reaction right away. The select point
// sits 10 pixels in from the left at half height. The close point is the centre of the box that
// SearchTabHeader::CloseBox computes from the same client rectangle, so both stay in step with the
// header's own layout.
void ClickHeader(HWND header, bool select) {
  RECT client;
  GetClientRect(header, &client);
  const RECT close = ygz::ui::SearchTabHeader::CloseBox(client);
  // For example, a client bottom of 24 gives a select click at (10, 12). A close box spanning x
  // 180..196 and y 4..20 gives a close click at (188, 12).
  const POINT at = select ? POINT{10, client.bottom / 2} : POINT{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Each test starts logged in, with one ListingBoard of known size, the SearchPanel wired into it
// and the first feed rows already shown. The helpers drive the board through the same WM_COMMAND
// messages its controls send.
class SearchPanelTest : public ::testing::Test {
 protected:
  // StartLoggedIn fills env_. ASSERT_NO_FATAL_FAILURE ends SetUp at once when it failed, so
  // nothing below runs on a null environment.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    ygz::ui::ListingBoardOptions options;
    // A short feed poll interval keeps feed traffic going during the tests.
    options.feedTiming.pollIntervalMs = 500;
    options.screenWidth = 1024;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    panel_ = ygz::ui::ConnectSearchFeatures(*board_, env_->App(), ygz::SearchTiming{300, 20, 20});
    // A null handle means the window was not created; every later step needs it.
    ASSERT_NE(board_->Create(), nullptr);
    // The fixed 1024×740 size gives the layout test known geometry to check pixel offsets against.
    MoveWindow(board_->Handle(), 0, 0, 1024, 740, TRUE);
    // Each test starts after the first feed load instead of racing it.
    ASSERT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
  }
  // The panel is released before the board it was connected to. WaitForBackgroundWork then lets
  // background tasks finish before the environment they talk to is destroyed.
  void TearDown() override {
    panel_.reset();
    board_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }

  // Types the text into the keyword combo, then sends the search button's click. Any tab start or
  // message box happens before this returns.
  void Search(const std::string& text) {
    ygz::ui::SetWindowTextUtf8(GetDlgItem(board_->Handle(), IDC_KEYWORD_COMBO), text);
    SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(IDC_KEYWORD_SEARCH, BN_CLICKED), 0);
  }
  void Command(int id) { SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // A click on a tab header: on its close box, or elsewhere to select it.
  void Click(int tab, bool select) { ClickHeader(panel_->Header(tab).Handle(), select); }
  // Narrow converts the wide caption so it can be compared with UTF-8 literals.
  std::string Caption(int tab) { return ygz::ui::Narrow(panel_->Header(tab).Caption()); }
  int Count(int tab) { return panel_->Header(tab).Count(); }
  int Rows(int tab) { return board_->SearchList(tab).GetItemCount(); }
  // Published by demo from 郑州 to 上海; returns the id.
  std::int32_t Publish(const std::string& content) {
    // An id of 0 is reported as a failure, but the test goes on with it.
    const std::int32_t id = ygz::test::PublishCargo(*env_, content);
    EXPECT_NE(id, 0);
    return id;
  }
  // Requests of a reqType whose keywords are these.
  int RequestsFor(const std::string& reqType, const std::string& keywords) {
    int found = 0;
    for (const Json::Value& request : env_->Requests(reqType)) {
      if (request["codition"]["keyWords"] == keywords) ++found;
    }
    return found;
  }

  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::ListingBoard> board_;
  std::unique_ptr<ygz::ui::SearchPanel> panel_;
};

TEST_F(SearchPanelTest, TypedKeywordsSearchTheCurrentCityAndNewMatchesArriveOnTop) {
  // Clears the recorded requests so that the front of the "9" list is this search's first request.
  env_->Control("DELETE", "requests");
  // The separators are mixed: a space, a full-width semicolon and a doubled full-width comma. The
  // expected keyWords below show empty pieces dropped and the four words joined with plain commas.
  Search("北京 上海；天津，，郑州");
  // The search counts as running as soon as the click has been handled, before any answer.
  ASSERT_EQ(panel_->Pool().RunningCount(), 1);
  const int tab = panel_->VisibleTab();
  // The rows and the count come in answers of their own.
  ASSERT_TRUE(PumpUntil([&] { return Rows(tab) > 0 && Count(tab) > 0; }));
  // "9" requests carry the search rows; "29" requests (see the hidden-tab test) carry counts.
  const std::vector<Json::Value> requests = env_->Requests("9");
  ASSERT_FALSE(requests.empty());
  const Json::Value& first = requests.front();
  // All values are compared as JSON strings, as the request carries them.
  EXPECT_EQ(first["pageSize"], "30");
  EXPECT_EQ(first["pageNo"], "30");
  EXPECT_EQ(first["codition"]["keyWords"], "北京,上海,天津,郑州");
  // No start city was chosen, so the search uses the current city, which the caption shows as
  // [郑州].
  EXPECT_EQ(first["codition"]["startCity"], "4101");
  EXPECT_EQ(first["codition"]["recordOrder"], "-1");
  EXPECT_EQ(first["codition"]["requerDir"], "1");
  EXPECT_EQ(first["codition"]["curentId"], "");
  // The caption is the start city in brackets followed by the joined keywords.
  EXPECT_EQ(Caption(tab), "[郑州]北京,上海,天津,郑州");
  EXPECT_TRUE(panel_->PanelOpen());
  EXPECT_TRUE(IsWindowVisible(board_->SearchList(tab).Handle()));
  const int count = Count(tab);
  EXPECT_GE(count, 60) << "every listing from 郑州 matches 郑州";

  // Publishing only after the first count is in means that count + 1 can come only from a later
  // poll that sees this listing.
  const std::int32_t id = Publish("郑州->上海 有钢材30吨 急走");
  ASSERT_TRUE(PumpUntil([&] { return Count(tab) == count + 1; }));
  // Rows added at the top get falling indexes: the lowest is the top row.
  const ygz::ScrollListModel& model = board_->SearchList(tab).Model();
  // The walk starts at the fixed top index and steps down while a row exists. Rows at
  // kFirstTopIndex, kFirstTopIndex-1 and kFirstTopIndex-2 leave top at kFirstTopIndex-2.
  int top = ygz::ScrollListModel::kFirstTopIndex;
  while (model.FindRow(top - 1)) --top;
  EXPECT_EQ(model.GetItemData(top), id) << "on top";
}

TEST_F(SearchPanelTest, RefusalsShowTheirMessagesAndARepeatedSearchSelectsItsTab) {
  // Records, in order, the text of each message box owned by the board or its notice window.
  DialogAnswerer answers(GetCurrentThreadId(), {board_->Handle(), board_->Notice().Handle()});
  // Six keywords go one over the limit of five, and a blank text has nothing to search. Neither
  // starts a search.
  Search("a,b,c,d,e,f");
  Search("   ");
  EXPECT_EQ(panel_->Pool().RunningCount(), 0);
  // "a,b,c,d,e" has exactly five keywords and is accepted, so five tabs run.
  for (const char* text : {"钢材", "煤炭", "化肥", "a,b,c,d,e", "零担"}) Search(text);
  EXPECT_EQ(panel_->Pool().RunningCount(), 5);
  // A sixth search with five running gives the close-one message.
  Search("冷藏");
  // Offline, and no poll can succeed meanwhile and put the client online again.
  env_->Control("POST", "faults", R"({"kind": "drop", "count": 100000})");
  env_->App().Online().SetOnline(false);
  // Five searches are still running here, yet the expected message is the network one: being
  // offline is checked before the tab limit.
  Search("冷藏");
  // Faults and online state are restored before the assertions, so a failure does not leave the
  // client offline for the rest of the test.
  env_->Control("POST", "faults", R"({"kind": "none", "count": 0})");
  env_->App().Online().SetOnline(true);
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"最多5个关键词", "请填入要搜索的内容", "请关闭一个搜索后继续操作",
                                                       "网络异常，请保持网络畅通后继续操作"}));

  // Tabs are numbered in the order their searches started, so the fifth search, "零担", is tab 4.
  ASSERT_EQ(panel_->VisibleTab(), 4);
  // "化肥" was the third search. Repeating it selects that tab instead of starting a sixth.
  Search("化肥");
  EXPECT_EQ(panel_->Pool().RunningCount(), 5);
  EXPECT_EQ(panel_->VisibleTab(), 2) << "the existing tab";
  EXPECT_TRUE(panel_->Header(2).Selected());
  EXPECT_FALSE(panel_->Header(4).Selected());
}

TEST_F(SearchPanelTest, AHiddenTabCountsOnlyAndClosingShowsTheTabBefore) {
  // This first search becomes the hidden tab once the second search takes the view.
  Search("标记甲乙");
  const int hidden = panel_->VisibleTab();
  Publish("郑州->上海 标记甲乙 第一批");
  ASSERT_TRUE(PumpUntil([&] { return Rows(hidden) == 1 && Count(hidden) == 1; }));
  Search("钢材");
  const int shown = panel_->VisibleTab();
  ASSERT_NE(shown, hidden);
  // Waiting for the hidden tab's first count before clearing the log means the checks below see
  // only requests made while it was hidden.
  ASSERT_TRUE(PumpUntil([&] { return RequestsFor("29", "标记甲乙") > 0; }));  // the hidden tab's first count
  env_->Control("DELETE", "requests");
  Publish("郑州->上海 标记甲乙 第二批");
  Publish("郑州->上海 标记甲乙 第三批");
  // The two listings published while hidden raise the count from 1 to 3.
  ASSERT_TRUE(PumpUntil([&] { return Count(hidden) == 3; }));
  // While hidden, the tab asks only for counts ("29") and fetches no rows ("9"). The shown "钢材"
  // tab makes no count requests.
  EXPECT_EQ(Rows(hidden), 1) << "no rows while hidden";
  EXPECT_EQ(RequestsFor("9", "标记甲乙"), 0);
  EXPECT_GT(RequestsFor("29", "标记甲乙"), 0);
  EXPECT_EQ(RequestsFor("29", "钢材"), 0);

  // Selecting it brings the rows; the other tab counts from then on.
  Click(hidden, true);
  ASSERT_TRUE(PumpUntil([&] { return Rows(hidden) == 3; }));
  EXPECT_EQ(Count(hidden), 3);

  // 1035 asks first; cancel keeps everything.
  DialogAnswerer answers(GetCurrentThreadId(), {board_->Handle(), board_->Notice().Handle()});
  answers.Answer(IDCANCEL);
  Command(IDC_SEARCH_CLOSE_ALL);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"您是否确认关闭所有搜索？"});
  // Cancel leaves both searches running.
  EXPECT_EQ(panel_->Pool().RunningCount(), 2);

  Search("化肥");
  const int third = panel_->VisibleTab();
  // Closing the visible tab shows the one before it in the order.
  Click(third, false);
  ASSERT_TRUE(PumpUntil([&] { return panel_->Pool().RunningCount() == 2; }));
  // The hidden tab was the one shown before the third search. Closing the third still shows
  // `shown`, the tab just before it in tab order, not the one viewed last.
  EXPECT_EQ(panel_->VisibleTab(), shown);
  EXPECT_TRUE(IsWindowVisible(board_->SearchList(shown).Handle()));
  EXPECT_FALSE(IsWindowVisible(panel_->Header(third).Handle()));

  // Drops the recorded texts, and OK becomes the next answer.
  answers.Clear();
  answers.Answer(IDOK);
  Command(IDC_SEARCH_CLOSE_ALL);
  // Close-all confirmed with OK empties the pool by the time the command returns, with no waiting.
  EXPECT_EQ(panel_->Pool().RunningCount(), 0);
  EXPECT_FALSE(panel_->PanelOpen());
  EXPECT_EQ(panel_->VisibleTab(), -1);
  EXPECT_FALSE(IsWindowVisible(board_->SearchList(shown).Handle()));
  // With no tab left, the close-all button is disabled.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(board_->Handle(), IDC_SEARCH_CLOSE_ALL)));
}

TEST_F(SearchPanelTest, HideDealtFillsTheSearchListsAgainWithoutDoublingTheirCounts) {
  Search("郑州");
  const int visible = panel_->VisibleTab();
  // This second search takes the view; selecting the first tab again below leaves it hidden.
  Search("冷藏 郑州");
  const int hidden = panel_->VisibleTab();
  // The result is not asserted. The counts wait below decides whether the test goes on.
  PumpUntil([&] { return Rows(hidden) > 0; });
  Click(visible, true);
  ASSERT_TRUE(PumpUntil([&] { return Count(visible) >= 60 && Count(hidden) >= 60; }));
  const int visibleCount = Count(visible);
  const int hiddenCount = Count(hidden);
  // A changed slot after the command shows that the visible list was rebuilt, not merely kept.
  const auto before = panel_->Slot(visible);
  Command(IDC_HIDE_DEALT);
  ASSERT_TRUE(PumpUntil([&] { return panel_->Slot(visible) != before && Rows(visible) > 0; }));
  // A few polls of both tabs.
  const int shownPolls = RequestsFor("9", "郑州");
  const int hiddenPolls = RequestsFor("29", "冷藏,郑州");
  ASSERT_TRUE(PumpUntil([&] {
    return RequestsFor("9", "郑州") >= shownPolls + 2 && RequestsFor("29", "冷藏,郑州") >= hiddenPolls + 2;
  }));
  // Applies any answers already posted to the window before the counts are compared.
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_EQ(Count(visible), visibleCount);
  EXPECT_EQ(Count(hidden), hiddenCount) << "the total once, not added to the count it had";
  EXPECT_EQ(Rows(hidden), 0) << "a hidden tab fills again when it is shown";
}

TEST_F(SearchPanelTest, FiveSearchesAndTheFeedAgainstASlowServiceLeaveTheWindowAnswering) {
  for (const char* text : {"钢材", "煤炭", "化肥", "零担", "冷藏"}) Search(text);
  ASSERT_EQ(panel_->Pool().RunningCount(), 5);
  // Every answer is delayed by 3 seconds for the next 1000 requests, so tab switches and closing
  // all happen while replies are outstanding.
  env_->Control("POST", "faults", R"({"kind": "delay", "count": 1000, "delayMs": 3000})");
  {
    // The probe times round trips to the board window for as long as it lives in this block.
    ygz::test::ResponseProbe probe(board_->Handle());
    // The window is asked 20 times after each click, and while the closed
    // tab's search ends.
    for (int tab : {0, 2, 4, 1}) {
      Click(tab, true);
      const int samples = probe.Samples();
      ASSERT_TRUE(PumpUntil([&] { return probe.Samples() >= samples + 20; }));
    }
    // Tab 1 is the one shown, so this closes a hidden tab while its replies are still delayed.
    Click(3, false);
    const int samples = probe.Samples();
    ASSERT_TRUE(PumpUntil([&] { return panel_->Pool().RunningCount() == 4 && probe.Samples() >= samples + 20; }));
    // Replies take 3000 ms, so round trips under 250 ms show that the board window does not wait
    // on the service.
    EXPECT_LT(probe.LongestMs(), 250) << "over " << probe.Samples() << " round trips";
    EXPECT_GT(probe.Samples(), 20);
  }
  // Restores normal replies after the probe is gone, so later tests are not slowed.
  env_->Control("POST", "faults", R"({"kind": "none", "count": 0})");
}

// The main window with three search tabs at a feed font size (16 is the
// default, 32 the largest).
void ShootThreeSearchTabs(int fontSize, const std::string& name) {
  // Uses an environment of its own rather than the fixture, because the font size must be written
  // before the board is created.
  const auto port = ygz::test::ServicePort();
  ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
  BoardEnvironment env(*port);
  ASSERT_TRUE(env.LoggedIn());
  {
    // The table is opened in its own block, so it is closed before the board below is created.
    ygz::SystemSetTable set;
    ASSERT_TRUE(set.Open(env.MainDb()));
    // Writes the font size into the SystemSet row with Id 1, so the board created below starts
    // with that feed font.
    ASSERT_TRUE(set.ExeSQL("update [SystemSet] set FrmFontSize=" + std::to_string(fontSize) + " WHERE Id =1"));
  }
  // Kept alive across the window's whole life and the screenshot.
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::ListingBoardOptions options;
  options.screenWidth = 1024;
  ygz::ui::ListingBoard board(env.App(), options);
  auto panel = ygz::ui::ConnectSearchFeatures(board, env.App(), ygz::SearchTiming{300, 20, 20});
  ASSERT_NE(board.Create(), nullptr);
  MoveWindow(board.Handle(), 0, 0, 1024, 740, TRUE);
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));
  // Three searches start three tabs; the last one started is shown until header 1 is selected
  // below.
  for (const char* text : {"钢材", "郑州 上海", "冷藏"}) {
    ygz::ui::SetWindowTextUtf8(GetDlgItem(board.Handle(), IDC_KEYWORD_COMBO), text);
    SendMessageW(board.Handle(), WM_COMMAND, MAKEWPARAM(IDC_KEYWORD_SEARCH, BN_CLICKED), 0);
  }
  ClickHeader(panel->Header(1).Handle(), true);
  ASSERT_TRUE(PumpUntil([&] { return board.SearchList(1).GetItemCount() > 0; }));
  // For the picture: every header with its count (a count may stay 0).
  PumpUntil([&] { return panel->Header(0).Count() > 0 && panel->Header(1).Count() > 0 && panel->Header(2).Count() > 0; },
            5000);
  EXPECT_TRUE(ygz::test::SaveScreenshot(board.Handle(), name));
  panel.reset();
}

// Default feed font.
TEST(SearchPanelScreenshot, MainWindowWithThreeSearchTabs) { ShootThreeSearchTabs(16, "search_three_tabs"); }

// Largest feed font.
TEST(SearchPanelScreenshot, LargestFeedFont) { ShootThreeSearchTabs(32, "search_three_tabs_font_32"); }

}  // namespace

namespace {

using ygz::ui::SavedSearchDialog;
using ygz::ui::SearchConditionDialog;

// Fills an open condition dialog as a user would after the choosers.
void FillCondition(SearchConditionDialog& dialog, std::vector<ygz::PlaceChoice> starts,
                   std::vector<ygz::PlaceChoice> destinations, const std::string& keywords) {
  // Sets the choosers' results directly instead of driving the chooser windows, then types the
  // keywords.
  dialog.SetStartCities(starts);
  dialog.SetDestinations(destinations);
  ygz::ui::SetWindowTextUtf8(GetDlgItem(dialog.Handle(), IDC_SC_KEYWORDS), keywords);
}

// The dialog's search callback starts the route on the fixture's panel, so the tab it opens is
// checked like any other.
TEST_F(SearchPanelTest, ARouteSearchIsSavedAndRunsAgainFromTheSavedConditions) {
  ygz::ui::GdiplusSession gdiplus;
  env_->Control("DELETE", "requests");
  SearchConditionDialog dialog(env_->MainDb(), SearchConditionDialog::Mode::kSearch,
                               [&](const ygz::ui::RouteSearch& route) { return panel_->StartRoute(route); });
  // The home start is 郑州 4101, but the chosen start 北京 11 is what both the caption and startCity
  // show below.
  dialog.SetHomeStart("郑州", "4101");
  ASSERT_NE(dialog.Create(board_->Handle()), nullptr);
  ShowWindow(dialog.Handle(), SW_SHOW);
  FillCondition(dialog, {{"北京", 11}}, {{"郑州", 4101}, {"洛阳", 4103}}, "钢材");
  // Checking the save box makes the search also store its condition, as the single saved row below
  // shows.
  CheckDlgButton(dialog.Handle(), IDC_SC_SAVE, BST_CHECKED);
  EXPECT_TRUE(ygz::test::SaveScreenshot(dialog.Handle(), "search_condition_1597"));
  // Passes the button's handle as lParam, as a real BN_CLICKED would.
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_SC_SEARCH, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog.Handle(), IDC_SC_SEARCH)));
  EXPECT_TRUE(dialog.Ended());

  ASSERT_EQ(panel_->Pool().RunningCount(), 1);
  const int tab = panel_->VisibleTab();
  // The caption joins the destinations and then the keywords after the start city.
  EXPECT_EQ(Caption(tab), "[北京]郑州,洛阳,钢材");
  ASSERT_TRUE(PumpUntil([&] { return RequestsFor("9", "郑州,洛阳,钢材") > 0; }));
  EXPECT_EQ(env_->Requests("9").front()["codition"]["startCity"], "11") << "the chooser's code, not a name look-up";
  const std::vector<ygz::SearchHistoryRow> saved = ygz::SearchHistory(env_->MainDb()).SavedConditions();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].startCity, "北京");
  EXPECT_EQ(saved[0].startCode, "11");
  // Destinations are stored space-separated in endCity.
  EXPECT_EQ(saved[0].endCity, "郑州 洛阳");
  EXPECT_EQ(saved[0].keyWords, "钢材");

  // Again from the combo's saved conditions, after closing it.
  panel_->CloseAll(false);
  env_->Control("DELETE", "requests");
  HWND combo = GetDlgItem(board_->Handle(), IDC_KEYWORD_COMBO);
  // The board fills the combo's list when it is told the list drops down.
  SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(IDC_KEYWORD_COMBO, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo));
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  int presetRow = -1;
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = L"";
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    // Saved conditions appear as 【预置】 followed by the destinations and keywords.
    if (ygz::ui::Narrow(text) == "【预置】郑州 洛阳 钢材") presetRow = i;
  }
  ASSERT_GE(presetRow, 0);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(presetRow), 0);
  // On a selection change the board writes the condition's text into the combo without the prefix;
  // the wait below catches that.
  SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(IDC_KEYWORD_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  ASSERT_TRUE(PumpUntil([&] { return ygz::ui::GetWindowTextUtf8(combo) == "郑州 洛阳 钢材"; }));
  Command(IDC_KEYWORD_SEARCH);
  ASSERT_EQ(panel_->Pool().RunningCount(), 1);
  EXPECT_EQ(Caption(panel_->VisibleTab()), "[北京]郑州,洛阳,钢材");
  ASSERT_TRUE(PumpUntil([&] { return RequestsFor("9", "郑州,洛阳,钢材") > 0; }));
  // The rerun still asks for start code 11, which came from the saved condition.
  EXPECT_EQ(env_->Requests("9").front()["codition"]["startCity"], "11");
}

TEST_F(SearchPanelTest, SavedConditionsAreAddedModifiedAndDeletedWithTheirMessages) {
  ygz::ui::GdiplusSession gdiplus;
  // Esc in the condition dialog keeps nothing.
  {
    // Built in add mode, with no search callback.
    SearchConditionDialog escaped(env_->MainDb(), SearchConditionDialog::Mode::kAdd);
    ASSERT_NE(escaped.Create(board_->Handle()), nullptr);
    FillCondition(escaped, {{"郑州", 4101}}, {{"上海", 3101}}, "冷藏");
    SendMessageW(escaped.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Cancel ends with kDone; the two rows counted later come only from the two Adds.
    EXPECT_EQ(escaped.Result(), SearchConditionDialog::kDone);
  }
  // The condition dialog as the user fills it: the next texts, then the button.
  struct Fill {
    std::vector<ygz::PlaceChoice> starts, destinations;
    std::string keywords;
    int button;
  } next{{{"郑州", 4101}}, {{"洛阳", 4103}, {"开封", 4102}}, "钢材", IDC_SC_ADD};
  // The saved-conditions dialog calls this to run the condition dialog. It returns -1 if the
  // window could not be created; otherwise it fills in `next`, presses `next.button` and returns
  // the result. Because `next` is captured by reference, reassigning it decides what the following
  // Add or Modify enters.
  const auto editor = [&next](SearchConditionDialog& condition, HWND owner) -> INT_PTR {
    if (!condition.Create(owner)) return -1;
    FillCondition(condition, next.starts, next.destinations, next.keywords);
    SendMessageW(condition.Handle(), WM_COMMAND, MAKEWPARAM(next.button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(condition.Handle(), next.button)));
    return condition.Result();
  };
  SavedSearchDialog saved(env_->MainDb(), "郑州", "4101", editor);
  ASSERT_NE(saved.Create(board_->Handle()), nullptr);
  ShowWindow(saved.Handle(), SW_SHOW);
  // The saved dialog's own handle is included because its messages are owned by it.
  DialogAnswerer answers(GetCurrentThreadId(), {board_->Handle(), board_->Notice().Handle(), saved.Handle()});

  saved.Add();
  next = Fill{{{"洛阳", 4103}}, {{"郑州", 4101}}, "煤炭", IDC_SC_ADD};
  saved.Add();
  // Rows keep the order in which they were added.
  ASSERT_EQ(saved.Rows().size(), 2u);
  EXPECT_EQ(saved.Rows()[0].endCity, "洛阳 开封");
  // The start code comes from the chooser's 4101.
  EXPECT_EQ(saved.Rows()[0].startCode, "4101");
  // The "提醒" tick: a click on the row's last cell turns it over, and the
  // condition keeps it; other cells leave it alone.
  HWND list = GetDlgItem(saved.Handle(), IDC_SS_LIST);
  // LVM_GETSUBITEMRECT takes the subitem index in top and the LVIR_ flag in left. The clicks are
  // posted, so they are handled only when the pump below runs.
  const auto clickCell = [list](int row, int column) {
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
  };
  // Reads the stored conditions, not the dialog's rows, so this checks what was kept.
  const auto ticked = [&] {
    std::vector<bool> alerts;
    for (const ygz::SearchHistoryRow& row : ygz::SearchHistory(env_->MainDb()).SavedConditions()) {
      alerts.push_back(row.alert);
    }
    return alerts;
  };
  // Column 3 of row 1 is not the last cell and leaves its tick alone. Column 5 of row 0 is the
  // last cell and turns its tick on.
  clickCell(1, 3);
  clickCell(0, 5);
  ASSERT_TRUE(PumpUntil([&] { return saved.Rows()[0].alert; }));
  EXPECT_EQ(ticked(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(saved.Rows()[1].alert);
  // The clicks selected rows; the picture and what follows start with none.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  EXPECT_TRUE(ygz::test::SaveScreenshot(saved.Handle(), "saved_searches_674"));
  // Each call flips one stored tick: {true, false} becomes {false, true}.
  saved.ToggleAlert(0);
  saved.ToggleAlert(1);
  EXPECT_EQ(ticked(), (std::vector<bool>{false, true}));

  // Nothing selected or checked.
  saved.Modify();
  saved.Delete();
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"请选中一行进行修改", "请在相应行前打勾（支持多选）"}));

  // Modify the first checked row.
  saved.SetChecked(1, true);
  next = Fill{{{"洛阳", 4103}}, {{"郑州", 4101}, {"新乡", 4107}}, "煤炭 焦炭", IDC_SC_MODIFY};
  saved.Modify();
  ASSERT_EQ(saved.Rows().size(), 2u);
  // The row is changed in place, and the row count stays 2.
  EXPECT_EQ(saved.Rows()[1].endCity, "郑州 新乡");
  EXPECT_EQ(saved.Rows()[1].keyWords, "煤炭 焦炭");

  // Delete: asks, and cancel keeps the row.
  answers.Clear();
  saved.SetChecked(0, true);
  answers.Answer(IDCANCEL);
  saved.Delete();
  EXPECT_EQ(saved.Rows().size(), 2u);
  answers.Answer(IDOK);
  saved.Delete();
  // Each Delete asks once, whatever the answer.
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"您是否确认删除？", "您是否确认删除？"}));
  ASSERT_EQ(saved.Rows().size(), 1u);
  // The row left is the modified one, so only row 0 was deleted.
  EXPECT_EQ(saved.Rows()[0].keyWords, "煤炭 焦炭");
}

}  // namespace

namespace {

using ygz::ui::SearchConditionDialog;

// Reads each row of the combo's list, in list order, through a 256-character buffer, converted to
// UTF-8.
std::vector<std::string> ComboRows(HWND combo) {
  std::vector<std::string> rows;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = L"";
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(ygz::ui::Narrow(text));
  }
  return rows;
}

// Drops the keyword box of owner down and chooses the row with this text.
void ChooseComboRow(HWND owner, int comboId, const std::string& text) {
  // The owner is told the list drops down first, so it fills the rows before they are searched.
  HWND combo = GetDlgItem(owner, comboId);
  SendMessageW(owner, WM_COMMAND, MAKEWPARAM(comboId, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo));
  const std::vector<std::string> rows = ComboRows(combo);
  const auto found = std::find(rows.begin(), rows.end(), text);
  // If no row has the text, the test fails and this helper returns before selecting anything.
  ASSERT_NE(found, rows.end()) << text;
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(found - rows.begin()), 0);
  SendMessageW(owner, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Writes straight to the SearchHistory table, with endCity fixed to 上海 and Sort 0, and leaves out
// any start code.
void AddOlderCondition(const std::string& db, int id, const std::string& start, const std::string& keywords) {
  // As an older client wrote it: no start codes.
  ygz::SqliteDb file;
  ASSERT_TRUE(file.Open(db));
  ASSERT_TRUE(file.Execute(
      "INSERT INTO SearchHistory (Id, startCity, endCity, KeyWords, Sort, addtime) VALUES (?, ?, '上海', ?, 0, '2024-05-01')",
      {std::int64_t{id}, start, keywords}));
}

TEST_F(SearchPanelTest, OlderSavedConditionsSearchTheirStartCitiesAndAreRecorded) {
  // 洛阳 is a city the directory knows; 旧城 is a start the directory does not know.
  AddOlderCondition(env_->MainDb(), 900, "洛阳", "钢材");
  AddOlderCondition(env_->MainDb(), 901, "旧城", "煤炭");
  env_->Control("DELETE", "requests");
  HWND combo = GetDlgItem(board_->Handle(), IDC_KEYWORD_COMBO);
  // The preset row shows endCity then keywords, so the 900 row appears as "上海 钢材".
  ChooseComboRow(board_->Handle(), IDC_KEYWORD_COMBO, "【预置】上海 钢材");
  ASSERT_TRUE(PumpUntil([&] { return ygz::ui::GetWindowTextUtf8(combo) == "上海 钢材"; }));
  Command(IDC_KEYWORD_SEARCH);
  ASSERT_EQ(panel_->Pool().RunningCount(), 1);
  EXPECT_EQ(Caption(panel_->VisibleTab()), "[洛阳]上海,钢材");
  ASSERT_TRUE(PumpUntil([&] { return RequestsFor("9", "上海,钢材") > 0; }));
  // 4103 is found from the stored start name, since the row carries no code.
  EXPECT_EQ(env_->Requests("9").front()["codition"]["startCity"], "4103") << "the code of its name, not the whole country";
  // Recent() lists the latest search first.
  EXPECT_EQ(ygz::SearchHistory(env_->MainDb()).Recent().front().keyWords, "上海 钢材") << "recorded as searched";

  // A start city the directory does not know: refused, never the whole country.
  DialogAnswerer answers(GetCurrentThreadId(), {board_->Handle(), board_->Notice().Handle()});
  ChooseComboRow(board_->Handle(), IDC_KEYWORD_COMBO, "【预置】上海 煤炭");
  ASSERT_TRUE(PumpUntil([&] { return ygz::ui::GetWindowTextUtf8(combo) == "上海 煤炭"; }));
  Command(IDC_KEYWORD_SEARCH);
  // UnknownStartText builds the expected message for that start name.
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{ygz::UnknownStartText("旧城")});
  EXPECT_EQ(panel_->Pool().RunningCount(), 1);
  // The running search asks once more meanwhile: one started or changed by
  // the refusal would have asked by then.
  const int polls = RequestsFor("9", "上海,钢材");
  ASSERT_TRUE(PumpUntil([&] { return RequestsFor("9", "上海,钢材") > polls; }));
  EXPECT_EQ(RequestsFor("9", "上海,煤炭"), 0);
}

// Drives the destination chooser that 1597 runs modally: the county
// 浦东新区 of 上海, double-clicked, then OK.
HWND g_picker = nullptr;
// Runs from a thread timer while SendMessageW at the destinations click is inside the chooser's
// modal loop. It returns early until the chooser window exists and is visible, then kills its own
// timer, so it drives the chooser only once.
void CALLBACK DrivePicker(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND picker = FindWindowW(ygz::ui::kPopupClassName, L"目的城市");
  if (!picker || !IsWindowVisible(picker)) return;
  KillTimer(nullptr, timer);
  g_picker = picker;
  // Selects the row whose text matches, then sends the owner the notification a list box would
  // send. If no row matches, nothing happens.
  const auto choose = [picker](int list, const char* text, int notification) {
    HWND box = GetDlgItem(picker, list);
    for (int row = 0; row < ygz::ui::ListCount(box); ++row) {
      if (ygz::ui::ListRowText(box, row) != text) continue;
      SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
      SendMessageW(picker, WM_COMMAND, MAKEWPARAM(list, notification), reinterpret_cast<LPARAM>(box));
      return;
    }
  };
  // Province, city and county are chosen in that order; each selection change fills the next list.
  choose(IDC_PICK_PROVINCES, "上海", LBN_SELCHANGE);
  choose(IDC_PICK_CITIES, "上海", LBN_SELCHANGE);
  choose(IDC_PICK_COUNTIES, "浦东新区", LBN_SELCHANGE);
  choose(IDC_PICK_COUNTIES, "浦东新区", LBN_DBLCLK);
  SendMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(SearchPanelTest, ADestinationFromTheChooserIsSearchedAsItsTrimmedName) {
  env_->Control("DELETE", "requests");
  SearchConditionDialog dialog(env_->MainDb(), SearchConditionDialog::Mode::kSearch,
                               [&](const ygz::ui::RouteSearch& route) { return panel_->StartRoute(route); });
  dialog.SetHomeStart("郑州", "4101");
  dialog.SetOnlineCheck([&] { return env_->App().Online().Online(); });
  ASSERT_NE(dialog.Create(board_->Handle()), nullptr);
  ShowWindow(dialog.Handle(), SW_SHOW);
  g_picker = nullptr;
  // With a null window the id argument is ignored and a new id is returned. Any message loop on
  // this thread, including the modal one, dispatches the timer.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, DrivePicker);
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_SC_ADD_DESTINATIONS, BN_CLICKED), 0);
  // Killing it again covers the case where the chooser never appeared and the callback never
  // killed it.
  KillTimer(nullptr, timer);
  ASSERT_NE(g_picker, nullptr) << "the destination chooser opened";
  ASSERT_EQ(dialog.Destinations().size(), 1u);
  // The chooser's county 浦东新区 is kept as 浦东新.
  EXPECT_EQ(dialog.Destinations()[0].name, "浦东新");
  ygz::ui::SetWindowTextUtf8(GetDlgItem(dialog.Handle(), IDC_SC_KEYWORDS), "钢材");
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_SC_SEARCH, BN_CLICKED), 0);
  EXPECT_TRUE(dialog.Ended());
  ASSERT_TRUE(PumpUntil([&] { return RequestsFor("9", "浦东新,钢材") > 0; }));
  // No start city was chosen, so the home start's 4101 is sent.
  EXPECT_EQ(env_->Requests("9").front()["codition"]["startCity"], "4101");
  // The board's keyword combo takes the destinations and keywords, joined by spaces.
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(board_->Handle(), IDC_KEYWORD_COMBO)), "浦东新 钢材");
  EXPECT_EQ(ygz::SearchHistory(env_->MainDb()).Recent().front().keyWords, "浦东新 钢材");
}

TEST_F(SearchPanelTest, AnOfflineRouteSearchOnlySaysSoAndKeepsWhatWasTyped) {
  SearchConditionDialog dialog(env_->MainDb(), SearchConditionDialog::Mode::kSearch,
                               [&](const ygz::ui::RouteSearch& route) { return panel_->StartRoute(route); });
  dialog.SetHomeStart("郑州", "4101");
  // Reports offline whatever the client's state.
  dialog.SetOnlineCheck([] { return false; });
  ASSERT_NE(dialog.Create(board_->Handle()), nullptr);
  ShowWindow(dialog.Handle(), SW_SHOW);
  FillCondition(dialog, {{"北京", 11}}, {{"郑州", 4101}, {"洛阳", 4103}}, "钢材");
  CheckDlgButton(dialog.Handle(), IDC_SC_SAVE, BST_CHECKED);
  DialogAnswerer answers(GetCurrentThreadId(), {board_->Handle(), board_->Notice().Handle(), dialog.Handle()});
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_SC_SEARCH, BN_CLICKED), 0);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"网络异常，请保持网络畅通后继续操作"});
  // The dialog stays open with all its entries: destinations, keywords and start city.
  EXPECT_FALSE(dialog.Ended());
  EXPECT_EQ(dialog.Destinations().size(), 2u);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(dialog.Handle(), IDC_SC_KEYWORDS)), "钢材");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(dialog.Handle(), IDC_SC_START_CITIES)), "北京");
  const ygz::SearchHistory history(env_->MainDb());
  // Neither the checked save box nor the recent list records anything.
  EXPECT_TRUE(history.SavedConditions().empty());
  EXPECT_TRUE(history.Recent().empty());
  EXPECT_EQ(panel_->Pool().RunningCount(), 0);
}

TEST_F(SearchPanelTest, TheDialogsKeywordBoxListsRecentSearchesPresetsAndMore) {
  ygz::ui::GdiplusSession gdiplus;
  ygz::SearchHistory history(env_->MainDb());
  // Recorded in this order, so 钢材 is listed first as the more recent.
  ASSERT_TRUE(history.RecordSearch("冷藏"));
  ASSERT_TRUE(history.RecordSearch("钢材"));
  ASSERT_TRUE(history.SaveCondition({"洛阳", "4103", "郑州", "煤炭"}, "2024-05-01"));
  SearchConditionDialog dialog(env_->MainDb(), SearchConditionDialog::Mode::kSearch);
  ASSERT_NE(dialog.Create(board_->Handle()), nullptr);
  ShowWindow(dialog.Handle(), SW_SHOW);
  FillCondition(dialog, {{"洛阳", 4103}}, {{"上海", 3101}}, "");
  HWND combo = GetDlgItem(dialog.Handle(), IDC_SC_KEYWORDS);
  // Choosing a preset puts its text in the box but leaves the chosen destinations as they were.
  ChooseComboRow(dialog.Handle(), IDC_SC_KEYWORDS, "【预置】郑州 煤炭");
  // The list order is recent searches, a separator, presets, a separator, then the 更多预置 entry.
  EXPECT_EQ(ComboRows(combo), (std::vector<std::string>{"钢材", "冷藏", "------------------------", "【预置】郑州 煤炭",
                                                         "------------------------", "更多预置"}));
  ASSERT_TRUE(PumpUntil([&] { return ygz::ui::GetWindowTextUtf8(combo) == "郑州 煤炭"; }));
  EXPECT_EQ(dialog.Destinations().size(), 1u) << "the destinations stay";
  // The drop-down list is a window of its own outside the dialog, so the picture is taken of the
  // desktop.
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(ygz::test::SaveScreenshot(GetDesktopWindow(), "search_condition_1597_keywords"));
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);

  // Opened from the saved conditions, "更多预置" goes back to them.
  SearchConditionDialog adding(env_->MainDb(), SearchConditionDialog::Mode::kAdd);
  ASSERT_NE(adding.Create(board_->Handle()), nullptr);
  ChooseComboRow(adding.Handle(), IDC_SC_KEYWORDS, "更多预置");
  EXPECT_TRUE(adding.Ended());
  EXPECT_EQ(adding.Result(), SearchConditionDialog::kDone);
  EXPECT_EQ(history.SavedConditions().size(), 1u);
}

TEST_F(SearchPanelTest, TheBarTakesTheLast43PixelsClosedAndTheListsEnd15PixelsAboveTheBottom) {
  Search("钢材");
  Search("煤炭");
  HWND toggle = GetDlgItem(board_->Handle(), IDC_SEARCH_PANEL_TOGGLE);
  const auto rect = [&](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, board_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT list = rect(board_->SearchList(panel_->VisibleTab()).Handle());
  // The search area is taken to extend 3 pixels beyond the list on each side.
  const int areaLeft = list.left - 3;
  const int areaWidth = list.right + 3 - areaLeft;
  const RECT button = rect(toggle);
  const RECT first = rect(panel_->Header(0).Handle());
  const RECT second = rect(panel_->Header(1).Handle());
  // The bar's right end keeps the toggle and the 导出 button (44 + 6 pixels).
  EXPECT_EQ(first.right - first.left, std::min(220, (areaWidth - 40 - 50) / 5 - 3)) << "room for the caption";
  // Headers are laid out left to right with a 3-pixel gap between them.
  EXPECT_EQ(second.left, first.right + 3);
  EXPECT_GT(button.left, first.left + 5 * (first.right - first.left)) << "right of five headers";
  // The list's top is 30 pixels below the header row, whose top sits 2 pixels below the bar's top.
  EXPECT_EQ(list.top, first.top - 2 + 30);

  // Closed, the feed reaches down to 43 pixels above the bar's bottom.
  Command(IDC_SEARCH_PANEL_TOGGLE);
  ASSERT_FALSE(panel_->PanelOpen());
  const RECT feed = rect(board_->FeedList().Handle());
  const RECT closedHeader = rect(panel_->Header(0).Handle());
  // Closed, the headers stay in place and the feed ends exactly at the bar's top.
  EXPECT_EQ(closedHeader.top - 2, feed.bottom);
  // For example, an area bottom of 700 puts the open list's bottom at 685 and the closed feed's
  // bottom at 657.
  EXPECT_EQ(list.bottom + 15, feed.bottom + 43) << "both end at the area's bottom";
}

// A "9" item of a listing from 郑州 with one member written as `value`.
std::string SearchItem(std::int64_t id, const std::string& member = "", const std::string& value = "") {
  const std::string item = R"({"id": )" + std::to_string(id) +
                           R"(, "userID": 10002, "msgType": 2, "startCity": "郑州", "endCity": "上海", "contact": "王", )" +
                           R"("phone": "13803790002", "content": "敌意检索 第)" + std::to_string(id) +
                           R"(条", "state": 1, "userLevel": 0, "addTime": 1700000000000})";
  return member.empty() ? item : ygz::test::WithMember(item, member, value);
}

TEST_F(SearchPanelTest, HostileSearchRepliesShowOnlyTheListingsThatCouldBeRead) {
  struct Case {
    const char* name;
    std::int32_t id;
    std::string item;
    bool shown;            // the item is a row of the tab
    std::string contains;  // in the row's text, when shown
  };
  // The replacement character's UTF-8 bytes, expected where unreadable bytes stood.
  const std::string fffd = "\xEF\xBF\xBD";
  // Two searches: one reply of JSON items, one of bytes as they stand (not
  // UTF-8); each beside a readable listing.
  const std::vector<std::vector<Case>> searches = {
      {{"readable", 9100, SearchItem(9100), true, "9100"},
       {"id 1e19", 9101, SearchItem(9101, "id", "1e19"), false, ""},
       {"id 2^63", 9102, SearchItem(9102, "id", "9223372036854775808"), false, ""},
       {"id a text", 9103, SearchItem(9103, "id", R"("9103")"), false, ""},
       // A listing whose content is no text is still a listing: its row shows no content.
       {"content an array", 9104, SearchItem(9104, "content", R"(["x"])"), true, "13803790002"},
       {"an item that is no object", 9105, "[9105]", false, ""},
       {"a number reversed by bidi controls", 9106, SearchItem(9106, "content", R"("电话138\u202e0000\u202c0001")"),
        true, "13800000001"}},
      {{"readable", 9110, SearchItem(9110), true, "9110"},
       {"content not UTF-8", 9107, SearchItem(9107, "content", "\"\xD6\xD8\xBB\xF5 9107\""), true, fffd + " 9107"}},
  };
  DialogAnswerer answers(GetCurrentThreadId(), {board_->Handle(), board_->Notice().Handle()});
  for (std::size_t n = 0; n < searches.size(); ++n) {
    std::string items;
    for (const Case& c : searches[n]) items += (items.empty() ? "" : ", ") + c.item;
    const std::string reply = R"({"responseType": 9, "responseState": 0, "result": [)" + items +
                              R"(], "resultCount": 2, "pageSize": 30, "pageNo": 1})";
    // The second reply goes through PlanRawReply so its bytes reach the client as they stand. Both
    // calls return an empty string on success.
    ASSERT_EQ(n == 1 ? env_->PlanRawReply("9", reply) : env_->PlanReply("9", reply), "");
    // Distinct keywords each time, so each reply fills a new tab rather than reselecting the
    // first.
    Search("敌意" + std::to_string(n));
    const int tab = panel_->VisibleTab();
    ASSERT_TRUE(PumpUntil([&] { return Rows(tab) > 0; }));
    std::map<std::int32_t, std::string> rows;
    const ygz::ScrollListModel& model = board_->SearchList(tab).Model();
    // Rows are numbered outwards from two fixed indexes.
    for (int first : {ygz::ScrollListModel::kFirstTopIndex, ygz::ScrollListModel::kFirstBottomIndex}) {
      for (int i = -40; i <= 40; ++i) {
        if (const ygz::ListRow* row = model.FindRow(first + i)) rows[row->data] += row->text;
      }
    }
    for (const Case& c : searches[n]) {
      SCOPED_TRACE(c.name);
      // The content with bidi controls must read 13800000001 once the two controls are gone, and
      // ids that are too large, fractional or quoted drop their listing.
      ASSERT_EQ(rows.count(c.id), c.shown ? 1u : 0u);
      if (c.shown) {
        EXPECT_NE(rows[c.id].find(c.contains), std::string::npos) << rows[c.id];
        EXPECT_EQ(rows[c.id].find("\xE2\x80\xAE"), std::string::npos);
      }
    }
  }
  // Unreadable items are dropped without any message box.
  EXPECT_TRUE(answers.Texts().empty());
}

}  // namespace
