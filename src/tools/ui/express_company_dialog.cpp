/*
 * The first step of express tracking: a courier is chosen with a radio button, then the query
 * window opens over this one while this window is disabled. For a courier that needs a code, Next
 * first fetches the verification picture and cookie in a task. The fetching_ flag and query_ keep
 * Next from starting twice. The query window's destruction posts kMsgQueryEnded. QueryEnded then
 * frees the object, re-enables this window and calls Next again when the query asked to retry.
 */
#include "tools/ui/express_company_dialog.h"

#include "app/client_app.h"
#include "controls/ui/dialog_skin.h"
#include "tools/express_couriers.h"
#include "tools/express_request.h"
#include "tools/ui/verify_image_fetch.h"
#include "tools_dialogs.h"

namespace ygz::ui {

namespace {

// Posted by the query window's end: the window object goes only after its
// own message has returned.
constexpr UINT kMsgQueryEnded = WM_APP + 72;

}  // namespace

ExpressCompanyDialog::ExpressCompanyDialog(ToolContext context)
    : DialogBase(IDD_EXPRESS_COMPANY), context_(std::move(context)) {}

ExpressCompanyDialog::~ExpressCompanyDialog() {
  // The owned query window is destroyed before its owner.
  query_.reset();
  DestroyWindowNow();
}

void ExpressCompanyDialog::SelectCourier(int index) {
  // The radio IDs are contiguous in courier order, so index 0 is the first ID. CheckRadioButton
  // clears the rest of the range.
  CheckRadioButton(Handle(), IDC_EXPRESS_FIRST_COURIER, IDC_EXPRESS_LAST_COURIER, IDC_EXPRESS_FIRST_COURIER + index);
}

int ExpressCompanyDialog::SelectedCourier() const {
  for (int id = IDC_EXPRESS_FIRST_COURIER; id <= IDC_EXPRESS_LAST_COURIER; ++id)
    if (IsDlgButtonChecked(Handle(), id) == BST_CHECKED) return id - IDC_EXPRESS_FIRST_COURIER;
  // With no button checked, the first courier is used.
  return 0;
}

void ExpressCompanyDialog::Next() {
  if (fetching_ || query_) return;
  const ExpressCourier& courier = ExpressCouriers()[static_cast<std::size_t>(SelectedCourier())];
  const ClientConfig& config = context_.app.Config();
  std::string prefix = ExpressQueryPrefix(config.expressApiId, courier.code);
  // A courier without a code skips the fetch and opens at once with the marker cookie and no
  // picture.
  if (!courier.needsVerifyCode) return OpenQuery(std::string(kNoVerifyCookie), prefix, {});
  fetching_ = true;
  EnableWindow(Item(IDOK), FALSE);
  SetWindowTextW(Item(IDC_EXPRESS_STATUS), L"信息获取中，请稍后...");
  const std::string url = ExpressVerifyCodeUrl(config.expressUrl, prefix);
  Tasks().Run<VerifyImage>("express verify code", [url] { return FetchVerifyImage(url); },
                           [this, prefix](VerifyImage& image) {
                             fetching_ = false;
                             EnableWindow(Item(IDOK), TRUE);
                             SetWindowTextW(Item(IDC_EXPRESS_STATUS), L"");
                             OpenQuery(image.cookie, prefix, std::move(image.picture));
                           });
}

void ExpressCompanyDialog::OpenQuery(std::string cookie, std::string prefix, std::string picture) {
  HWND self = Handle();
  // The callback holds only the window handle and posts a message, so the query object is not
  // freed from inside its own WM_DESTROY.
  query_ = std::make_unique<ExpressQueryDialog>(context_, std::move(cookie), std::move(prefix), std::move(picture),
                                                [self] { PostMessageW(self, kMsgQueryEnded, 0, 0); });
  // Over this window as a modal one would be, without a loop of its own.
  EnableWindow(Handle(), FALSE);
  HWND window = query_->Create(Handle());
  // If creation fails, the disable is undone and the object is dropped, so Next can run again.
  if (!window) {
    EnableWindow(Handle(), TRUE);
    query_.reset();
    return;
  }
  ShowWindow(window, SW_SHOW);
}

void ExpressCompanyDialog::QueryEnded() {
  // Stray posts are ignored, such as one arriving after query_ was already reset.
  if (!query_ || !query_->Ended()) return;
  // Retry is read before the object is freed.
  const bool retry = query_->Retry();
  query_.reset();
  EnableWindow(Handle(), TRUE);
  SetForegroundWindow(Handle());
  // A retry uses whichever courier is checked now, and fetches a fresh picture if that courier
  // needs one.
  if (retry) Next();
}

INT_PTR ExpressCompanyDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"快递查询");
      SelectCourier(0);
      if (!context_.app.Online().Online() && context_.showNetError) context_.showNetError(true);
      return TRUE;
    case kMsgQueryEnded:
      QueryEnded();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          Next();
          return TRUE;
        case IDCANCEL:
        case IDC_TOOL_CLOSE:
          End(IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORSTATIC:
      // Only the status text is drawn in the link colour on the dialog background.
      if (reinterpret_cast<HWND>(lparam) == Item(IDC_EXPRESS_STATUS)) {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetBkColor(dc, skin::kBackground);
        SetTextColor(dc, skin::kLink);
        return reinterpret_cast<INT_PTR>(BackgroundBrush());
      }
      return FALSE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_EXPRESS_TITLE, IDC_TOOL_CLOSE, L"快递查询");
  }
  (void)lparam;
  return FALSE;
}

}  // namespace ygz::ui
