// The window's re-login when the service was unreachable: timer 22 starts
// an attempt, the offline notice and the tray's blinking show it, and the
// outcome decides when the next one is due.
#include "app/client_app.h"
#include "base/client_log.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/listing_board.h"

namespace ygz::ui {

void ListingBoard::OnReconnectDue() {
  // The timer comes back only with the outcome of this attempt.
  timers_.Cancel(kTimerReconnect);
  const ReconnectSequence::Attempt attempt = keepAlive_->Reconnect().Begin();
  if (!attempt.start) {
    // Early (a timer runs ahead of the clock) or an attempt is running.
    if (const auto deadline = keepAlive_->Reconnect().Deadline(); deadline && !reloginRunning_) {
      const std::int64_t left = *deadline - app_.Time().NowMs();
      timers_.Schedule(kTimerReconnect, static_cast<unsigned>(left > 0 ? left : 1));
    }
    return;
  }
  // Only the first attempt after a failure shows the notice.
  if (attempt.showNotice && !notice_.Visible()) notice_.Show();
  timers_.StartBlink();
  StartRelogin();
}

void ListingBoard::ReconnectNow() {
  restarts_.Restart("reconnect", [this] {
    if (exited_ || !keepAlive_->Reconnect().BeginNow().start) return;  // an attempt is under way
    timers_.Cancel(kTimerReconnect);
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
    timers_.Schedule(kTimerReconnect, next);
    return;
  }
  OnlineState& online = app_.Online();
  online.TryDisarmReconnect();
  online.SetOnline(true);
  tray_.ShowIcon(false);
}

}  // namespace ygz::ui
