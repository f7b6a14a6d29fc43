// The main window's keep-alive, reconnection and pushed notices against
// ygz-service, with the application's clock injected so that the 130 s and
// 6 s periods of the reconnection pass at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "board/reconnect_sequence.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/board_timers.h"
#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "contacts_dialogs.h"
#include "main_window.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "store/sqlite_db.h"
#include "win/support/response_probe.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::Pump;
using ygz::test::PumpUntil;

class KeepAliveBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto port = ygz::test::ServicePort();
    ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
    env_ = std::make_unique<BoardEnvironment>(*port, clock_);
    ASSERT_TRUE(env_->LoggedIn());
    env_->Control("POST", "reset");
    ygz::ui::ListingBoardOptions options;
    options.feedTiming.pollIntervalMs = 300;
    options.screenWidth = 1024;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    ASSERT_NE(board_->Create(), nullptr);
    board_->KeepAlive().SetLinkOpener([this](const std::string& url) { opened_.push_back(url); });
    ASSERT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
  }
  void TearDown() override {
    if (env_) env_->Control("POST", "faults", R"({"kind": "none", "count": 0})");
    board_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }
  void FireTimer22() { PostMessageW(board_->Handle(), WM_TIMER, ygz::ui::kTimerReconnect, 0); }
  int PushRows(int msgId) {
    ygz::SqliteDb db;
    if (!db.Open(env_->MainDb(), ygz::SqliteDb::Mode::ReadOnly)) return -1;
    const auto count = db.QueryScalar("SELECT COUNT(*) FROM pushMsg WHERE msgId = ?", {std::int64_t{msgId}});
    return count ? static_cast<int>(ygz::SqlValueToInt(*count)) : -1;
  }

  ygz::ManualClock clock_{1'700'000'000'000};
  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::ListingBoard> board_;
  std::vector<std::string> opened_;
};

TEST_F(KeepAliveBoardTest, HeartbeatReachesTheServiceAtStart) {
  EXPECT_TRUE(PumpUntil([&] { return !env_->Requests("14").empty(); }));
  EXPECT_EQ(env_->Requests("14").front()["userName"].asString(), "demo");
}

TEST_F(KeepAliveBoardTest, LostServiceReloginsAfter130SecondsWithNoticeAndBlinkThenEverySixSilently) {
  ygz::ui::GdiplusSession gdiplus;
  auto& board = *board_;
  auto& sequence = board.KeepAlive().Reconnect();
  const std::int64_t t0 = clock_.NowMs();
  // The service stops answering: every request times out on the client.
  env_->Control("POST", "faults", R"({"kind": "delay", "count": 100000, "delayMs": 9000})");
  ASSERT_TRUE(PumpUntil([&] { return sequence.Deadline().has_value(); }));
  EXPECT_EQ(*sequence.Deadline(), t0 + 130'000);

  ygz::test::ResponseProbe probe(board.Handle());
  // Early ticks do nothing.
  clock_.Set(t0 + 129'000);
  FireTimer22();
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_FALSE(board.Notice().Visible());
  EXPECT_FALSE(sequence.Running());

  clock_.Set(t0 + 130'000);
  const int changesBefore = board.Tray().IconChanges();
  FireTimer22();
  ASSERT_TRUE(PumpUntil([&] { return board.Notice().Visible(); }));
  EXPECT_TRUE(ygz::test::SaveScreenshot(board.Notice().Handle(), "net_error_notice"));
  // The relogin fails: the next attempt 6 s later.
  ASSERT_TRUE(PumpUntil([&] { return !sequence.Running() && sequence.Deadline().has_value(); }));
  EXPECT_EQ(*sequence.Deadline(), t0 + 136'000);
  // Twelve ticks of 300 ms, ending on the picture it started with.
  ASSERT_TRUE(PumpUntil([&] { return board.Tray().IconChanges() - changesBefore >= 12; }, 8000));
  // Nothing tells from outside that the blink timer has gone: it would have
  // ticked again within two of its periods.
  Pump(700);
  EXPECT_EQ(board.Tray().IconChanges() - changesBefore, 12);

  board.Notice().Hide();
  clock_.Set(t0 + 136'000);
  FireTimer22();
  ASSERT_TRUE(PumpUntil([&] { return !sequence.Running() && sequence.Deadline() == t0 + 142'000; }));
  EXPECT_FALSE(board.Notice().Visible()) << "the notice shows only on the first attempt";

  // The service answers again: the next attempt brings the session back.
  env_->Control("POST", "faults", R"({"kind": "none", "count": 0})");
  clock_.Set(t0 + 142'000);
  FireTimer22();
  ASSERT_TRUE(PumpUntil([&] { return !sequence.Running() && !sequence.Attempting(); }));
  EXPECT_FALSE(sequence.Deadline().has_value());
  EXPECT_TRUE(env_->App().Online().Online());
  EXPECT_FALSE(board.Notice().Visible());
  EXPECT_LT(probe.LongestMs(), 250) << "over " << probe.Samples() << " round trips";
}

TEST_F(KeepAliveBoardTest, TheNoticesReconnectButtonLogsInAgainAtOnce) {
  auto& sequence = board_->KeepAlive().Reconnect();
  env_->App().Online().SetOnline(false);
  sequence.Arm(ygz::ReconnectSequence::kFirstPeriodMs);  // the next attempt would be 130 s away
  board_->Notice().Show();
  env_->Control("DELETE", "requests");
  SendMessageW(board_->Notice().Handle(), WM_COMMAND, MAKEWPARAM(IDC_NOTICE_RECONNECT, BN_CLICKED), 0);
  EXPECT_FALSE(board_->Notice().Visible());
  ASSERT_TRUE(PumpUntil([&] { return !env_->Requests("2").empty(); })) << "a login, without waiting for the timer";
  EXPECT_EQ(env_->Requests("2").front()["userName"].asString(), "demo");
  ASSERT_TRUE(PumpUntil([&] { return env_->App().Online().Online() && !sequence.Running(); }));
  EXPECT_FALSE(sequence.Deadline().has_value());
  EXPECT_EQ(env_->Requests("2").size(), 1u) << "one attempt";
}

TEST_F(KeepAliveBoardTest, PushedNoticeIsStoredOnceShownAndOnlyWebLinksOpen) {
  ygz::ui::GdiplusSession gdiplus;
  auto& keepAlive = board_->KeepAlive();
  const std::string notice =
      R"({"id": 7001, "msgType": 1, "content": "春节期间'货源'高峰，请提前安排车辆。", "linkTo": "http://127.0.0.1/notice"})";
  env_->Control("POST", "push", notice);
  env_->Control("POST", "push", notice);
  ASSERT_TRUE(PumpUntil([&] { return keepAlive.Popup() && keepAlive.Popup()->Handle(); }));
  HWND popup = keepAlive.Popup()->Handle();
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(popup, IDC_NOTICE_POPUP_KIND)), "通知:");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(popup, IDC_NOTICE_POPUP_TEXT)), "春节期间'货源'高峰，请提前安排车辆。");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(popup, IDC_NOTICE_POPUP_LINK)));
  RECT bar{};
  const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  const int barTop = GetSystemMetrics(SM_CYSCREEN) - (tray && GetWindowRect(tray, &bar) ? bar.bottom - bar.top : 0);
  EXPECT_TRUE(PumpUntil([&] {
    RECT placed{};
    GetWindowRect(popup, &placed);
    return placed.bottom <= barTop;
  })) << "risen above the task bar";
  EXPECT_TRUE(ygz::test::SaveScreenshot(popup, "notice_popup"));
  SendMessageW(popup, WM_COMMAND, MAKEWPARAM(IDC_NOTICE_POPUP_LINK, STN_CLICKED), 0);
  EXPECT_EQ(opened_, std::vector<std::string>{"http://127.0.0.1/notice"});
  // Two more polls begun: a second feed reply with the same id was stored
  // (or not) before the last of them.
  const std::size_t polls = env_->Requests("3").size();
  ASSERT_TRUE(PumpUntil([&] { return env_->Requests("3").size() >= polls + 2; }));
  EXPECT_EQ(PushRows(7001), 1);

  env_->Control("POST", "push", R"({"id": 7002, "msgType": 2, "content": "x", "linkTo": "file:///c:/windows/notepad.exe"})");
  ASSERT_TRUE(PumpUntil([&] { return PushRows(7002) == 1; }));
  SendMessageW(popup, WM_COMMAND, MAKEWPARAM(IDC_NOTICE_POPUP_CLOSE, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] { return keepAlive.Popup() && keepAlive.Popup()->Handle() &&
                                     keepAlive.Popup()->Handle() != popup; }));
  popup = keepAlive.Popup()->Handle();
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(popup, IDC_NOTICE_POPUP_KIND)), "警告:");
  EXPECT_FALSE(keepAlive.Popup()->LinkOffered());
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(popup, IDC_NOTICE_POPUP_LINK)));
  SendMessageW(popup, WM_COMMAND, MAKEWPARAM(IDC_NOTICE_POPUP_LINK, STN_CLICKED), 0);
  EXPECT_EQ(opened_.size(), 1u) << "a file link never opens";
  // It closes itself after five seconds.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(popup); }, 8000));
}

}  // namespace
