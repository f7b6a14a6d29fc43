#include "settings/ui/settings_dialog.h"

#include <commctrl.h>

#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_handles.h"
#include "settings_dialogs.h"

namespace ygz::ui {

namespace {
constexpr UINT kMsgCreateAccountPage = WM_APP + 1;
}  // namespace

SettingsDialog::SettingsDialog(SettingsDialogSetup setup)
    : DialogBase(IDD_SETTINGS),
      general_(setup.mainDbPath),
      account_(setup.mainDbPath, std::move(setup.session), std::move(setup.accountUrl), std::move(setup.hotline)),
      settingsOpen_(std::move(setup.settingsOpen)) {}

SettingsDialog::~SettingsDialog() {
  DestroyWindowNow();
  // Gone while saving: the feed must not stay held back.
  if (saving_ && settingsOpen_) settingsOpen_(false);
}

int SettingsDialog::CurrentTab() const {
  return static_cast<int>(SendMessageW(Item(IDC_SETTINGS_TABS), TCM_GETCURSEL, 0, 0));
}

void SettingsDialog::ShowTab(int tab) {
  SendMessageW(Item(IDC_SETTINGS_TABS), TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
  ShowWindow(general_.Handle(), tab == 0 ? SW_SHOW : SW_HIDE);
  if (tab == 1 || account_.Handle()) ShowWindow(Account().Handle(), tab == 1 ? SW_SHOW : SW_HIDE);
}

// A tab in the look of the publishing windows' tabs: the shown one in the
// band's gradient with white text, the other light with muted text.
void SettingsDialog::DrawTab(const DRAWITEMSTRUCT& item) const {
  const bool shown = static_cast<int>(item.itemID) == CurrentTab();
  RECT rect = item.rcItem;
  if (shown) {
    FillGradient(item.hDC, rect, skin::kBandTop, skin::kBandBottom);
  } else {
    const OwnedBrush light(CreateSolidBrush(RGB(0xE3, 0xEB, 0xF5)));
    FillRect(item.hDC, &rect, light.Get());
  }
  const wchar_t* names[] = {L"常规设置", L"我的账号"};
  if (item.itemID < 2)
    DrawCenteredText(item.hDC, rect, names[item.itemID], 15, FW_BOLD, shown ? RGB(0xFF, 0xFF, 0xFF) : skin::kMutedText);
}

void SettingsDialog::OnInitDialog() {
  SetWindowTextW(Handle(), L"设置");
  HWND tabs = Item(IDC_SETTINGS_TABS);
  // Painted as the tabs of the other windows (WM_DRAWITEM): as wide as the
  // publishing windows' tabs and as tall as their bold text needs.
  SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(120, 30));
  const wchar_t* names[] = {L"常规设置", L"我的账号"};
  for (int i = 0; i < 2; ++i) {
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<wchar_t*>(names[i]);
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
  }
  general_.Create(Handle());
  PlacePages();
  ShowTab(0);
  // The hidden page is made once the dialog is on screen.
  PostMessageW(Handle(), kMsgCreateAccountPage, 0, 0);
}

AccountPage& SettingsDialog::Account() {
  if (!account_.Handle() && Handle()) {
    account_.Create(Handle());
    PlacePages();
    ShowWindow(account_.Handle(), CurrentTab() == 1 ? SW_SHOW : SW_HIDE);
  }
  return account_;
}

// The pages are children of the dialog laid over the tab control's display
// area, above it, so the dialog keyboard walks into them.
void SettingsDialog::PlacePages() {
  HWND tabs = Item(IDC_SETTINGS_TABS);
  RECT area{};
  GetWindowRect(tabs, &area);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (HWND page : {general_.Handle(), account_.Handle()}) {
    if (page) SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE);
  }
}

void SettingsDialog::OnOk() {
  if (saving_) return;
  // OK saves the page on display; changes on the other page are never
  // dropped without asking.
  const bool accountShown = CurrentTab() == 1;
  const bool otherChanged = accountShown ? general_.Changed() : account_.Changed();
  const bool both = otherChanged &&
                    BoardMessageBox(Handle(),
                                    accountShown ? L"常规设置的修改尚未保存，是否保存？"
                                                 : L"我的账号的修改尚未保存，是否保存？",
                                    L"提示", MB_OKCANCEL, MB_ICONQUESTION) == IDOK;
  const bool saveGeneral = !accountShown || both;
  const bool saveAccount = accountShown || both;
  // The feed holds its rows back while the settings are saved and their
  // message is on screen.
  if (settingsOpen_) settingsOpen_(true);
  saving_ = true;
  EnableWindow(Item(IDOK), FALSE);
  struct Saved {
    bool general = false, account = false;
  };
  std::function<bool()> general = saveGeneral ? general_.SaveWork() : nullptr;
  std::function<bool()> account = saveAccount ? account_.SaveWork() : nullptr;
  // Off this thread: the database and the registry may take their time.
  Tasks().Run<Saved>(
      "saving settings",
      [general, account] {
        Saved saved;
        if (general) saved.general = general();
        if (account) saved.account = account();
        return saved;
      },
      [this, accountShown, saveGeneral, saveAccount](Saved& saved) {
        const std::wstring generalText = saved.general ? L"常规设置信息保存成功" : L"常规设置信息保存失败！";
        const std::wstring accountText = saved.account ? L"快捷登陆信息保存成功！" : L"快捷登陆信息保存失败！";
        std::wstring text = accountShown ? accountText : generalText;
        if (saveGeneral && saveAccount) text += L"\n" + (accountShown ? generalText : accountText);
        const bool allSaved = (!saveGeneral || saved.general) && (!saveAccount || saved.account);
        BoardMessageBox(Handle(), text, L"提示", MB_OK, allSaved ? MB_ICONINFORMATION : MB_ICONERROR);
        Finish();
      });
}

void SettingsDialog::Finish() {
  saving_ = false;
  End(IDOK);
  if (settingsOpen_) settingsOpen_(false);
}

INT_PTR SettingsDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case kMsgCreateAccountPage:
      Account();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          OnOk();
          return TRUE;
        case IDCANCEL:
        case IDC_SETTINGS_CLOSE:
          if (!saving_) End(IDCANCEL);  // a save under way ends the dialog itself
          return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
      if (header.idFrom == IDC_SETTINGS_TABS && header.code == TCN_SELCHANGE) ShowTab(CurrentTab());
      return FALSE;
    }
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)->CtlID == IDC_SETTINGS_TABS) {
        DrawTab(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
      }
      return DrawDialogCaption(lparam, IDC_SETTINGS_BAND, IDC_SETTINGS_CLOSE, L"设置", 20);
  }
  return FALSE;
}

}  // namespace ygz::ui
