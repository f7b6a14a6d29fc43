/*
 * Handles dialing and copying a phone number. DialNumber turns the text into a "tel:" address,
 * refuses with a message when it cannot, hands the address to the shell, and if no program takes
 * it, shows the number in DialFallbackDialog for manual use. That dialog's 复制 goes through
 * CopyNumber, which puts the trimmed number on the clipboard or shows a message when the clipboard
 * is busy.
 */
#include "contacts/ui/phone_actions.h"

#include "base/tel_address.h"
#include "base/trim.h"
#include "contacts_dialogs.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/clipboard_text.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

DialOutcome DialNumber(HWND owner, std::string_view number) {
  const auto address = TelAddress(number);
  if (!address) {
    // The message tells a blank number apart from text that is not a number, and quotes the
    // trimmed text.
    const std::string shown = Trim(number);
    BoardMessageBox(owner, shown.empty() ? L"没有可拨打的电话号码。" : L"“" + Widen(shown) + L"”不是电话号码，无法拨打。",
                    L"提示", MB_OK, MB_ICONINFORMATION);
    return DialOutcome::NotANumber;
  }
  if (ShellOpen(owner, Widen(*address))) return DialOutcome::Handed;
  // The dialog shows the trimmed number as given, not the "tel:" address.
  DialFallbackDialog(Trim(number)).DoModal(owner);
  return DialOutcome::NoProgram;
}

bool CopyNumber(HWND owner, std::string_view number) {
  if (CopyTextToClipboard(owner, Trim(number))) return true;
  BoardMessageBox(owner, L"剪贴板正被其他程序使用，号码没有复制，请稍后再试。", L"提示", MB_OK, MB_ICONINFORMATION);
  return false;
}

DialFallbackDialog::DialFallbackDialog(std::string number)
    : DialogBase(IDD_DIAL_FALLBACK), number_(std::move(number)) {}

// The dialog's window is destroyed with the object.
DialFallbackDialog::~DialFallbackDialog() { DestroyWindowNow(); }

INT_PTR DialFallbackDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowTextW(Handle(), L"拨打电话");
      HWND field = Item(IDC_DIAL_NUMBER);
      SetWindowTextUtf8(field, number_);
      SetFocus(field);
      SendMessageW(field, EM_SETSEL, 0, -1);
      return FALSE;  // the focus stays on the selected number
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_DIAL_COPY:
          // The button turns to 已复制 only on success; on failure, CopyNumber has already shown its
          // message.
          if (CopyNumber(Handle(), number_)) SetDlgItemTextW(Handle(), IDC_DIAL_COPY, L"已复制");
          return TRUE;
        case IDOK:
        case IDCANCEL:
        case IDC_DIAL_CLOSE:
          End(IDOK);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_DIAL_BAND, IDC_DIAL_CLOSE, L"拨打电话");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
