#pragma once

#include <windows.h>

namespace ygz::ui {

// The login dialog (template 1422): the first window of the client.
class LoginDialog {
 public:
  // Runs the dialog modally; IDOK after a successful login, else IDCANCEL.
  INT_PTR DoModal(HINSTANCE instance, HWND owner);

  // Creates the dialog without a modal loop (tests drive it with messages).
  HWND Create(HINSTANCE instance, HWND owner);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnInitDialog();
  void Finish(INT_PTR result);

  HWND dialog_ = nullptr;
  bool modal_ = false;
};

}  // namespace ygz::ui
