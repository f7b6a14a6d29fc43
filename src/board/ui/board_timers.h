#pragma once

#include <atomic>
#include <functional>

#include <windows.h>

#include "board/reconnect_sequence.h"
#include "board/ui/board_features.h"
#include "board/ui/board_layout.h"
#include "board/ui/board_tray.h"
#include "controls/ui/dialog_base.h"
#include "net/reconnect_timer.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// Timers of the main window.
inline constexpr UINT_PTR kTimerShake = 10;
inline constexpr UINT_PTR kTimerDrafts = 20;
inline constexpr UINT_PTR kTimerReconnect = ReconnectTimer::kTimerId;
inline constexpr UINT_PTR kTimerBlink = 23;
inline constexpr UINT_PTR kTimerNews = 52;

// The main window's timers and what each does when due: the drafts'
// scheduler and the timed news, the tray's blinking during a reconnection,
// the shaking message buttons, and the reconnection timer, which request
// clients arm and kill from any thread. Set and killed on the window's
// thread only.
class BoardTimers final : public ReconnectTimer {
 public:
  BoardTimers(const DialogBase& board, ClientApp& app, ReconnectSequence& reconnect, BoardTray& tray,
              const BoardFeatures& features, const BoardLayout& layout)
      : board_(board), app_(app), reconnect_(reconnect), tray_(tray), features_(features), layout_(layout) {}
  BoardTimers(const BoardTimers&) = delete;
  BoardTimers& operator=(const BoardTimers&) = delete;

  // The window exists: requests of other threads reach it from now on.
  void Attach(HWND board) { window_ = board; }
  // The drafts' scheduler every 5 s, the news once after 20 s.
  void Start();
  // At exit: every timer stops and nothing sets one again.
  void Stop();
  // The window goes: requests of other threads no longer reach it.
  void Detach() { window_ = nullptr; }

  // What timer 22 does when due (the window's re-login).
  void SetReconnectDue(std::function<void()> due) { reconnectDue_ = std::move(due); }
  void OnTimer(UINT_PTR id);
  void Schedule(UINT_PTR id, unsigned ms);
  void Cancel(UINT_PTR id);

  // The posts of Arm and Kill, on the window's thread.
  void OnArmMessage(unsigned periodMs);
  void OnKillMessage();
  // The tray icon switches between its pictures twelve times.
  void StartBlink();
  // Unread messages of the two kinds: their buttons shake until read. An
  // open messages window is told instead.
  void ShowUnread(int countA, int countB);

  // ReconnectTimer (any thread: asks the window's own thread)
  void Arm(unsigned periodMs) override;
  void Kill() override;

 private:
  void OnBlink();
  void ShakeMessageButtons();

  const DialogBase& board_;
  ClientApp& app_;
  ReconnectSequence& reconnect_;
  BoardTray& tray_;
  const BoardFeatures& features_;
  const BoardLayout& layout_;
  std::function<void()> reconnectDue_;
  std::atomic<HWND> window_{nullptr};
  bool stopped_ = false;
  int blinkIndex_ = 0;
  int blinkCount_ = 0;
  bool unreadA_ = false;
  bool unreadB_ = false;
  int shakeOffset_ = 0;
};

}  // namespace ygz::ui
