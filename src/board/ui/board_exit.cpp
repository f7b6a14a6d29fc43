// The exit command: confirmation, workers stopped, cache emptied, sign-out,
// tray icon removed.
#include "app/client_app.h"
#include "board/ui/board_messages.h"
#include "board/ui/listing_board.h"
#include "main_window.h"
#include "net/operations.h"
#include "net/request_client.h"

namespace ygz::ui {

namespace {

INT_PTR CALLBACK ExitConfirmProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool ListingBoard::ConfirmExit() {
  if (app_.RepublishJobCount() == 0) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_EXIT_CONFIRM), hwnd_, &ExitConfirmProc, 0) ==
           IDOK;
  }
  return MessageBoxW(hwnd_, L"您设定的自动重发还未完成，确定退出？", L"提示", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void ListingBoard::SignOut() {
  const UserSessionData session = app_.Session().Snapshot();
  Json::Value reply;
  // Signing out is a courtesy to the service; the program ends whatever it answers.
  (void)app_.NewRequestClient()->SendRequest(SignOutRequest(session.userName, session.userPwd), reply);
}

void ListingBoard::OnExit() {
  if (!ConfirmExit()) return;
  for (UINT_PTR timer : {kTimerShake, kTimerDrafts, kTimerReconnect, kTimerBlink, kTimerNews}) KillTimer(hwnd_, timer);
  // Workers may be inside a sent message: wait for them while pumping.
  feed_->Stop([this] { WaitPump(); });
  app_.SetReconnectTimer(nullptr);
  feed_->ClearCache();
  SignOut();
  FinishExit();
}

void ListingBoard::FinishExit() {
  tray_.Remove();
  notice_.Hide();
  exited_ = true;
  window_ = nullptr;
  ShowWindow(hwnd_, SW_HIDE);
  // The modal loop ends; the caller ends the process.
  if (modal_) PostMessageW(nullptr, WM_NULL, 0, 0);
}

}  // namespace ygz::ui
