#include "app/ui/login_dialog.h"

#include <commctrl.h>

#include "app/client_version.h"
#include "controls/ui/win_text.h"
#include "resource.h"

namespace ygz::ui {

INT_PTR LoginDialog::DoModal(HINSTANCE instance, HWND owner) {
  modal_ = true;
  return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_LOGIN), owner, DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

HWND LoginDialog::Create(HINSTANCE instance, HWND owner) {
  modal_ = false;
  return CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_LOGIN), owner, DialogProc,
                            reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK LoginDialog::DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<LoginDialog*>(lparam);
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    self->dialog_ = dialog;
  }
  auto* self = reinterpret_cast<LoginDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  return self ? self->HandleMessage(message, wparam, lparam) : FALSE;
}

INT_PTR LoginDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_LOGIN_OK:
          Finish(IDOK);
          return TRUE;
        case IDCANCEL:
        case IDC_LOGIN_CANCEL:
        case IDC_LOGIN_CLOSE:
          Finish(IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

void LoginDialog::OnInitDialog() {
  SetWindowTextUtf8(dialog_, kAppTitle);
  SendDlgItemMessageW(dialog_, IDC_LOGIN_PROGRESS, PBM_SETRANGE32, 0, 100);
}

void LoginDialog::Finish(INT_PTR result) {
  if (modal_) {
    EndDialog(dialog_, result);
  } else {
    DestroyWindow(dialog_);
  }
}

}  // namespace ygz::ui
