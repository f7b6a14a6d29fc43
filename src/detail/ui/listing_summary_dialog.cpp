/*
 * Shows one stored listing's content, contact and phone, and runs the set-deal or publish command
 * it was given, closing with IDOK after either; every other way out closes with IDCANCEL.
 */
#include "detail/ui/listing_summary_dialog.h"

#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "detail_dialogs.h"

namespace ygz::ui {

ListingSummaryDialog::ListingSummaryDialog(std::string content, std::string contact, std::string phone, bool viewOnly,
                                           Commands commands)
    : DialogBase(IDD_LISTING_SUMMARY),
      content_(std::move(content)),
      contact_(std::move(contact)),
      phone_(std::move(phone)),
      viewOnly_(viewOnly),
      commands_(std::move(commands)) {}

ListingSummaryDialog::~ListingSummaryDialog() { DestroyWindowNow(); }

INT_PTR ListingSummaryDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"信息详情");
      SetWindowTextUtf8(Item(IDC_SUMMARY_CONTENT), content_);
      SetWindowTextUtf8(Item(IDC_SUMMARY_CONTACT), contact_);
      SetWindowTextUtf8(Item(IDC_SUMMARY_PHONE), phone_);
      // The deal button stays only when the dialog is not view-only and a set-deal command was
      // given; publish is shown under the same two conditions.
      if (viewOnly_ || !commands_.setDeal) ShowWindow(Item(IDC_SUMMARY_SET_DEAL), SW_HIDE);
      if (!viewOnly_ && commands_.publish) ShowWindow(Item(IDC_SUMMARY_PUBLISH), SW_SHOW);
      SetFocus(Item(IDC_SUMMARY_CONTENT));
      // Puts the caret at the start so the focused text is not left all selected; FALSE is
      // returned because focus was already set here.
      SendMessageW(Item(IDC_SUMMARY_CONTENT), EM_SETSEL, 0, 0);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SUMMARY_SET_DEAL:
          // dealSet_ keeps a second click from running the command twice before the window closes.
          if (commands_.setDeal && !dealSet_) {
            dealSet_ = true;
            commands_.setDeal();
            End(IDOK);
          }
          return TRUE;
        case IDC_SUMMARY_PUBLISH:
          if (commands_.publish) commands_.publish();
          End(IDOK);
          return TRUE;
        case IDOK:
        case IDCANCEL:
        case IDC_SUMMARY_CLOSE:
          End(IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_SUMMARY_BAND, IDC_SUMMARY_CLOSE, L"信息详情");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
