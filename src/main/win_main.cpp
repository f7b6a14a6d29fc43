#include <windows.h>
#include <commctrl.h>

#include "app/ui/login_dialog.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ygz::ui::LoginDialog login;
  return login.DoModal(instance, nullptr) == IDOK ? 0 : 1;
}
