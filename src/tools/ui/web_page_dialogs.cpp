/*
 * Runs the contract-template dialog and the page dialogs built on WebPageDialog. Each contract
 * button maps through kContracts to a file in the install folder, which is checked and then handed
 * to context_.shellOpen as a background task. A page dialog posts kMsgOpen to itself during
 * WM_INITDIALOG, so the subclass's OnOpen runs once the window is up. OnOpen works out an address
 * and calls ShowPage. ShowPage tries the embedded browser first, then the shell, and records the
 * outcome in state_. ShowState fills in the status text and the copyable address edit.
 * WebMapDialog writes its own HTML file into UserPageFolder first, while NewsPopup builds a URL
 * and centres itself.
 */
#include "tools/ui/web_page_dialogs.h"

#include <array>
#include <fstream>

#include "app/client_app.h"
#include "base/http_url.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "controls/ui/win_handles.h"
#include "platform/wide_text.h"
#include "tools/web_pages.h"
#include "tools_dialogs.h"

namespace ygz::ui {

namespace {

// Pairs a dialog button id with a template file name in the install folder; the position in
// kContracts gives the template number (index + 1).
struct ContractButton {
  int id;
  const char* file;
};

// IDOK is the first template's button, so Enter opens template 1 instead of closing the dialog.
constexpr std::array<ContractButton, 5> kContracts{{
    {IDOK, "hyht1.doc"},
    {IDC_CONTRACT_2, "hyht2.doc"},
    {IDC_CONTRACT_3, "hyht3.doc"},
    {IDC_CONTRACT_4, "hyht4.doc"},
    {IDC_CONTRACT_5, "hyht5.doc"},
}};

// Sent to itself after opening: the page is filled in once the window shows.
constexpr UINT kMsgOpen = WM_APP + 73;

// Accepts only an absolute path whose directory equals UserPageFolder() and which exists as a
// regular file. The error_code overload makes a failed check return false instead of throwing. For
// example, UserPageFolder()/webmap.html passes, but a file one folder deeper fails because its
// parent_path differs.
bool IsPageFile(const std::wstring& address) {
  std::error_code error;
  const std::filesystem::path path(address);
  return path.is_absolute() && path.parent_path() == UserPageFolder() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

// GetTempPathW returns 0 on failure, or the needed size when the buffer is too small. Both cases
// (0, or more than MAX_PATH) fall back to the current directory. The folder is only named here,
// not created.
std::filesystem::path UserPageFolder() {
  wchar_t temp[MAX_PATH + 1] = L"";
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  std::filesystem::path folder = length > 0 && length <= MAX_PATH ? std::filesystem::path(temp) : std::filesystem::path(L".");
  return folder / L"ygz";
}

// --- contract templates

ContractTemplateDialog::ContractTemplateDialog(ToolContext context)
    : DialogBase(IDD_CONTRACT_TEMPLATES), context_(std::move(context)) {}

// The window is torn down in the derived destructor, while context_ still exists.
ContractTemplateDialog::~ContractTemplateDialog() { DestroyWindowNow(); }

// number is 1-based, 1 to 5: number 1 reads kContracts[0].
std::filesystem::path ContractTemplateDialog::TemplatePath(int number) const {
  return context_.app.Config().InstallPath(kContracts[static_cast<std::size_t>(number - 1)].file);
}

void ContractTemplateDialog::OpenTemplate(int number) {
  // The button's current caption names the template in every message below.
  const std::wstring name = Widen(GetWindowTextUtf8(Item(kContracts[static_cast<std::size_t>(number - 1)].id)));
  const std::filesystem::path path = TemplatePath(number);
  std::error_code error;
  // The existence check comes first, so a missing file gets its own message with the full path
  // instead of a shell failure.
  if (!std::filesystem::is_regular_file(path, error)) {
    BoardMessageBox(Handle(), L"找不到" + name + L"的文件：\n" + path.wstring(), L"运格栈");
    return;
  }
  // Without a shell opener the click does nothing.
  if (!context_.shellOpen) return;
  // The dialog stays; the word processor may take its time to start.
  Tasks().Run<bool>(
      "open contract template", [open = context_.shellOpen, target = path.wstring()] { return open(nullptr, target); },
      [this, name, path](bool& opened) {
        // Only failure is reported; name and path are captured by value, so the message still has
        // them after OpenTemplate has returned.
        if (!opened)
          BoardMessageBox(Handle(),
                          L"无法打开" + name + L"：本机没有可以打开它的文字处理程序。\n文件在：" + path.wstring(),
                          L"运格栈");
      });
}

INT_PTR ContractTemplateDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"货运合同模版");
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // The first entry whose id matches gives template number i + 1; this runs before the close
      // check below, which is why IDOK never closes.
      for (std::size_t i = 0; i < kContracts.size(); ++i) {
        if (kContracts[i].id != id) continue;
        OpenTemplate(static_cast<int>(i) + 1);
        return TRUE;
      }
      // Done, Cancel (Esc) and the caption's close button all end the dialog with IDOK.
      if (id == IDC_CONTRACT_DONE || id == IDCANCEL || id == IDC_TOOL_CLOSE) {
        End(IDOK);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_CONTRACT_TITLE, IDC_TOOL_CLOSE, L"货运合同模版");
  }
  return FALSE;
}

// --- pages

WebPageDialog::WebPageDialog(int templateId, ToolContext context, std::wstring title)
    : DialogBase(templateId), context_(std::move(context)), title_(std::move(title)) {}

// The browser host goes first, so the hosted control is released while its area window still
// exists.
WebPageDialog::~WebPageDialog() {
  browser_.reset();
  DestroyWindowNow();
}

void WebPageDialog::ShowPage(const std::wstring& address) {
  address_ = address;
  if (!IsHttpUrl(Narrow(address)) && !IsPageFile(address)) return ShowFailure(L"页面地址无效，页面没有打开。");
  // Create yields null where no usable browser control exists; the shell fallback below covers
  // that case.
  browser_ = WebBrowserHost::Create(Item(IDC_WEB_BROWSER));
  // Embedded is set directly without ShowState, so the status and address controls stay as the
  // dialog template has them.
  if (browser_ && browser_->Navigate(address)) {
    state_ = PageState::Embedded;
    return;
  }
  // A host that could not navigate is dropped, so WM_SIZE no longer resizes it.
  browser_.reset();
  if (!context_.shellOpen) return ShowFailure(L"本机没有可用的浏览器，页面没有打开。");
  // Opening hides the address edit until the shell answers.
  ShowState(PageState::Opening, L"正在用您的浏览器打开页面…");
  Tasks().Run<bool>(
      "open page", [open = context_.shellOpen, address] { return open(nullptr, address); },
      [this](bool& opened) {
        // On success the address is shown beside the note that the page opened in the browser.
        if (opened) return ShowState(PageState::InBrowser, L"页面已在您的浏览器中打开：");
        ShowFailure(L"无法打开您的浏览器，页面没有打开。");
      });
}

// The copy prompt is added only when there is an address; with an empty address only the reason
// shows.
void WebPageDialog::ShowFailure(const std::wstring& reason) {
  ShowState(PageState::NotOpened, reason + (address_.empty() ? L"" : L"\n请复制下面的地址，在浏览器中打开："));
}

// The edit always receives address_. It is hidden while Opening or when address_ is empty. On
// NotOpened with an address it is focused and fully selected (0 to -1), ready for copying.
void WebPageDialog::ShowState(PageState state, const std::wstring& text) {
  state_ = state;
  HWND status = Item(IDC_WEB_STATUS);
  SetWindowTextW(status, text.c_str());
  ShowWindow(status, SW_SHOW);
  HWND edit = Item(IDC_WEB_ADDRESS);
  SetWindowTextW(edit, address_.c_str());
  ShowWindow(edit, state == PageState::Opening || address_.empty() ? SW_HIDE : SW_SHOW);
  if (state == PageState::NotOpened && !address_.empty()) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
  }
}

INT_PTR WebPageDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), title_.c_str());
      // On screen first, filled after.
      PostMessageW(Handle(), kMsgOpen, 0, 0);
      return TRUE;
    case kMsgOpen:
      OnOpen();
      return TRUE;
    // Returns FALSE so the dialog's default size handling still runs.
    case WM_SIZE:
      if (browser_) browser_->Resize();
      return FALSE;
    case WM_COMMAND:
      // Esc and the close button end the dialog with IDCANCEL.
      if (LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == IDC_TOOL_CLOSE) {
        End(IDCANCEL);
        return TRUE;
      }
      return FALSE;
    // Read-only edits also send WM_CTLCOLORSTATIC, which is why the address edit is coloured here.
    // Stock brushes need no freeing.
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lparam) == Item(IDC_WEB_ADDRESS)) {
        // Read-only but readable: black on white, not grey.
        SetBkColor(reinterpret_cast<HDC>(wparam), RGB(0xFF, 0xFF, 0xFF));
        SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 0));
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      }
      // The status line uses muted text on the same white background.
      if (reinterpret_cast<HWND>(lparam) == Item(IDC_WEB_STATUS)) {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
        SetTextColor(dc, skin::kMutedText);
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      }
      return FALSE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_WEB_TITLE, IDC_TOOL_CLOSE, title_);
  }
  return FALSE;
}

// Fixed template and title; the page itself is made in OnOpen.
WebMapDialog::WebMapDialog(ToolContext context) : WebPageDialog(IDD_WEB_MAP, std::move(context), L"地图") {}

// The page is rewritten on every opening and then shown from its path, which lies in
// UserPageFolder and so passes IsPageFile.
void WebMapDialog::OnOpen() {
  const ClientApp& app = Context().app;
  const std::string city = Context().app.Session().Snapshot().CurrentCityName;
  std::error_code error;
  // A failure to create the folder is not reported here; it surfaces as the write failure below.
  std::filesystem::create_directories(UserPageFolder(), error);
  page_ = UserPageFolder() / L"webmap.html";
  {
    // Binary mode keeps the page's line ends unchanged; trunc replaces the previous page.
    std::ofstream out(page_, std::ios::binary | std::ios::trunc);
    out << WebMapPage(city, app.Config().mapScriptUrl);
    // A failed open or write is caught by the flush. Returning here leaves address_ empty, so the
    // message carries no copy prompt. The braces close the file before the browser reads it.
    if (!out.flush()) return ShowFailure(L"地图页面无法写入，地图没有打开。");
  }
  ShowPage(page_.wstring());
}

NewsPopup::NewsPopup(ToolContext context, std::function<void()> stopTimedOpening)
    : WebPageDialog(IDD_NEWS_POPUP, std::move(context), L"资讯弹窗"), stopTimedOpening_(std::move(stopTimedOpening)) {}

void NewsPopup::OnOpen() {
  const ClientApp& app = Context().app;
  // The user id from the session becomes the uid parameter of the news URL.
  const auto userId = static_cast<std::int64_t>(Context().app.Session().Snapshot().userID);
  ShowPage(Widen(NewsPageUrl(app.Config().newsUrl, userId)));
}

void NewsPopup::Place() {
  // Stops the timed opening each time the popup is placed, that is, at WM_INITDIALOG.
  if (stopTimedOpening_) stopTimedOpening_();
  RECT window, work;
  GetWindowRect(Handle(), &window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = window.right - window.left, height = window.bottom - window.top;
  // Centred on the work area: with a work area from 0 to 1920 and an 800-wide window, x = 0 +
  // (1920 - 800) / 2 = 560. SWP_NOSIZE keeps the size.
  SetWindowPos(Handle(), HWND_TOP, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE);
}

INT_PTR NewsPopup::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // The base handler runs first, setting the title and posting kMsgOpen; the window is placed
    // after.
    const INT_PTR result = WebPageDialog::OnMessage(message, wparam, lparam);
    Place();
    return result;
  }
  // The popup has its own minimise and close buttons instead of the base dialog's close id.
  if (message == WM_COMMAND && LOWORD(wparam) == IDC_NEWS_MINIMISE) {
    ShowWindow(Handle(), SW_MINIMIZE);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wparam) == IDC_NEWS_CLOSE) {
    End(IDCANCEL);
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    if (item.CtlID == IDC_NEWS_MINIMISE) {
      // A flat bar on the band, like the close button beside it.
      const OwnedBrush band(CreateSolidBrush(skin::kBandTop));
      FillRect(item.hDC, &item.rcItem, band.Get());
      // Bar 2 pixels high, inset 5 pixels on each side: for an item 20 high from top 0, middle is
      // 10 and the bar spans 10 to 12.
      const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
      RECT bar{item.rcItem.left + 5, middle, item.rcItem.right - 5, middle + 2};
      FillRect(item.hDC, &bar, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      return TRUE;
    }
    // Other owner-drawn items get the caption drawing, with the popup's close button.
    return DrawDialogCaption(lparam, IDC_WEB_TITLE, IDC_NEWS_CLOSE, L"资讯弹窗");
  }
  return WebPageDialog::OnMessage(message, wparam, lparam);
}

}  // namespace ygz::ui
