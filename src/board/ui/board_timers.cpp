// Timers of the main window: reconnection, tray blinking, the shaking
// message buttons, and the timers whose handlers other parts provide.
#include "app/client_app.h"
#include "base/client_log.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/board_messages.h"
#include "board/ui/listing_board.h"
#include "main_window.h"

namespace ygz::ui {

void ListingBoard::Arm(unsigned periodMs) {
  if (HWND window = window_) PostMessageW(window, kMsgArmReconnect, periodMs, 0);
}

void ListingBoard::Kill() {
  if (HWND window = window_) PostMessageW(window, kMsgKillReconnect, 0, 0);
}

void ListingBoard::OnTimer(UINT_PTR id) {
  switch (id) {
    case kTimerReconnect:
      OnReconnectTimer();
      return;
    case kTimerBlink:
      OnBlinkTimer();
      return;
    case kTimerShake:
      ShakeMessageButtons();
      return;
    case kTimerNews:
      // Once, 20 s after start, modeless.
      KillTimer(Handle(), kTimerNews);
      features_.OpenTimedNews(Handle());
      return;
    case kTimerDrafts:
      if (app_.Online().Online()) features_.RunDraftTick(Handle());
      return;
    default:
      return;
  }
}

void ListingBoard::OnReconnectTimer() {
  // The timer comes back only with the outcome of this attempt.
  KillTimer(Handle(), kTimerReconnect);
  const ReconnectSequence::Attempt attempt = keepAlive_->Reconnect().Begin();
  if (!attempt.start) {
    // Early (a timer runs ahead of the clock) or an attempt is running.
    if (const auto deadline = keepAlive_->Reconnect().Deadline(); deadline && !reloginRunning_) {
      const std::int64_t left = *deadline - app_.Time().NowMs();
      SetTimer(Handle(), kTimerReconnect, static_cast<UINT>(left > 0 ? left : 1), nullptr);
    }
    return;
  }
  // Only the first attempt after a failure shows the notice.
  if (attempt.showNotice && !notice_.Visible()) notice_.Show();
  blinkCount_ = 0;
  SetTimer(Handle(), kTimerBlink, 300, nullptr);
  StartRelogin();
}

void ListingBoard::ReconnectNow() {
  restarts_.Restart("reconnect", [this] {
    if (exited_ || !keepAlive_->Reconnect().BeginNow().start) return;  // an attempt is under way
    KillTimer(Handle(), kTimerReconnect);
    StartRelogin();
  });
}

void ListingBoard::StartRelogin() {
  app_.Log().WriteTimed(app_.Time().NowMs(), "relogin\n");
  // The application object outlives every worker (start-up joins them).
  reloginRunning_ = true;
  // A re-login that throws ends as one the network failed (1).
  Tasks().Run<int>(
      "re-login (2)", [&app = app_] { return app.Relogin(); }, [this](int& result) { OnRelogin(result); }, 1);
}

void ListingBoard::OnRelogin(int result) {
  reloginRunning_ = false;
  if (exited_) return;
  if (const unsigned next = keepAlive_->Reconnect().End(result); next != 0) {
    SetTimer(Handle(), kTimerReconnect, next, nullptr);
    return;
  }
  OnlineState& online = app_.Online();
  online.TryDisarmReconnect();
  online.SetOnline(true);
  tray_.ShowIcon(false);
}

void ListingBoard::OnBlinkTimer() {
  blinkIndex_ = 1 - blinkIndex_;
  tray_.ShowIcon(blinkIndex_ == 1);
  if (++blinkCount_ >= 12) {
    KillTimer(Handle(), kTimerBlink);
    blinkCount_ = 0;
  }
}

void ListingBoard::OnUnreadMessages(int countA, int countB) {
  HWND messages = FindWindowW(L"#32770", L"消息");
  if (messages) {
    PostMessageW(messages, kMsgUnreadMessages, static_cast<WPARAM>(countA), static_cast<LPARAM>(countB));
    return;
  }
  unreadA_ = countA > 0;
  unreadB_ = countB > 0;
  if (unreadA_ || unreadB_) {
    SetTimer(Handle(), kTimerShake, 500, nullptr);
  } else {
    KillTimer(Handle(), kTimerShake);
    shakeOffset_ = 0;
    ShakeMessageButtons();
  }
}

void ListingBoard::ShakeMessageButtons() {
  if (unreadA_ || unreadB_) shakeOffset_ = shakeOffset_ == 4 ? -4 : 4;
  const bool shake[2] = {unreadA_, unreadB_};
  const int ids[2] = {IDC_MESSAGES_A, IDC_MESSAGES_B};
  for (int i = 0; i < 2; ++i) {
    const int dx = shake[i] ? shakeOffset_ : 0;
    SetWindowPos(GetDlgItem(Handle(), ids[i]), nullptr, messagesHome_[i].x + dx, messagesHome_[i].y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace ygz::ui
