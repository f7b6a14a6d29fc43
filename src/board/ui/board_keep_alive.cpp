/*
 * Keeps the main window's session alive and shows service-pushed notices one at a time.
 * StorePushed, called from the feed's thread, stores the messages and posts kMsgShowPushed to the
 * window once Start has set board_. ShowNextPushed, meant for the window's thread, shows the
 * oldest unshown notice and, when its popup closes, posts the same message so the next one
 * follows. Stop clears board_, so later stores post nothing.
 */
#include "board/ui/board_keep_alive.h"

#include "app/client_app.h"
#include "board/ui/board_messages.h"

namespace ygz::ui {

BoardKeepAlive::BoardKeepAlive(ClientApp& app, std::string mainDbPath)
    : app_(app), pushed_(std::move(mainDbPath)), reconnect_(app.Time()), heartbeat_(app) {}

BoardKeepAlive::~BoardKeepAlive() { Stop(); }

void BoardKeepAlive::Start(HWND board, bool heartbeat) {
  board_ = board;
  if (heartbeat) heartbeat_.Start();
}

void BoardKeepAlive::Stop() {
  heartbeat_.Stop();
  popup_.reset();
  board_ = nullptr;
}

void BoardKeepAlive::StorePushed(const Json::Value& pushMsg) {
  if (pushed_.Store(pushMsg) <= 0) return;
  if (HWND board = board_) PostMessageW(board, kMsgShowPushed, 0, 0);
}

void BoardKeepAlive::ShowNextPushed() {
  if (popup_ && popup_->Handle()) return;  // the next one follows when this one has gone
  popup_.reset();
  const std::optional<PushMessage> next = pushed_.NextUnshown();
  // A notice that cannot be marked shown is not displayed.
  if (!next || !pushed_.MarkShown(next->msgId)) return;
  popup_ = std::make_unique<NoticePopup>(static_cast<int>(next->msgType), next->content, next->linkTo, linkOpener_);
  // Notices stored meanwhile follow once this one has gone.
  popup_->SetOnClosed([this] {
    if (HWND board = board_) PostMessageW(board, kMsgShowPushed, 0, 0);
  });
  if (!popup_->Create(board_)) {
    popup_.reset();
    return;
  }
  ShowWindow(popup_->Handle(), SW_SHOWNOACTIVATE);
}

}  // namespace ygz::ui
