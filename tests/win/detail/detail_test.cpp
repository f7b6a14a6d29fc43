// The listing detail and what hangs off it, against the ygz-service of the
// fixture: opening from the feed and the search lists (the feed held back
// meanwhile), favourites per user, adding the publisher, the report and
// the SMS group send, with screenshots of each window.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "contacts/address_book.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/clipboard_text.h"
#include "controls/ui/png_image.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"
#include "detail/detail_requests.h"
#include "detail/favorites_store.h"
#include "detail/listing_detail.h"
#include "detail/ui/detail_features.h"
#include "detail/ui/favorites_dialog.h"
#include "detail/ui/listing_detail_dialog.h"
#include "detail/ui/listing_summary_dialog.h"
#include "detail/ui/report_dialog.h"
#include "detail_dialogs.h"
#include "main_window.h"
#include "search/ui/search_features.h"
#include "search/ui/search_panel.h"
#include "tools/ui/sms_send_dialog.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

// Drives the listing detail window and the dialogs it opens against the fixture's service, each
// test starting from the logged-in BoardEnvironment built in SetUp. Windows are created on the
// test thread and PumpUntil runs their messages. A modal detail opened by a double-click is read
// from a second thread, which finds it by title and posts its close. DialogAnswerer records and
// answers message boxes so their texts can be compared. Requests the service received are read
// back by type after the "requests" log is cleared, and local stores are checked per account id:
// kDemo is the logged-in account, and kWang publishes the listings the detail opens.
constexpr std::int64_t kDemo = 10001;
constexpr std::int64_t kWang = 10002;

// SendMessageW runs the dialog's handler synchronously, so whatever the click does in the
// foreground has happened when Click returns; background work still needs a pump.
void Click(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
std::string Text(HWND dialog, int id) { return ygz::ui::GetWindowTextUtf8(GetDlgItem(dialog, id)); }

// When the clipboard cannot be opened this returns a marker text, so a comparison fails visibly
// instead of matching an empty string; when there is no Unicode text the result is empty.
std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "(clipboard busy)";
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = ygz::ui::Narrow(chars);
      // Unlocked before CloseClipboard, while the handle still belongs to the open clipboard.
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The open window of this thread with this title, or null.
HWND FindDialog(DWORD thread, const std::wstring& title) {
  // The callback is a captureless lambda, so the title and the result travel through the LPARAM as
  // a pointer to this struct.
  struct Search {
    std::wstring title;
    HWND found = nullptr;
  } search{title};
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM data) {
        auto& s = *reinterpret_cast<Search*>(data);
        // Only the first 63 characters are read, so a title longer than that never equals the
        // searched one.
        wchar_t text[64] = L"";
        GetWindowTextW(window, text, 64);
        // Returning TRUE keeps the enumeration going, so with several visible matches the last one
        // enumerated wins.
        if (IsWindowVisible(window) && s.title == text) s.found = window;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A real double-click on the top row of a list window, posted so that the
// modal detail runs inside the test's pump.
void DoubleClickTopRow(HWND list) {
  // All three messages carry the same client point, so the down, up and double-click land on the
  // same row.
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 6));
  PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(30, 6));
  PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 6));
}

class DetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // StartLoggedIn fills env_; ASSERT_NO_FATAL_FAILURE stops the test here if the login failed,
    // so no test body runs without a session.
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
  }
  void TearDown() override {
    // Background tasks are waited for first, so none of them is still using the App or the service
    // when the environment is destroyed.
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }
  // New listings of 郑州 by an account, oldest first, as the service has them.
  std::vector<ygz::ListingRecord> Published(std::int64_t user, int count) {
    // The control call creates count listings in city 4101, msgType 2, state 1, owned by user; the
    // reply's "ids" array lists them.
    const Json::Value added = env_->Control(
        "POST", "listings",
        R"({"cityCode": "4101", "msgType": 2, "state": 1, "count": )" + std::to_string(count) +
            R"(, "userID": )" + std::to_string(user) + "}");
    std::vector<ygz::ListingRecord> listings;
    for (const Json::Value& id : added["ids"]) {
      // Each id is fetched with a fresh request client and the current session; a failed fetch is
      // recorded as a non-fatal failure and skipped, so the vector can be shorter than count and
      // callers check the size or use at(0).
      auto listing = ygz::FetchListing(*env_->App().NewRequestClient(), env_->App().Session().Snapshot(), id.asInt());
      EXPECT_TRUE(listing.has_value());
      if (listing) listings.push_back(*listing);
    }
    return listings;
  }
  template <typename Dialog>
  HWND Show(Dialog& dialog) {
    // Created modeless with no owner; the returned handle is what DialogAnswerer and GetDlgItem
    // need.
    HWND window = dialog.Create(nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
  }

  std::unique_ptr<BoardEnvironment> env_;
};

TEST_F(DetailTest, DoubleClicksOnFeedAndSearchRowsOpenTheDetailAndTheFeedWaitsForIt) {
  ygz::ui::ListingBoardOptions options;
  // A short poll interval lets the observer see two polls within its 20 second wait.
  options.feedTiming.pollIntervalMs = 300;
  options.screenWidth = 1024;
  ygz::ui::ListingBoard board(env_->App(), options);
  const auto panel = ygz::ui::ConnectSearchFeatures(board, env_->App(), ygz::SearchTiming{300, 20, 20});
  ygz::ui::ConnectDetailFeatures(board, env_->App());
  ASSERT_NE(board.Create(), nullptr);
  // Gives the board a fixed size before the first rows arrive, so the point used by
  // DoubleClickTopRow falls inside the list.
  MoveWindow(board.Handle(), 0, 0, 1024, 740, TRUE);
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));
  // The item data of a feed row is the listing id; looking it up in the shown feed gives the
  // values the detail must display.
  const std::int32_t top = board.FeedList().GetItemData(0);
  const auto expected = board.Feed().FindShown(top);
  ASSERT_TRUE(expected.has_value());

  // While the detail is open a new listing is published; it must wait.
  struct Seen {
    std::string content, contact, phone;
    bool flag = false, polled = false;
    int rowsBefore = 0, rowsAfterWait = 0;
  } seen;
  // Atomic because the main thread's pump reads it while the observer sets it.
  std::atomic<bool> closed{false};
  std::int32_t added = 0;
  const DWORD thread = GetCurrentThreadId();
  std::thread observer([&] {
    HWND detail = nullptr;
    // Up to 400 tries of 25 ms, about 10 seconds, for the detail to appear.
    for (int i = 0; i < 400 && !detail; ++i, Sleep(25)) detail = FindDialog(thread, L"详细信息");
    if (detail) {
      seen.content = Text(detail, IDC_DETAIL_CONTENT);
      seen.contact = Text(detail, IDC_DETAIL_CONTACT);
      seen.phone = Text(detail, IDC_DETAIL_PHONE1);
      seen.flag = board.DetailOpen();
      seen.rowsBefore = board.FeedRowCount();
      // Published while the detail is open; its id is kept to check that it tops the feed once the
      // detail is closed.
      added = env_->Control("POST", "listings", R"({"cityCode": "4101", "count": 1})")["ids"][0].asInt();
      // Two polls begun after the listing came: the feed thread handed the
      // first one's rows over (and the window held them) before it began
      // the second.
      const std::size_t polls = env_->Requests("3").size();
      // Up to 800 tries of 25 ms, about 20 seconds, for two more polls.
      for (int i = 0; i < 800 && !seen.polled; ++i, Sleep(25)) {
        seen.polled = env_->Requests("3").size() >= polls + 2;
      }
      seen.rowsAfterWait = board.FeedRowCount();
      // Posted rather than sent because the detail belongs to the main thread, whose modal loop
      // handles the close.
      PostMessageW(detail, WM_COMMAND, MAKEWPARAM(IDC_DETAIL_CLOSE, BN_CLICKED), 0);
    }
    // Set even when no detail was found, so the main pump ends, join returns and the expectations
    // below report the failure.
    closed = true;
  });
  DoubleClickTopRow(board.FeedList().Handle());
  // The 30 second limit covers the observer's 10 second search plus its 20 second poll wait.
  EXPECT_TRUE(PumpUntil([&] { return closed.load(); }, 30000));
  observer.join();
  EXPECT_TRUE(seen.flag);
  // rfind at position 0 is a prefix test: the shown content must begin with the first 12 bytes of
  // the listing's content.
  EXPECT_EQ(seen.content.rfind(expected->content.substr(0, 12), 0), 0u) << seen.content;
  EXPECT_EQ(seen.contact, expected->contact);
  // The phone text is split into numbers and only the first goes into the first number field.
  EXPECT_EQ(seen.phone, ygz::PhoneNumbers(expected->phone).at(0));
  ASSERT_NE(added, 0);
  EXPECT_TRUE(seen.polled);
  EXPECT_EQ(seen.rowsAfterWait, seen.rowsBefore) << "no row may arrive while the detail is open";
  EXPECT_FALSE(board.DetailOpen());
  // Once the detail has closed the held rows land, and the listing published meanwhile becomes row
  // 0.
  EXPECT_TRUE(PumpUntil([&] { return board.FeedList().GetItemData(0) == added; }));

  // A search row: its listing from the search's memory.
  ygz::ui::SetWindowTextUtf8(GetDlgItem(board.Handle(), IDC_KEYWORD_COMBO), "郑州");
  SendMessageW(board.Handle(), WM_COMMAND, MAKEWPARAM(IDC_KEYWORD_SEARCH, BN_CLICKED), 0);
  // VisibleTab is negative until a result tab shows, so the list is only read once a tab exists
  // and has rows.
  ASSERT_TRUE(PumpUntil([&] { return panel->VisibleTab() >= 0 && board.SearchList(panel->VisibleTab()).GetItemCount() > 0; }));
  auto& list = board.SearchList(panel->VisibleTab());
  std::string searchContent;
  // The same flag is reused for the second observer, so it is cleared before that thread starts.
  closed = false;
  std::thread searchObserver([&] {
    HWND detail = nullptr;
    for (int i = 0; i < 400 && !detail; ++i, Sleep(25)) detail = FindDialog(thread, L"详细信息");
    if (detail) {
      searchContent = Text(detail, IDC_DETAIL_CONTENT);
      // Closed with IDCANCEL here and with the close button above, so both ways out of the detail
      // are covered.
      PostMessageW(detail, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    closed = true;
  });
  DoubleClickTopRow(list.Handle());
  EXPECT_TRUE(PumpUntil([&] { return closed.load(); }, 30000));
  searchObserver.join();
  // The detail of a search row shows content that contains the searched keyword.
  EXPECT_NE(searchContent.find("郑州"), std::string::npos) << searchContent;
  EXPECT_FALSE(board.DetailOpen());
}

TEST_F(DetailTest, AListingTheClientLacksIsFetchedByIdAndAnUnknownIdGivesNothing) {
  const auto listings = Published(kWang, 1);
  ASSERT_EQ(listings.size(), 1u);
  // userID is a double in the record, so the account id is compared as a double.
  EXPECT_EQ(listings[0].userID, static_cast<double>(kWang));
  // An id the service does not know gives an empty optional rather than a record.
  EXPECT_FALSE(ygz::FetchListing(*env_->App().NewRequestClient(), env_->App().Session().Snapshot(), 999999999));
}

TEST_F(DetailTest, KeepsFavouritesPerUserAndAddsThePublisherOnce) {
  // Held for the whole test so the screenshots below can be written.
  ygz::ui::GdiplusSession gdiplus;
  auto listing = Published(kWang, 1).at(0);
  // Two numbers separated by two spaces, so the splitting into several numbers is exercised.
  listing.phone = "13803790002  0379-63210000";
  // The state set here is the one whose deal label is checked below.
  listing.state = 2;
  ygz::ui::ListingDetailDialog dialog(env_->App(), env_->MainDb(), listing);
  HWND window = Show(dialog);
  DialogAnswerer answers(GetCurrentThreadId(), {window});

  // Two numbers, both shown; the mobile one is the SMS recipient.
  EXPECT_EQ(dialog.Numbers(), (std::vector<std::string>{"13803790002", "0379-63210000"}));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_DETAIL_PHONE2)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_DETAIL_PHONE3)));
  EXPECT_EQ(Text(window, IDC_DETAIL_DEAL_LABEL), "成交");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "listing_detail"));

  // The first call stores the favourite and the second finds it already kept; the answerer records
  // their two messages in that order.
  dialog.Keep();
  dialog.Keep();
  EXPECT_TRUE(PumpUntil([&] { return answers.Texts().size() == 2; }));
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"成功收藏至收藏夹", "该条信息已经被收藏过了"}));
  // ID is a double, so it is cast to an integer first; to_string of the double would add decimals
  // and no favourite key would match.
  const std::string id = std::to_string(static_cast<std::int64_t>(listing.ID));
  ASSERT_TRUE(ygz::FavoritesStore(env_->MainDb(), kDemo).Find(id).has_value());
  // wang on the same computer sees none of demo's and may keep the same one.
  const ygz::FavoritesStore wang(env_->MainDb(), kWang);
  EXPECT_TRUE(wang.List()->empty());
  // The same listing can be kept by wang, so the duplicate check is made per user.
  EXPECT_EQ(wang.Keep(listing), ygz::FavoritesStore::KeepResult::Kept);
  EXPECT_EQ(ygz::FavoritesStore(env_->MainDb(), kDemo).List()->size(), 1u);

  // 加入通信录: "26" then "27", stored for demo; the address book opens
  // (and is closed by the answerer). The second time it is known already.
  answers.Clear();
  // The address book that opens after the add is closed through this answer.
  answers.Answer(IDCANCEL);
  // Clears the service's request log so the counts below cover only this click.
  env_->Control("DELETE", "requests");
  Click(window, IDC_DETAIL_ADD_CONTACT);
  // The add runs in the background, so the dialog reports busy right after the click.
  EXPECT_TRUE(dialog.Busy());
  ASSERT_TRUE(PumpUntil([&] { return !dialog.Busy() && !answers.Texts().empty(); }));
  const auto cards = env_->Requests("26");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]["friendId"], Json::Value(static_cast<Json::Int64>(kWang)));
  const auto saves = env_->Requests("27");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["trueName"].asString(), "王立新");
  // The save request carries an empty address id.
  EXPECT_EQ(saves[0]["addressId"].asString(), "");
  EXPECT_EQ(saves[0]["nowLocationName"].asString(), "洛阳");
  const auto contacts = ygz::AddressBookStore(env_->MainDb(), kDemo).List();
  ASSERT_TRUE(contacts.has_value());
  ASSERT_EQ(contacts->size(), 1u);
  EXPECT_EQ(contacts->front().friendId, kWang);
  // The stored entry gets a positive address book id.
  EXPECT_GT(contacts->front().addressBookId, 0);
  EXPECT_EQ(contacts->front().fax, "");
  // The contact is stored only under the logged-in account, not under the publisher's.
  EXPECT_TRUE(ygz::AddressBookStore(env_->MainDb(), kWang).List()->empty());
  answers.Clear();
  answers.Answer(IDOK);
  // The second add finds the publisher already in the address book and asks the service for no
  // card, so the card count stays at one.
  dialog.AddPublisher();
  EXPECT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"通讯录中已经有此消息发布者的信息"}));
  EXPECT_EQ(env_->Requests("26").size(), 1u);
}

TEST_F(DetailTest, OwnListingsRefuseContactMessageAndSms) {
  const auto listing = Published(kDemo, 1).at(0);
  ygz::ui::ListingDetailDialog dialog(env_->App(), env_->MainDb(), listing);
  HWND window = Show(dialog);
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  struct Case {
    int button;
    const char* text;
  };
  const Case cases[] = {
      {IDC_DETAIL_ADD_CONTACT, "发布消息的为本人，无法将自己添加为联系人"},
      {IDC_DETAIL_MESSAGE, "发布信息者为本人，无法自己给自己留言"},
      {IDC_DETAIL_SMS, "发布消息者为本人，自己无法给自己发短息"},
  };
  // Each button of an own listing raises only its refusal message; the loop clears the answers
  // first so each case sees just its own text.
  for (const Case& c : cases) {
    answers.Clear();
    Click(window, c.button);
    EXPECT_TRUE(PumpUntil([&] { return !answers.Texts().empty(); }));
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{c.text});
  }
  // None of the refusals asked the service for a contact card.
  EXPECT_TRUE(env_->Requests("26").empty());
  // Without the dialling permission a number only explains why.
  answers.Clear();
  // The logged-in session has no dialling right here, so clicking the first number only raises a
  // message that names the configured hotline.
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_DETAIL_PHONE1, STN_CLICKED), 0);
  EXPECT_TRUE(PumpUntil([&] { return !answers.Texts().empty(); }));
  EXPECT_NE(answers.Texts().at(0).find("你暂时不具有抢拨的功能"), std::string::npos);
  EXPECT_NE(answers.Texts().at(0).find(env_->App().Config().serviceHotline), std::string::npos);
}

TEST_F(DetailTest, ReportSendsTheChosenReasonAndOtherNeedsAText) {
  ygz::ui::GdiplusSession gdiplus;
  const std::string id = "1000001";
  struct Case {
    int button;
    const wchar_t* text;
    std::string reason;
  };
  // The first three reasons are sent as fixed codes, while for the other reason the typed text
  // itself is sent.
  const Case cases[] = {
      {IDC_REPORT_FALSE, L"", "1"},
      {IDC_REPORT_POLITICAL, L"", "2"},
      {IDC_REPORT_ADVERT, L"", "4"},
      {IDC_REPORT_OTHER, L"电话打不通", "电话打不通"},
  };
  for (const Case& c : cases) {
    env_->Control("DELETE", "requests");
    ygz::ui::ReportDialog dialog(env_->App(), id, "郑州到上海 求9.6米车");
    HWND window = Show(dialog);
    DialogAnswerer answers(GetCurrentThreadId(), {window});
    Click(window, c.button);
    // Sending BN_CLICKED does not change a radio button's check, so the checks are set by hand:
    // IDC_REPORT_FALSE is cleared unless it is the case, then the case's button is checked.
    CheckDlgButton(window, IDC_REPORT_FALSE, c.button == IDC_REPORT_FALSE ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, c.button, BST_CHECKED);
    // The free-text field shows only when the other reason is chosen.
    EXPECT_EQ(IsWindowVisible(GetDlgItem(window, IDC_REPORT_OTHER_TEXT)) != FALSE, c.button == IDC_REPORT_OTHER);
    if (c.button == IDC_REPORT_OTHER) {
      // "其他" without a text stays open and sends nothing.
      Click(window, IDOK);
      EXPECT_TRUE(PumpUntil([&] { return !answers.Texts().empty(); }));
      EXPECT_EQ(answers.Texts(), std::vector<std::string>{"内容不能为空"});
      EXPECT_FALSE(dialog.Ended());
      SetDlgItemTextW(window, IDC_REPORT_OTHER_TEXT, c.text);
      EXPECT_TRUE(ygz::test::SaveScreenshot(window, "report"));
      answers.Clear();
    }
    Click(window, IDOK);
    // The report is sent in the background, so the dialog is sending right after OK and ends once
    // the reply has come.
    EXPECT_TRUE(dialog.Sending());
    ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{"举报成功"});
    const auto reports = env_->Requests("8");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["msgID"].asString(), id);
    EXPECT_EQ(reports[0]["msgType"].asString(), "0");
    EXPECT_EQ(reports[0]["reason"].asString(), c.reason);
    // The reporter id is sent as an integer, and it is the logged-in account's id.
    EXPECT_TRUE(reports[0]["reportID"].isIntegral());
    EXPECT_EQ(reports[0]["reportID"].asInt64(), kDemo);
  }
}

TEST_F(DetailTest, FavouritesListNewestListingFirstAndDeleteOnlyTheTickedOnes) {
  ygz::ui::GdiplusSession gdiplus;
  const ygz::FavoritesStore demo(env_->MainDb(), kDemo);
  const ygz::FavoritesStore wang(env_->MainDb(), kWang);
  // Kept in another order than published.
  const double day = 86400000.0;
  // Only the order of the addTime values matters: 503 is newest, then 502, then 501.
  const double base = 1765584000000.0;  // 2025-12-13
  const struct {
    int id;
    const char* content;
    double addTime;
  } kept[] = {{501, "郑州到上海 整车 求9.6米厢车", base - day},
              {503, "郑州到北京 零担 配货 <b>加急</b>", base + day},
              {502, "郑州到西安 17.5米平板", base}};
  // Kept as 501, 503, 502, so the listing order below can only come from addTime.
  for (const auto& k : kept) {
    ygz::ListingRecord listing;
    listing.ID = k.id;
    listing.content = k.content;
    listing.addTime = k.addTime;
    listing.contact = "王立新";
    listing.phone = "13803790002";
    ASSERT_EQ(demo.Keep(listing), ygz::FavoritesStore::KeepResult::Kept);
  }
  ygz::ListingRecord other;
  other.ID = 900;
  other.content = "wang的收藏";
  ASSERT_EQ(wang.Keep(other), ygz::FavoritesStore::KeepResult::Kept);

  ygz::ui::FavoritesDialog dialog(env_->App(), env_->MainDb());
  HWND window = Show(dialog);
  auto answers = std::make_unique<DialogAnswerer>(GetCurrentThreadId(), std::set<HWND>{window});
  std::vector<std::string> ids;
  for (const ygz::Favorite& f : dialog.Rows()) ids.push_back(f.id);
  // Rows are ordered by addTime, newest first.
  EXPECT_EQ(ids, (std::vector<std::string>{"503", "502", "501"}));
  HWND list = GetDlgItem(window, IDC_FAVORITES_LIST);
  wchar_t cell[128] = L"";
  ListView_GetItemText(list, 0, 1, cell, 128);
  // Markup in the content is shown as text and not interpreted.
  EXPECT_EQ(ygz::ui::Narrow(cell), "郑州到北京 零担 配货 <b>加急</b>") << "shown as the text it is";
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "favorites"));

  // Pressing delete with nothing ticked only raises a message, and all three favourites stay.
  Click(window, IDC_FAVORITES_DELETE);
  EXPECT_TRUE(PumpUntil([&] { return !answers->Texts().empty(); }));
  EXPECT_EQ(answers->Texts(), std::vector<std::string>{"请先勾选收藏项目，再点击删除"});
  EXPECT_EQ(demo.List()->size(), 3u);

  // Rows 0 and 2 are 503 and 501, so only 502 is left after the delete.
  dialog.Tick(0, true);
  dialog.Tick(2, true);
  Click(window, IDC_FAVORITES_DELETE);
  ids.clear();
  for (const ygz::Favorite& f : dialog.Rows()) ids.push_back(f.id);
  EXPECT_EQ(ids, std::vector<std::string>{"502"});
  // The list control and the store both drop the deleted rows.
  EXPECT_EQ(ListView_GetItemCount(list), 1);
  EXPECT_EQ(demo.List()->size(), 1u);
  EXPECT_EQ(wang.List()->size(), 1u) << "wang's favourite stays";

  // The short view of a kept listing, view-only.
  answers.reset();
  // The last argument makes the view read-only, which hides the set-deal and publish buttons.
  ygz::ui::ListingSummaryDialog summary("郑州到西安 17.5米平板", "王立新", "13803790002", true);
  HWND view = Show(summary);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(view, IDC_SUMMARY_SET_DEAL)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(view, IDC_SUMMARY_PUBLISH)));
  EXPECT_EQ(Text(view, IDC_SUMMARY_PHONE), "13803790002");
  EXPECT_TRUE(ygz::test::SaveScreenshot(view, "listing_summary"));
}

TEST_F(DetailTest, SmsGoesToSeveralNumbersAndAWrongNumberStopsEverything) {
  ygz::ui::GdiplusSession gdiplus;
  // The recipient given to the dialog is filled into the recipient field.
  ygz::ui::SmsSendDialog dialog(env_->App(), "13803790002");
  HWND window = Show(dialog);
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  EXPECT_EQ(Text(window, IDC_SMS_TO), "13803790002");

  struct Refused {
    const wchar_t* numbers;
    const char* message;
  };
  // Blank input after separators are trimmed, a number of the wrong length, and a non-digit after
  // a full-width semicolon; the message names only the bad numbers.
  const Refused refused[] = {
      {L" ; ", "电话号码不能为空!"},
      {L"13800000001;12345", "以下号码格式不正确，请输入11位手机号码：\n12345"},
      {L"13800000001；1380000000a", "以下号码格式不正确，请输入11位手机号码：\n1380000000a"},
  };
  env_->Control("DELETE", "requests");
  for (const Refused& r : refused) {
    answers.Clear();
    SetDlgItemTextW(window, IDC_SMS_TO, r.numbers);
    Click(window, IDOK);
    EXPECT_TRUE(PumpUntil([&] { return !answers.Texts().empty(); }));
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{r.message});
  }
  // No refused input sent any SMS request.
  EXPECT_TRUE(env_->Requests("20").empty());

  answers.Clear();
  // ASCII and full-width semicolons, with and without spaces, are all accepted as separators.
  SetDlgItemTextW(window, IDC_SMS_TO, L"13800000001; 13800000002；13800000003");
  SetDlgItemTextW(window, IDC_SMS_TEXT, L"明天上午装车，请准时到达");
  Click(window, IDOK);
  EXPECT_TRUE(dialog.Sending());
  ASSERT_TRUE(PumpUntil([&] { return !dialog.Sending(); }));
  const auto sent = env_->Requests("20");
  ASSERT_EQ(sent.size(), 1u);
  // The request joins the numbers with single ASCII semicolons and no spaces.
  EXPECT_EQ(sent[0]["sendToMobile"].asString(), "13800000001;13800000002;13800000003");
  EXPECT_EQ(sent[0]["sendContent"].asString(), "明天上午装车，请准时到达");
  const std::string log = Text(window, IDC_SMS_LOG);
  // The log begins with a blank line and a header naming the recipients.
  EXPECT_EQ(log.rfind("\r\n\r\n发送给13800000001;13800000002;13800000003 ", 0), 0u) << log;
  EXPECT_NE(log.find("\r\n\r\n    明天上午装车，请准时到达"), std::string::npos);
  // A send that fully succeeds raises no message box.
  EXPECT_TRUE(answers.Texts().empty());

  // A number the service cannot reach is named; the others are logged.
  SetDlgItemTextW(window, IDC_SMS_TO, L"13800000004;10000000001");
  Click(window, IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !dialog.Sending() && !answers.Texts().empty(); }));
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"以下号码发送失败：10000000001"});
  EXPECT_NE(Text(window, IDC_SMS_LOG).find("发送给13800000004 "), std::string::npos);
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "sms_send"));
}

// 拨打 needs the account's right to call (the hotline message otherwise) and
// hands exactly "tel:<number>" to the shell; 复制 needs no right.
TEST_F(DetailTest, EachNumberIsDialledOnlyWithTheRightAndCopiedAlways) {
  ygz::ListingRecord listing;
  listing.ID = 7001;
  listing.userID = kWang;
  listing.msgType = 2;
  listing.content = "郑州到上海，钢材30吨";
  listing.contact = "王师傅";
  listing.phone = "13803790002  0379-63210000";
  // Collects the targets passed to the shell, so nothing is really opened.
  std::vector<std::wstring> passed;
  // Replaces the shell call for this scope, and returning true reports the open as successful.
  ygz::ui::ScopedShellCall shell([&](HWND, const std::wstring& target) {
    passed.push_back(target);
    return true;
  });
  // The dialling right is the session's isFirstCall; the snapshot is changed and put back with
  // Replace.
  const auto setRight = [&](int right) {
    ygz::UserSessionData session = env_->App().Session().Snapshot();
    session.isFirstCall = right;
    env_->App().Session().Replace(session);
  };
  setRight(0);
  ygz::ui::ListingDetailDialog dialog(env_->App(), env_->MainDb(), listing);
  HWND window = Show(dialog);
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  // Without the right the message is raised during Dial itself, so it is checked without pumping.
  dialog.Dial(0);
  ASSERT_EQ(answers.Texts().size(), 1u);
  EXPECT_NE(answers.Texts()[0].find("你暂时不具有抢拨的功能"), std::string::npos) << answers.Texts()[0];
  EXPECT_TRUE(passed.empty());

  // Copying needs no right.
  ASSERT_TRUE(ygz::ui::CopyTextToClipboard(nullptr, "something else"));
  // Copies the second number, and the status line confirms the copy.
  dialog.Copy(1);
  EXPECT_EQ(ClipboardText(), "0379-63210000");
  EXPECT_EQ(Text(window, IDC_DETAIL_STATUS), "已复制 0379-63210000");

  setRight(1);
  dialog.Dial(0);
  dialog.Dial(1);
  dialog.Dial(2);  // no third number: nothing
  EXPECT_EQ(passed, (std::vector<std::wstring>{L"tel:13803790002", L"tel:0379-63210000"}));
  // Dialling with the right raises no message, so only the earlier one is recorded.
  EXPECT_EQ(answers.Texts().size(), 1u);
}

}  // namespace
