// The exit command: confirmation, workers stopped, cache emptied, sign-out,
// tray icon removed.
#include "app/client_app.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/board_messages.h"
#include "board/ui/listing_board.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "main_window.h"
#include "net/operations.h"
#include "net/request_client.h"

namespace ygz::ui {

namespace {

// "您是否确认退出？" with 确定 and 取消 (template 1424), skinned with a title
// band and a close button.
class ExitConfirmDialog final : public DialogBase {
 public:
  ExitConfirmDialog() : DialogBase(IDD_EXIT_CONFIRM, DialogStyle{true, true}) {}

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_INITDIALOG:
        SetWindowTextW(Handle(), L"运格栈");
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
          End(LOWORD(wparam));
          return TRUE;
        }
        if (LOWORD(wparam) == IDC_EXIT_CLOSE) {
          End(IDCANCEL);
          return TRUE;
        }
        return FALSE;
      case WM_DRAWITEM:
        return DrawDialogCaption(lparam, IDC_EXIT_BAND, IDC_EXIT_CLOSE, L"运格栈");
    }
    return FALSE;
  }
};

}  // namespace

bool ListingBoard::ConfirmExit() {
  if (app_.RepublishJobCount() == 0) {
    return ExitConfirmDialog().DoModal(Handle()) == IDOK;
  }
  return BoardMessageBox(Handle(), L"您设定的自动重发还未完成，确定退出？", L"提示", MB_OKCANCEL, MB_ICONQUESTION) == IDOK;
}

void ListingBoard::SignOut() {
  const UserSessionData session = app_.Session().Snapshot();
  Json::Value reply;
  // Signing out is a courtesy to the service; the program ends whatever it answers.
  (void)app_.NewRequestClient()->SendRequest(SignOutRequest(session.userName, session.userPwd), reply);
}

void ListingBoard::OnExit() {
  if (restarts_.Exiting() || !ConfirmExit()) return;
  // A restart in progress finishes first; nothing restarts after this.
  restarts_.Exit([this] { ExitNow(); });
}

void ListingBoard::ExitNow() {
  timers_.Stop();
  // Workers may be inside a sent message: wait for them while pumping.
  feed_->Stop([this](int waitMs) { WaitPump(waitMs); });
  keepAlive_->Stop();
  app_.SetReconnectTimer(nullptr);
  feed_->ClearCache();
  features_.RunSignOutSteps();
  SignOut();
  FinishExit();
}

void ListingBoard::FinishExit() {
  tray_.Remove();
  notice_.Hide();
  exited_ = true;
  window_ = nullptr;
  timers_.Detach();
  ShowWindow(Handle(), SW_HIDE);
  // Wakes the window's loop, which ends now; the caller ends the process.
  PostMessageW(nullptr, WM_NULL, 0, 0);
}

}  // namespace ygz::ui
