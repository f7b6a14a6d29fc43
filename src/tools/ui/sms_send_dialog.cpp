/*
 * Validates the typed numbers, sends one message to them as a task and applies the reply to the
 * window. Send rejects empty, malformed or too many numbers, then sets sending_ and disables OK;
 * the reply lambda undoes both first, then appends a log entry for the numbers that were reached
 * and reports the ones that were not. sending_ also keeps the window from closing until the reply
 * arrives.
 */
#include "tools/ui/sms_send_dialog.h"

#include <ctime>

#include "app/client_app.h"
#include "base/local_time.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "detail_dialogs.h"
#include "tools/sms_send.h"

namespace ygz::ui {

namespace {

constexpr wchar_t kOffline[] = L"网络连接已断开，请稍后再试";

// Joins numbers with a full-width semicolon and none at the end: {"a", "b"} gives "a；b", an empty
// list an empty string.
std::string Listed(const std::vector<std::string>& numbers) {
  std::string text;
  for (const std::string& number : numbers) text += (text.empty() ? "" : "；") + number;
  return text;
}

}  // namespace

SmsSendDialog::SmsSendDialog(ClientApp& app, std::string recipient)
    : DialogBase(IDD_SMS_SEND), app_(app), recipient_(std::move(recipient)) {}

SmsSendDialog::~SmsSendDialog() { DestroyWindowNow(); }

void SmsSendDialog::Info(const std::wstring& text) {
  BoardMessageBox(Handle(), text, L"提示", MB_OK, MB_ICONINFORMATION);
}

void SmsSendDialog::Send() {
  if (sending_) return;
  const SmsNumbers numbers = ParseSmsNumbers(GetWindowTextUtf8(Item(IDC_SMS_TO)));
  if (numbers.valid.empty() && numbers.invalid.empty()) {
    Info(L"电话号码不能为空!");
    return;
  }
  // Nothing goes out while one number is wrong: the user corrects it first.
  if (!numbers.invalid.empty()) {
    Info(L"以下号码格式不正确，请输入11位手机号码：\n" + Widen(Listed(numbers.invalid)));
    return;
  }
  // Checked after the format, so the count is only of numbers that passed.
  if (numbers.valid.size() > kMaxSmsNumbers) {
    Info(L"号码过多，一次最多发送" + std::to_wstring(kMaxSmsNumbers) + L"个号码");
    return;
  }
  const std::string content = GetWindowTextUtf8(Item(IDC_SMS_TEXT));
  const Json::Value request = SmsSendRequest(app_.Session().Snapshot(), numbers.valid, content);
  // Set only after every check passed, so a rejected input leaves the button usable.
  sending_ = true;
  EnableWindow(Item(IDOK), FALSE);
  SetDlgItemTextW(Handle(), IDC_SMS_STATUS, L"正在发送…");
  Tasks().Run<SmsReply>("sms (20)",
      [&app = app_, request] { return SendSms(*app.NewRequestClient(), request); },
      [this, sent = numbers.valid, content](SmsReply& reply) {
        // State is restored before any early return, so every reply re-enables OK.
        sending_ = false;
        EnableWindow(Item(IDOK), TRUE);
        SetDlgItemTextW(Handle(), IDC_SMS_STATUS, L"");
        if (!reply.exchanged) {
          SetDlgItemTextW(Handle(), IDC_SMS_STATUS, kOffline);
          return;
        }
        // If local time cannot be read, the zeroed tm gives the entry hour, minute and second 0.
        const std::tm local = LocalTime(app_.Time().NowMs()).value_or(std::tm{});
        if (!reply.sendSuccess.empty()) {
          HWND log = Item(IDC_SMS_LOG);
          SetWindowTextUtf8(log, GetWindowTextUtf8(log) +
                                     SmsLogEntry(reply.sendSuccess, local.tm_hour, local.tm_min, local.tm_sec, content));
          SendMessageW(log, EM_SCROLLCARET, 0, 0);
        }
        std::wstring note = Widen(reply.stateMsg);
        const std::vector<std::string> failed = FailedNumbers(sent, reply.sendSuccess);
        // The missed numbers are added only when stateMsg does not already name the first of them,
        // so the service's own list is not repeated.
        if (!failed.empty() && reply.stateMsg.find(failed.front()) == std::string::npos) {
          note += (note.empty() ? L"" : L"\n") + std::wstring(L"以下号码未能发送：") + Widen(Listed(failed));
        }
        if (!note.empty()) Info(note);
      });
}

INT_PTR SmsSendDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"短信群发");
      SetWindowTextUtf8(Item(IDC_SMS_TO), recipient_);
      SendMessageW(Item(IDC_SMS_TEXT), EM_LIMITTEXT, 500, 0);
      if (!app_.Online().Online()) SetDlgItemTextW(Handle(), IDC_SMS_STATUS, kOffline);
      SetFocus(Item(recipient_.empty() ? IDC_SMS_TO : IDC_SMS_TEXT));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          Send();
          return TRUE;
        case IDCANCEL:
        case IDC_SMS_CLOSE:
          // A close is ignored while a send is outstanding, since the reply lambda still uses this
          // window.
          if (!sending_) End(IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_SMS_TITLE, IDC_SMS_CLOSE, L"短信群发");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
