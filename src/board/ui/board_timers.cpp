/*
 * Runs the main window's Win32 timers and sends each one, when due, to its action. Schedule does
 * nothing once Stop has run, so no timer comes back during exit. Arm and Kill may be called from
 * any thread: they only post kMsgArmReconnect or kMsgKillReconnect to the attached window, whose
 * thread then calls OnArmMessage or OnKillMessage to update the reconnect sequence and set or kill
 * timer 22. The blinking and the shaking use counters kept in this object.
 */
#include "board/ui/board_timers.h"

#include "app/client_app.h"
#include "board/ui/board_messages.h"
#include "main_window.h"

namespace ygz::ui {

void BoardTimers::Start() {
  Schedule(kTimerDrafts, 5000);
  Schedule(kTimerNews, 20000);
}

void BoardTimers::Stop() {
  for (UINT_PTR timer : {kTimerShake, kTimerDrafts, kTimerReconnect, kTimerBlink, kTimerNews}) Cancel(timer);
  stopped_ = true;
}

void BoardTimers::Schedule(UINT_PTR id, unsigned ms) {
  if (!stopped_) SetTimer(board_.Handle(), id, ms, nullptr);
}

void BoardTimers::Cancel(UINT_PTR id) { KillTimer(board_.Handle(), id); }

void BoardTimers::Arm(unsigned periodMs) {
  // window_ is read once, so a Detach that runs in between cannot lead to a post to a null window;
  // while detached, the request is dropped.
  if (HWND window = window_) PostMessageW(window, kMsgArmReconnect, periodMs, 0);
}

void BoardTimers::Kill() {
  if (HWND window = window_) PostMessageW(window, kMsgKillReconnect, 0, 0);
}

void BoardTimers::OnArmMessage(unsigned periodMs) {
  reconnect_.Arm(periodMs);
  Schedule(kTimerReconnect, periodMs);
}

void BoardTimers::OnKillMessage() {
  reconnect_.Kill();
  Cancel(kTimerReconnect);
}

void BoardTimers::OnTimer(UINT_PTR id) {
  switch (id) {
    case kTimerReconnect:
      if (reconnectDue_) reconnectDue_();
      return;
    case kTimerBlink:
      OnBlink();
      return;
    case kTimerShake:
      ShakeMessageButtons();
      return;
    case kTimerNews:
      // Once, 20 s after start, modeless.
      Cancel(kTimerNews);
      features_.OpenTimedNews(board_.Handle());
      return;
    case kTimerDrafts:
      // The timer keeps repeating every 5 s, but the drafts only run while the client is online.
      if (app_.Online().Online()) features_.RunDraftTick(board_.Handle());
      return;
    default:
      return;
  }
}

void BoardTimers::StartBlink() {
  blinkCount_ = 0;
  Schedule(kTimerBlink, 300);
}

void BoardTimers::OnBlink() {
  // Twelve ticks of 300 ms each (about 3.6 s) flip between the two pictures; twelve is even, so a
  // full run ends on the normal picture.
  blinkIndex_ = 1 - blinkIndex_;
  tray_.ShowIcon(blinkIndex_ == 1);
  if (++blinkCount_ >= 12) {
    Cancel(kTimerBlink);
    blinkCount_ = 0;
  }
}

void BoardTimers::ShowUnread(int countA, int countB) {
  HWND messages = FindWindowW(L"#32770", L"消息");
  if (messages) {
    PostMessageW(messages, kMsgUnreadMessages, static_cast<WPARAM>(countA), static_cast<LPARAM>(countB));
    return;
  }
  // Only when no messages window is open do the buttons' shaking states change.
  unreadA_ = countA > 0;
  unreadB_ = countB > 0;
  if (unreadA_ || unreadB_) {
    Schedule(kTimerShake, 500);
  } else {
    Cancel(kTimerShake);
    // With nothing unread, the offset is cleared and one last call puts both buttons back at their
    // home points.
    shakeOffset_ = 0;
    ShakeMessageButtons();
  }
}

void BoardTimers::ShakeMessageButtons() {
  // The offset swings between +4 and −4 on each 500 ms tick, starting at 4 from 0; a button with
  // nothing unread stays at its home point.
  if (unreadA_ || unreadB_) shakeOffset_ = shakeOffset_ == 4 ? -4 : 4;
  const bool shake[2] = {unreadA_, unreadB_};
  const int ids[2] = {IDC_MESSAGES_A, IDC_MESSAGES_B};
  for (int i = 0; i < 2; ++i) {
    const int dx = shake[i] ? shakeOffset_ : 0;
    const POINT home = layout_.MessagesHome(i);
    SetWindowPos(GetDlgItem(board_.Handle(), ids[i]), nullptr, home.x + dx, home.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace ygz::ui
