// The free-text publish window against ygz-service: a pasted two-line
// listing reaches the service, the history and the main window's feed; the
// refusals send nothing; Enter publishes once; a history row fills the
// window; the font switch keeps kind and text. Screenshot of both tabs.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "board/ui/listing_board.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "publish/free_text_composer.h"
#include "publish/publish_records.h"
#include "publish/ui/free_text_publish_window.h"
#include "publish/ui/structured_publish_window.h"
#include "publish_test_support.h"
#include "publish_text.h"
#include "store/settings_tables.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::ListingKind;
using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;
using ygz::ui::FreeTextPublishWindow;

// The six contact tick boxes of the free-text window that Tick drives; a box left out here would
// keep whatever state an earlier step left it in.
constexpr int kBoxes[] = {IDC_PUB_COMPANY, IDC_PUB_TRUE_NAME, IDC_PUB_MOBILE, IDC_PUB_PHONE1, IDC_PUB_PHONE2,
                          IDC_PUB_OWN_PHONE_TICK};

// Fixture for the free-text window; env_ comes from the PublishTest base, and windows_ and sounds_
// live as long as each test.
class FreeTextPublishTest : public ygz::test::PublishTest {
 protected:
  // Builds the window over the app, the main database and the fixture's shared windows_,
  // optionally filled from a history pick. Sounds are recorded by name into sounds_ instead of
  // played, so a test can check which prompt was asked for. A failed Create is only an EXPECT, so
  // the window is still returned.
  std::unique_ptr<FreeTextPublishWindow> Open(HWND owner = nullptr, const ygz::HistoryPick* pick = nullptr) {
    auto window = std::make_unique<FreeTextPublishWindow>(env_->App(), env_->MainDb(), windows_, pick);
    window->SetSoundPlayer([this](std::string_view name) { sounds_.emplace_back(name); });
    EXPECT_NE(window->Create(owner), nullptr);
    ShowWindow(window->Handle(), SW_SHOW);
    UpdateWindow(window->Handle());
    return window;
  }

  // Every box in kBoxes is set on each call, checked only if it is listed in ticked, so no tick
  // carries over from an earlier call. BM_SETCHECK sends no click notification, so the
  // IDC_PUB_COMPANY command afterwards is what makes the window read the boxes.
  static void Tick(FreeTextPublishWindow& window, std::vector<int> ticked) {
    for (int id : kBoxes) {
      const bool on = std::find(ticked.begin(), ticked.end(), id) != ticked.end();
      SendMessageW(GetDlgItem(window.Handle(), id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    Command(window.Handle(), IDC_PUB_COMPANY);
  }

  // The text as the user pastes it: through the clipboard into the field.
  static void Paste(FreeTextPublishWindow& window, const std::wstring& text) {
    // ASSERT in a void helper returns from the helper only; the caller then goes on with an
    // unpasted field.
    ASSERT_TRUE(OpenClipboard(window.Handle()));
    EmptyClipboard();
    // Room for the terminating null as well: three characters take (3 + 1) * 2 = 8 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);  // the clipboard owns it now
    CloseClipboard();
    // WM_PASTE goes to the edit control itself, so the window's own handling of pasted text runs;
    // the test expects the line break and tab to come out as single spaces.
    SendMessageW(GetDlgItem(window.Handle(), IDC_PUB_PREVIEW), WM_PASTE, 0, 0);
  }

  // Sets the text directly, without the paste path and its cleaning of control characters.
  static void SetText(FreeTextPublishWindow& window, const std::string& text) {
    ygz::ui::SetWindowTextUtf8(GetDlgItem(window.Handle(), IDC_PUB_PREVIEW), text);
  }

  static void ClickTab(FreeTextPublishWindow& window, ListingKind kind) {
    // Client points of the two tabs, Cargo at x 60 and Vehicle at x 200, both at y 45; the
    // window's own mouse handling picks the tab, so these points must follow its layout.
    const LPARAM at = kind == ListingKind::Cargo ? MAKELPARAM(60, 45) : MAKELPARAM(200, 45);
    SendMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window.Handle(), WM_LBUTTONUP, 0, at);
  }

  // Enter in the text field as the program's message loop hands it over.
  static void PressEnter(FreeTextPublishWindow& window) {
    HWND edit = GetDlgItem(window.Handle(), IDC_PUB_PREVIEW);
    // WM_KEYDOWN and then WM_CHAR, each offered to PreTranslateMessage first as a message loop
    // would; the edit control gets a message only when the window declines it. The test checks
    // that this pair publishes once.
    for (UINT message : {WM_KEYDOWN, WM_CHAR}) {
      MSG msg{edit, message, VK_RETURN, 0, 0, {}};
      if (!window.PreTranslateMessage(msg)) SendMessageW(edit, message, VK_RETURN, 0);
    }
  }

  // The shared publish windows registry handed to every window; tests set the history chooser and
  // republish manager on it.
  ygz::ui::PublishWindows windows_;
  std::vector<std::string> sounds_;
};

TEST_F(FreeTextPublishTest, APastedTwoLineListingReachesTheServiceAndTheFeed) {
  ygz::ui::GdiplusSession gdiplus;
  {
    ygz::SystemSetTable settings;
    ASSERT_TRUE(settings.Open(env_->MainDb()));
    // The chosen voice prompt; the sound played after publishing must carry this name.
    ASSERT_TRUE(settings.ExeSQL("update SystemSet set releaseInfoVoiceprompts = ?", {std::string("声音2")}));
  }
  ygz::ui::ListingBoardOptions options;
  // A short poll keeps the wait for the new listing in the feed brief.
  options.feedTiming.pollIntervalMs = 300;
  options.screenWidth = 1024;
  ygz::ui::ListingBoard board(env_->App(), options);
  ASSERT_NE(board.Create(), nullptr);
  // The feed must already have rows, so the later check that row 0 is the new listing proves it
  // arrived on top.
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));

  auto window = Open(board.Handle());
  // Catches the message boxes of this thread shown over the window or the board, so refusals and
  // errors can be read instead of blocking.
  DialogAnswerer answers(GetCurrentThreadId(), {window->Handle(), board.Handle()});
  Paste(*window, L"郑州到上海\r\n有钢材30吨\t求9.6米平板车");
  EXPECT_EQ(window->Text(), "郑州到上海 有钢材30吨 求9.6米平板车") << "control characters go at once";
  Tick(*window, {IDC_PUB_COMPANY, IDC_PUB_MOBILE});
  EXPECT_TRUE(ygz::test::SaveScreenshot(window->Handle(), "publish_free_text_cargo"));

  PressEnter(*window);
  // Publishing runs asynchronously; the pump lets the reply arrive.
  ASSERT_TRUE(PumpUntil([&] { return !window->Publishing(); }));
  // front() is only read when the list is not empty, that is when the check has failed.
  EXPECT_TRUE(answers.Texts().empty()) << answers.Texts().front();
  // The requests of type "4" that the service received.
  const auto sent = env_->Requests("4");
  ASSERT_EQ(sent.size(), 1u) << "Enter publishes once";
  // startCity is 4101 and endCity empty: this window has no destination field.
  EXPECT_EQ(sent[0]["startCity"], "4101");
  EXPECT_EQ(sent[0]["endCity"], "");
  EXPECT_EQ(sent[0]["msgType"], "2");
  EXPECT_EQ(sent[0]["content"], "郑州到上海 有钢材30吨 求9.6米平板车");
  // Both contacts and phone begin with a space.
  EXPECT_EQ(sent[0]["contacts"], " 郑州顺达物流有限公司");
  EXPECT_EQ(sent[0]["phone"], " 13903711234");

  const std::int64_t id = Scalar("select InfoId from t_history");
  EXPECT_GT(id, 0);
  // releaseType 2 marks a row written by this window; the keyboard window writes 3.
  EXPECT_EQ(Scalar("select count(*) from t_history where releaseType = 2 and MsgType = 2 and Userid = 10001 and "
                   "Content = '郑州到上海 有钢材30吨 求9.6米平板车' and Contact1 = '郑州顺达物流有限公司'"),
            1);
  EXPECT_EQ(sounds_, std::vector<std::string>{"声音2"});
  EXPECT_EQ(window->Text(), "") << "ready for the next listing";
  // The three remembered ticks packed as digits: contacter1 1 plus phone1 1 times 10 plus phone2 0
  // times 100 gives 11, matching the company and mobile ticks.
  EXPECT_EQ(Scalar("select Checkcontacter1 + Checkphone1 * 10 + Checkphone2 * 100 from SystemSet"), 11);
  ASSERT_TRUE(PumpUntil([&] {
    return board.FeedList().GetItemCount() > 0 && board.FeedList().GetItemData(0) == static_cast<std::int32_t>(id);
  })) << "the new listing tops the feed of 郑州";
  window.reset();
}

TEST_F(FreeTextPublishTest, RefusalsSendNothingAndTheTabsKeepTheirOwnRules) {
  ygz::ui::GdiplusSession gdiplus;
  auto window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window->Handle()});
  std::string longCargo;
  // 201 characters, one over the cargo limit of 200.
  for (int i = 0; i < 201; ++i) longCargo += "货";
  Tick(*window, {IDC_PUB_COMPANY});
  SetText(*window, "有货");
  Command(window->Handle(), IDOK);  // no phone
  Tick(*window, {IDC_PUB_MOBILE});
  SetText(*window, longCargo);
  Command(window->Handle(), IDOK);
  SetText(*window, "");
  Command(window->Handle(), IDOK);
  SetText(*window, "   ");
  Command(window->Handle(), IDOK);
  // Four refusals, in the order of the expected list below.
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 4; }));
  // After a refusal the focus goes back to the text field.
  EXPECT_EQ(GetFocus(), GetDlgItem(window->Handle(), IDC_PUB_PREVIEW));

  // The other tab empties the text; the tab shown keeps it.
  SetText(*window, "有车");
  // Cargo is already the tab shown, so clicking it keeps the text.
  ClickTab(*window, ListingKind::Cargo);
  EXPECT_EQ(window->Text(), "有车");
  ClickTab(*window, ListingKind::Vehicle);
  EXPECT_EQ(window->Form().kind, ListingKind::Vehicle);
  EXPECT_EQ(window->Text(), "");
  // Each 货 is three bytes in UTF-8, so 141 * 3 bytes are 141 characters, one over the vehicle
  // limit of 140.
  SetText(*window, longCargo.substr(0, 141 * 3));
  Command(window->Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 5; }));
  const std::vector<std::string> expected = {"请选择电话!", "您发布信息过长，不能超过200字！", "发布内容不能为空！",
                                             "发布内容不能全为空格！", "您发布信息过长，不能超过140字！"};
  EXPECT_EQ(answers.Texts(), expected);
  EXPECT_TRUE(env_->Requests("4").empty());
  // A refused publication leaves no draft and no history row.
  EXPECT_EQ(Scalar("select count(*) from Draftbox"), 0);
  EXPECT_EQ(Scalar("select count(*) from t_history"), 0);

  SetText(*window, "9.6米平板车求货");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window->Handle(), "publish_free_text_vehicle"));
  // The big-font template keeps the vehicle tab and the text.
  Command(window->Handle(), IDC_PUB_FONT);
  ASSERT_TRUE(window->Ended());
  ASSERT_EQ(window->Result(), FreeTextPublishWindow::kSwitchTemplate);
  ASSERT_TRUE(ygz::ui::BigFontFlag());
  FreeTextPublishWindow big(env_->App(), env_->MainDb(), windows_, nullptr, window->Carry());
  ASSERT_NE(big.Create(nullptr), nullptr);
  // The flag is global, so it is reset right after Create; the new window's font button then
  // offers 小字体.
  ygz::ui::BigFontFlag() = false;
  EXPECT_EQ(big.Form().kind, ListingKind::Vehicle);
  EXPECT_EQ(big.Text(), "9.6米平板车求货");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(big.Handle(), IDC_PUB_FONT)), "小字体");
}

TEST_F(FreeTextPublishTest, AHistoryRowFillsTheWindowAndTheButtonsUseTheSharedWindows) {
  // Written as a vehicle listing with re-publishing every 10 minutes, 15 times; the history text
  // below replaces "x".
  ygz::Publication written = ygz::FreeTextPublication({ListingKind::Vehicle, "x", {}, {true, 10, 15}});
  // The <br> markers are dropped when the row fills the window, as the expected text shows.
  written.historyContent = "9.6米平板车<br><br>求货到北京";
  written.contacts.company = {"郑州顺达物流有限公司", true};
  // The record has its own phone ticked, yet the field stays empty: the choices remembered in
  // settings win.
  written.contacts.ownPhone = {"0371-6000000", true};
  ASSERT_TRUE(ygz::WriteHistoryRecord(env_->MainDb(), written, 10001, 99, env_->App().Time().NowMs()));
  const auto pick = ygz::ReadHistoryPick(env_->MainDb(), 10001, Scalar("select max(ID) from t_history"));
  ASSERT_TRUE(pick);

  auto window = Open(nullptr, &*pick);
  EXPECT_EQ(window->Form().kind, ListingKind::Vehicle);
  EXPECT_EQ(window->Text(), "9.6米平板车求货到北京");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window->Handle(), IDC_PUB_OWN_PHONE)), "")
      << "the remembered choices replace the record's";

  // Without a history dialog or a manager the buttons are disabled; with
  // them, a taken row ends the window for the window that wrote the row.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window->Handle(), IDC_PUB_HISTORY)));
  // Disabled buttons do not stop Command, which sends WM_COMMAND straight to the window, so the
  // handlers can be run after the windows are set below.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window->Handle(), IDC_PUB_REPUBLISH)));
  EXPECT_FALSE(window->Ended());
  int managerRuns = 0;
  // Set after Open, so the window looks them up when a button is pressed.
  windows_.SetRepublishManager([&](HWND) { ++managerRuns; });
  windows_.SetHistoryChooser([&](HWND) { return std::optional<ygz::HistoryPick>(*pick); });
  Command(window->Handle(), IDC_PUB_REPUBLISH);
  EXPECT_EQ(managerRuns, 1);
  Command(window->Handle(), IDC_PUB_HISTORY);
  // The chooser's row ends the window, which holds the row in Picked() for window 2 to open with.
  ASSERT_TRUE(window->Ended());
  ASSERT_TRUE(window->Picked());
  EXPECT_EQ(window->Picked()->releaseType, 2);
}

}  // namespace
