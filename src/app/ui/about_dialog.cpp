/*
 * Shows the about box: on initialisation it sets the window title and fills the version and
 * hotline lines from the strings given to the constructor, closes on any of its three close
 * commands, and has its caption band drawn by the skin.
 */
#include "app/ui/about_dialog.h"

#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "resource.h"

namespace ygz::ui {

AboutDialog::AboutDialog(std::string version, std::string hotline)
    : DialogBase(IDD_ABOUT), version_(std::move(version)), hotline_(std::move(hotline)) {}

std::string AboutVersionText(const std::string& version) { return "版本 " + version; }

std::string AboutHotlineText(const std::string& hotline) { return "客服热线：" + hotline; }

INT_PTR AboutDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"关于运格栈");
      SetWindowTextUtf8(Item(IDC_ABOUT_VERSION), AboutVersionText(version_));
      SetWindowTextUtf8(Item(IDC_ABOUT_HOTLINE), AboutHotlineText(hotline_));
      return TRUE;
    case WM_COMMAND:
      // Enter, Esc and the drawn close button all end the box with IDOK; every other command is
      // swallowed by returning TRUE.
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == IDC_ABOUT_CLOSE) End(IDOK);
      return TRUE;
    case WM_DRAWITEM:
      // The skin draws the caption band and the close button; its answer becomes the message's
      // result.
      return DrawDialogCaption(lparam, IDC_ABOUT_BAND, IDC_ABOUT_CLOSE, L"关于运格栈");
  }
  return FALSE;
}

}  // namespace ygz::ui
