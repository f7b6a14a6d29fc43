/*
 * The second step of express tracking. It takes a waybill, plus a verification code where the
 * courier needs one, and sends the trace request with the session cookie in a task. The returned
 * rows fill a two-column list. The cookie and picture bytes come from the company dialog, and
 * codeShown_ decides whether a code is read and whether the picture is renewed after each trace. A
 * failure sets retry_ and ends the window. WM_DESTROY calls onGone_ so the owner can react once
 * the window is gone.
 */
#include "tools/ui/express_query_dialog.h"

#include <commctrl.h>

#include <optional>

#include "app/client_app.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"
#include "tools/express_request.h"
#include "tools/ui/verify_image_fetch.h"
#include "tools_dialogs.h"

namespace ygz::ui {

namespace {

// Sent to itself when the window cannot serve: the message shows after the
// window has opened.
constexpr UINT kMsgBusy = WM_APP + 71;
constexpr wchar_t kBusy[] = L"服务器忙，请重试";

}  // namespace

ExpressQueryDialog::ExpressQueryDialog(ToolContext context, std::string cookie, std::string queryPrefix,
                                       std::string picture, std::function<void()> onGone)
    : DialogBase(IDD_EXPRESS_QUERY),
      context_(std::move(context)),
      cookie_(std::move(cookie)),
      prefix_(std::move(queryPrefix)),
      pictureBytes_(std::move(picture)),
      onGone_(std::move(onGone)) {}

ExpressQueryDialog::~ExpressQueryDialog() { DestroyWindowNow(); }

void ExpressQueryDialog::OnInitDialog() {
  SetWindowTextW(Handle(), L"快递查询");
  // The picture is loaded only when both a cookie and bytes were given. codeShown_ is true only if
  // the load succeeded.
  if (!cookie_.empty() && !pictureBytes_.empty()) codeShown_ = picture_.LoadBytes(pictureBytes_);
  // An empty cookie or the marker cookie means no code: the label, field and picture are hidden.
  const bool needsNoCode = cookie_.empty() || cookie_ == kNoVerifyCookie;
  if (needsNoCode) {
    for (int id : {IDC_EXPRESS_CODE_LABEL, IDC_EXPRESS_CODE, IDC_EXPRESS_PICTURE}) ShowWindow(Item(id), SW_HIDE);
    codeShown_ = false;
  } else if (!codeShown_) {
    // A code is needed but no picture could be shown. The busy handler ends the window without
    // setting retry_, so the owner does not start another attempt.
    PostMessageW(Handle(), kMsgBusy, 0, 0);
  }
  HWND list = Item(IDC_EXPRESS_TRACE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 180;
  column.pszText = const_cast<wchar_t*>(L"时间");
  ListView_InsertColumn(list, 0, &column);
  column.cx = 280;
  column.pszText = const_cast<wchar_t*>(L"地点和跟踪进度");
  ListView_InsertColumn(list, 1, &column);
  // The waybill field takes at most 40 characters and the code field at most 12.
  SendMessageW(Item(IDC_EXPRESS_WAYBILL), EM_LIMITTEXT, 40, 0);
  SendMessageW(Item(IDC_EXPRESS_CODE), EM_LIMITTEXT, 12, 0);
  SetWindowTextW(Item(IDC_EXPRESS_CREDIT), L"快递数据由快递查询接口提供（点击访问）");
  CentreOverOwner();
  SetFocus(Item(IDC_EXPRESS_WAYBILL));
}

void ExpressQueryDialog::Fail(const std::string& message) {
  BoardMessageBox(Handle(), Widen(message), L"运格栈");
  // retry_ is set before End so the owner, reading Retry after the window is destroyed, starts a
  // fresh attempt.
  retry_ = true;
  End(IDCANCEL);
}

void ExpressQueryDialog::Query() {
  // The OK button's enabled state is the busy flag. It stays disabled through a trace and any
  // picture refresh, so repeated Enter presses stop here.
  if (!IsWindowEnabled(Item(IDOK))) return;
  const std::string waybill = GetWindowTextUtf8(Item(IDC_EXPRESS_WAYBILL));
  if (waybill.empty()) {
    BoardMessageBox(Handle(), L"请填入快递单号", L"运格栈");
    return;
  }
  std::optional<std::string> code;
  if (codeShown_) {
    // The code is read only while it is shown; otherwise it stays empty and the URL gets no
    // valicode.
    code = GetWindowTextUtf8(Item(IDC_EXPRESS_CODE));
    if (code->empty()) {
      BoardMessageBox(Handle(), L"请填入验证码", L"运格栈");
      return;
    }
  }
  const std::string url = ExpressTraceUrl(context_.app.Config().expressUrl, prefix_, waybill, code);
  ListView_DeleteAllItems(Item(IDC_EXPRESS_TRACE));
  // A failure opens a fresh window; after a trace the next waybill is asked
  // here (with a fresh picture where the courier wants a code).
  EnableWindow(Item(IDOK), FALSE);
  SetWindowTextW(Item(IDOK), L"查询中…");
  ClientApp& app = context_.app;
  Tasks().Run<TraceOutcome>("express tracking",
      [&app, url, cookie = cookie_] {
        auto transport = CreateHttpTransport(app.Config().http, app.Log());
        std::string body;
        const int sent = transport->RequestWithCookie("POST", url, cookie, body);
        transport->Close();
        return ReadTraceReply(sent, body);
      },
      [this](TraceOutcome& outcome) {
        SetWindowTextW(Item(IDOK), L"查询");
        // Any message, including the busy one for a failed transfer, goes through Fail, so the
        // window closes and the owner retries.
        if (!outcome.message.empty()) return Fail(outcome.message);
        HWND list = Item(IDC_EXPRESS_TRACE);
        int index = 0;
        for (const TraceRow& row : outcome.rows) {
          std::wstring time = Widen(row.time);
          std::wstring context = Widen(row.context);
          LVITEMW item{};
          item.mask = LVIF_TEXT;
          // Each row is inserted at the next index, so the list keeps the reply's order. The time
          // goes in column 0 and the context in column 1. The wide strings outlive both calls that
          // use their buffers.
          item.iItem = index;
          item.pszText = time.data();
          ListView_InsertItem(list, &item);
          ListView_SetItemText(list, index, 1, context.data());
          ++index;
        }
        // With a code shown, OK stays disabled until a new picture has arrived.
        if (codeShown_) return RefreshCode();
        EnableWindow(Item(IDOK), TRUE);
      });
}

void ExpressQueryDialog::RefreshCode() {
  // A code serves one trace: the next waybill needs a new picture.
  SetWindowTextW(Item(IDC_EXPRESS_CODE), L"");
  SetWindowTextW(Item(IDOK), L"请稍候…");
  const std::string url = ExpressVerifyCodeUrl(context_.app.Config().expressUrl, prefix_);
  Tasks().Run<VerifyImage>("express verify code", [url] { return FetchVerifyImage(url); },
                           [this](VerifyImage& image) {
                             SetWindowTextW(Item(IDOK), L"查询");
                             // A missing cookie or an unloadable picture ends the window with the
                             // busy text and a retry.
                             if (image.cookie.empty() || !picture_.LoadBytes(image.picture))
                               return Fail(Narrow(kBusy));
                             // The new cookie must go with the next trace, because it belongs to
                             // the new picture.
                             cookie_ = image.cookie;
                             InvalidateRect(Item(IDC_EXPRESS_PICTURE), nullptr, TRUE);
                             EnableWindow(Item(IDOK), TRUE);
                             SetFocus(Item(IDC_EXPRESS_WAYBILL));
                             // The old waybill is selected so that typing replaces it.
                             SendMessageW(Item(IDC_EXPRESS_WAYBILL), EM_SETSEL, 0, -1);
                           });
}

INT_PTR ExpressQueryDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      // FALSE because OnInitDialog has already set the focus itself.
      return FALSE;
    case WM_DESTROY:
      // This runs however the window closes, so the owner always hears of it.
      if (onGone_) onGone_();
      return FALSE;
    case kMsgBusy:
      BoardMessageBox(Handle(), kBusy, L"运格栈");
      End(IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          Query();
          return TRUE;
        case IDCANCEL:
        case IDC_TOOL_CLOSE:
          End(IDCANCEL);
          return TRUE;
        case IDC_EXPRESS_CREDIT:
          // Only a click opens the service's page; other notifications from the credit text are
          // swallowed.
          if (HIWORD(wparam) == STN_CLICKED) OpenWebPage(context_.app.Config().expressUrl, Handle());
          return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lparam) == Item(IDC_EXPRESS_CREDIT)) {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetBkColor(dc, skin::kBackground);
        SetTextColor(dc, skin::kLink);
        return reinterpret_cast<INT_PTR>(BackgroundBrush());
      }
      return FALSE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.CtlID == IDC_EXPRESS_PICTURE) {
        // The background is filled first, so the area stays blank when no picture is loaded.
        FillRect(item.hDC, &item.rcItem, BackgroundBrush());
        if (picture_.Loaded())
          picture_.Draw(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
                        item.rcItem.bottom - item.rcItem.top);
        return TRUE;
      }
      // Every other owner-drawn item goes to the caption drawer.
      return DrawDialogCaption(lparam, IDC_EXPRESS_QUERY_TITLE, IDC_TOOL_CLOSE, L"快递查询");
    }
  }
  return FALSE;
}

}  // namespace ygz::ui
