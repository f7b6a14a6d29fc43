/*
 * Lets the user pick a reason for reporting a listing and sends the report. Submit checks the
 * reason and builds the request on the window's thread, then runs the sending as a background
 * task. When the task finishes, the completion re-enables the dialog, tells the outcome and closes
 * with IDOK on success or IDCANCEL on failure. sending_ blocks a second submit, and blocks
 * closing, while a request is out.
 */
#include "detail/ui/report_dialog.h"

#include "app/client_app.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "detail/detail_requests.h"
#include "detail_dialogs.h"

namespace ygz::ui {

namespace {

// The reason buttons by index (the index decides what "reason" is sent).
constexpr int kReasonButtons[] = {IDC_REPORT_FALSE, IDC_REPORT_POLITICAL, IDC_REPORT_OTHER, IDC_REPORT_ADVERT};

}  // namespace

ReportDialog::ReportDialog(ClientApp& app, std::string listingId, std::string content)
    : DialogBase(IDD_REPORT), app_(app), listingId_(std::move(listingId)), content_(std::move(content)) {}

ReportDialog::~ReportDialog() { DestroyWindowNow(); }

// Returns the index of the first checked button in kReasonButtons; with none checked it falls back
// to 0, the first reason.
int ReportDialog::ReasonIndex() const {
  for (int i = 0; i < 4; ++i) {
    if (IsDlgButtonChecked(Handle(), kReasonButtons[i]) == BST_CHECKED) return i;
  }
  return 0;
}

void ReportDialog::ShowOtherText(bool shown) {
  HWND text = Item(IDC_REPORT_OTHER_TEXT);
  // The text is made read-only as well as hidden, so it takes input only while "其他" is chosen.
  SendMessageW(text, EM_SETREADONLY, shown ? FALSE : TRUE, 0);
  ShowWindow(text, shown ? SW_SHOW : SW_HIDE);
  if (shown) SetFocus(text);
}

void ReportDialog::Submit() {
  if (sending_) return;
  const int index = ReasonIndex();
  const std::string other = GetWindowTextUtf8(Item(IDC_REPORT_OTHER_TEXT));
  // Index 2 is IDC_REPORT_OTHER, whose own text must not be empty.
  if (index == 2 && other.empty()) {
    BoardMessageBox(Handle(), L"内容不能为空", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  const Json::Value request = ReportRequest(app_.Session().Snapshot(), listingId_, ReportReason(index, other));
  sending_ = true;
  EnableWindow(Item(IDOK), FALSE);
  SetDlgItemTextW(Handle(), IDC_REPORT_STATUS, L"正在提交…");
  Tasks().Run<bool>(
      "report (8)", [&app = app_, request] { return SendReport(*app.NewRequestClient(), request); },
      [this](bool& sent) {
        sending_ = false;
        SetDlgItemTextW(Handle(), IDC_REPORT_STATUS, L"");
        EnableWindow(Item(IDOK), TRUE);
        BoardMessageBox(Handle(), sent ? L"举报成功" : L"举报失败,请检查网络", L"提示", MB_OK, MB_ICONINFORMATION);
        End(sent ? IDOK : IDCANCEL);
      });
}

INT_PTR ReportDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"举报");
      SetWindowTextUtf8(Item(IDC_REPORT_CONTENT), content_);
      CheckDlgButton(Handle(), IDC_REPORT_FALSE, BST_CHECKED);
      ShowOtherText(false);
      SetFocus(Item(IDC_REPORT_FALSE));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_REPORT_FALSE:
        case IDC_REPORT_POLITICAL:
        case IDC_REPORT_ADVERT:
        case IDC_REPORT_OTHER:
          if (HIWORD(wparam) == BN_CLICKED) ShowOtherText(LOWORD(wparam) == IDC_REPORT_OTHER);
          return TRUE;
        case IDOK:
          Submit();
          return TRUE;
        case IDCANCEL:
        case IDC_REPORT_CLOSE:
          // While a report is being sent, closing is ignored, so the dialog stays open until the
          // completion ends it.
          if (!sending_) End(IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_REPORT_BAND, IDC_REPORT_CLOSE, L"举报");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
