#include "tools/ui/web_page_dialogs.h"

#include <array>
#include <fstream>

#include "app/client_app.h"
#include "base/http_url.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_handles.h"
#include "platform/wide_text.h"
#include "tools/web_pages.h"
#include "tools_dialogs.h"

namespace ygz::ui {

namespace {

struct ContractButton {
  int id;
  const char* file;
};

constexpr std::array<ContractButton, 5> kContracts{{
    {IDOK, "hyht1.doc"},
    {IDC_CONTRACT_2, "hyht2.doc"},
    {IDC_CONTRACT_3, "hyht3.doc"},
    {IDC_CONTRACT_4, "hyht4.doc"},
    {IDC_CONTRACT_5, "hyht5.doc"},
}};

bool IsPageFile(const std::wstring& address) {
  std::error_code error;
  const std::filesystem::path path(address);
  return path.is_absolute() && path.parent_path() == UserPageFolder() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path UserPageFolder() {
  wchar_t temp[MAX_PATH + 1] = L"";
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  std::filesystem::path folder = length > 0 && length <= MAX_PATH ? std::filesystem::path(temp) : std::filesystem::path(L".");
  return folder / L"ygz";
}

// --- contract templates

ContractTemplateDialog::ContractTemplateDialog(ToolContext context)
    : DialogBase(IDD_CONTRACT_TEMPLATES), context_(std::move(context)) {}

ContractTemplateDialog::~ContractTemplateDialog() { DestroyWindowNow(); }

std::filesystem::path ContractTemplateDialog::TemplatePath(int number) const {
  return context_.app.Config().InstallPath(kContracts[static_cast<std::size_t>(number - 1)].file);
}

INT_PTR ContractTemplateDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), L"货运合同模版");
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      for (std::size_t i = 0; i < kContracts.size(); ++i) {
        if (kContracts[i].id != id) continue;
        // A failure of the shell shows what the shell shows; the dialog stays.
        if (context_.shellOpen) context_.shellOpen(Handle(), TemplatePath(static_cast<int>(i) + 1).wstring());
        return TRUE;
      }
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

WebPageDialog::~WebPageDialog() {
  browser_.reset();
  DestroyWindowNow();
}

void WebPageDialog::ShowPage(const std::wstring& address) {
  address_ = address;
  const bool web = IsHttpUrl(Narrow(address));
  if (!web && !IsPageFile(address)) return;
  browser_ = WebBrowserHost::Create(Item(IDC_WEB_BROWSER));
  if (browser_ && browser_->Navigate(address)) return;
  browser_.reset();
  if (context_.shellOpen) context_.shellOpen(Handle(), address);
  SetWindowTextW(Item(IDC_WEB_STATUS), (L"页面已在您的浏览器中打开：\n" + address).c_str());
  ShowWindow(Item(IDC_WEB_STATUS), SW_SHOW);
}

INT_PTR WebPageDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextW(Handle(), title_.c_str());
      OnOpen();
      return TRUE;
    case WM_SIZE:
      if (browser_) browser_->Resize();
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == IDC_TOOL_CLOSE) {
        End(IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORSTATIC:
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

WebMapDialog::WebMapDialog(ToolContext context) : WebPageDialog(IDD_WEB_MAP, std::move(context), L"地图") {}

void WebMapDialog::OnOpen() {
  const ClientApp& app = Context().app;
  const std::string city = Context().app.Session().Snapshot().CurrentCityName;
  std::error_code error;
  std::filesystem::create_directories(UserPageFolder(), error);
  page_ = UserPageFolder() / L"webmap.html";
  {
    std::ofstream out(page_, std::ios::binary | std::ios::trunc);
    out << WebMapPage(city, app.Config().mapScriptUrl);
    if (!out.flush()) return;
  }
  ShowPage(page_.wstring());
}

NewsPopup::NewsPopup(ToolContext context, std::function<void()> stopTimedOpening)
    : WebPageDialog(IDD_NEWS_POPUP, std::move(context), L"资讯弹窗"), stopTimedOpening_(std::move(stopTimedOpening)) {}

void NewsPopup::OnOpen() {
  if (stopTimedOpening_) stopTimedOpening_();
  const ClientApp& app = Context().app;
  const auto userId = static_cast<std::int64_t>(Context().app.Session().Snapshot().userID);
  ShowPage(Widen(NewsPageUrl(app.Config().newsUrl, userId)));
  RECT window, work;
  GetWindowRect(Handle(), &window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = window.right - window.left, height = window.bottom - window.top;
  SetWindowPos(Handle(), HWND_TOP, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE);
}

INT_PTR NewsPopup::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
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
      const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
      RECT bar{item.rcItem.left + 5, middle, item.rcItem.right - 5, middle + 2};
      FillRect(item.hDC, &bar, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      return TRUE;
    }
    return DrawDialogCaption(lparam, IDC_WEB_TITLE, IDC_NEWS_CLOSE, L"资讯弹窗");
  }
  return WebPageDialog::OnMessage(message, wparam, lparam);
}

}  // namespace ygz::ui
