#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <json/value.h>
#include <windows.h>

#include "board/heartbeat_thread.h"
#include "board/push_messages.h"
#include "board/reconnect_sequence.h"
#include "board/ui/notice_popup.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// What the main window does to keep its session and to show what the
// service pushes: the keep-alive thread, the reconnection deadlines behind
// timer 22, and the pushed notices (stored by the feed's thread, shown on
// the window's thread one at a time).
class BoardKeepAlive {
 public:
  BoardKeepAlive(ClientApp& app, std::string mainDbPath);
  ~BoardKeepAlive();
  BoardKeepAlive(const BoardKeepAlive&) = delete;
  BoardKeepAlive& operator=(const BoardKeepAlive&) = delete;

  // The window exists: the keep-alive starts and notices go to it.
  void Start(HWND board, bool heartbeat);
  // At exit: the keep-alive stops (waiting for a request in progress).
  void Stop();

  ReconnectSequence& Reconnect() { return reconnect_; }
  HeartbeatThread& Heartbeat() { return heartbeat_; }

  // The feed's thread: stores the notices and asks the window to show them.
  void StorePushed(const Json::Value& pushMsg);
  // The window's thread: shows the oldest notice not shown yet, unless one
  // is on screen; marks it shown.
  void ShowNextPushed();
  NoticePopup* Popup() const { return popup_.get(); }
  // Where links of notices go (tests record them).
  void SetLinkOpener(NoticePopup::LinkOpener opener) { linkOpener_ = std::move(opener); }

 private:
  ClientApp& app_;
  PushMessageStore pushed_;
  ReconnectSequence reconnect_;
  HeartbeatThread heartbeat_;
  std::atomic<HWND> board_{nullptr};
  std::unique_ptr<NoticePopup> popup_;
  NoticePopup::LinkOpener linkOpener_;
};

}  // namespace ygz::ui
