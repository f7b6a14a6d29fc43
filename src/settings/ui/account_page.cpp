/*
 * Runs the account settings page. On WM_INITDIALOG it fills read-only fields from the session,
 * shows a placeholder for the password and loads the three quick-login flags, keeping a copy for
 * Changed. Check-box clicks go through ToggleAccountFlag so that dependent boxes follow. Saving
 * captures the current ticks into a closure that updates the Run registry value before the Users
 * row and restores the registry if the database write fails. The link label turns bold and
 * underlined under a hand cursor while hovered, and opens the account URL when clicked.
 */
#include "settings/ui/account_page.h"

#include <cmath>
#include <cstdio>

#include "controls/ui/board_message_box.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"
#include "settings/ui/auto_start_registry.h"
#include "settings/ui/settings_page_look.h"
#include "settings_dialogs.h"

namespace ygz::ui {

namespace {

// The link colour at rest; the hotline label shares it.
constexpr COLORREF kLinkColour = RGB(255, 153, 0);
constexpr COLORREF kLinkHotColour = RGB(0, 102, 189);

// Whole-number text of the user id: floored, then printed with no decimals, so 1234.7 gives
// "1234".
std::string DecimalId(double id) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", std::floor(id));
  return text;
}

}  // namespace

AccountPage::AccountPage(std::string mainDbPath, UserSessionData session, std::string accountUrl, std::string hotline)
    : DialogBase(IDD_ACCOUNT_PAGE, DialogStyle{false, false}),
      mainDbPath_(std::move(mainDbPath)),
      session_(std::move(session)),
      accountUrl_(std::move(accountUrl)),
      hotline_(std::move(hotline)) {
  session_.userPwd.clear();  // the page has no use for it
}

AccountPage::~AccountPage() { DestroyWindowNow(); }

void AccountPage::OnInitDialog() {
  white_ = OwnedBrush(CreateSolidBrush(kPageBackground));
  LOGFONTW font{};
  // A bold, underlined copy of the dialog font for the hovered link; if the font cannot be read,
  // linkFont_ stays empty and the link keeps the normal font.
  if (GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)), sizeof font, &font)) {
    font.lfWeight = FW_BOLD;
    font.lfUnderline = TRUE;
    linkFont_ = OwnedFont(CreateFontIndirectW(&font));
  }
  const AccountFlagsRead read = LoadAccountFlags(mainDbPath_);
  // Only a loaded page may save or report changes, so an unread page never writes defaults over
  // the row.
  loaded_ = read.status == SettingsLoad::Loaded;
  SetWindowTextUtf8(Item(IDC_ACCOUNT_NAME), session_.userName);
  SetWindowTextW(Item(IDC_ACCOUNT_PASSWORD), kPasswordPlaceholder);
  SetWindowTextUtf8(Item(IDC_ACCOUNT_USER_ID), DecimalId(session_.userID));
  SetWindowTextUtf8(Item(IDC_ACCOUNT_PHONE), session_.phones);
  SetWindowTextUtf8(Item(IDC_ACCOUNT_MOBILE), session_.mobile);
  SetWindowTextUtf8(Item(IDC_ACCOUNT_ADDRESS), session_.companyName);
  SetWindowTextUtf8(Item(IDC_ACCOUNT_HOTLINE), "请拨打客服电话" + hotline_);
  ShowFlags(read.flags);
  // Shown even when loading failed, so the boxes hold the defaults; Changed ignores them because
  // loaded_ is false.
  loadedFlags_ = read.flags;
  if (read.status == SettingsLoad::NotOpened) {
    BoardMessageBox(Handle(), L"数据库 UserTbl打开失败", L"提示", MB_OK, MB_ICONWARNING);
  } else if (read.status == SettingsLoad::NotOneRow) {
    BoardMessageBox(Handle(), L"读取UserTbl 获取多条记录！", L"提示", MB_OK, MB_ICONWARNING);
  }
}

void AccountPage::ShowFlags(const AccountFlags& flags) {
  CheckDlgButton(Handle(), IDC_ACCOUNT_REMEMBER_PASS, flags.rememberPass ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Handle(), IDC_ACCOUNT_AUTO_LOGIN, flags.autoLogin ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Handle(), IDC_ACCOUNT_BOOT_START, flags.bootStart ? BST_CHECKED : BST_UNCHECKED);
}

AccountFlags AccountPage::Flags() const {
  // Read from the check boxes rather than loadedFlags_, so it reflects the user's current ticks.
  return {IsDlgButtonChecked(Handle(), IDC_ACCOUNT_REMEMBER_PASS) == BST_CHECKED,
          IsDlgButtonChecked(Handle(), IDC_ACCOUNT_AUTO_LOGIN) == BST_CHECKED,
          IsDlgButtonChecked(Handle(), IDC_ACCOUNT_BOOT_START) == BST_CHECKED};
}

bool AccountPage::Save() const { return SaveWork()(); }

std::function<bool()> AccountPage::SaveWork() const {
  // Captures copies rather than this, so the work can run on another thread or after the page is
  // gone.
  return [loaded = loaded_, path = mainDbPath_, flags = Flags()] {
    if (!loaded) return false;
    // The registry first: when it refuses, nothing is stored, and when the
    // database then fails the entry goes back, so what is stored, what the
    // registry holds and what the user is told agree.
    const bool wasOn = ReadAutoStart().has_value();
    if (!SetAutoStart(flags.bootStart)) return false;
    if (SaveAccountFlags(path, flags)) return true;
    (void)SetAutoStart(wasOn);
    return false;
  };
}

void AccountPage::SetLinkHot(bool hot) {
  // The font is set again only on a change, because WM_SETCURSOR arrives with every mouse move.
  if (hot == linkHot_) return;
  linkHot_ = hot;
  HWND link = Item(IDC_ACCOUNT_LINK);
  // Falls back to the dialog's own font when the link is not hot or no link font was made.
  SendMessageW(link, WM_SETFONT,
               hot && linkFont_ ? reinterpret_cast<WPARAM>(linkFont_.Get()) : SendMessageW(Handle(), WM_GETFONT, 0, 0),
               TRUE);
  InvalidateRect(link, nullptr, TRUE);
}

INT_PTR AccountPage::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (HIWORD(wparam) == BN_CLICKED) {
        // The flags as they stand, together with the clicked box, go through ToggleAccountFlag,
        // and the result is written back to all three boxes.
        if (id == IDC_ACCOUNT_REMEMBER_PASS) ShowFlags(ToggleAccountFlag(Flags(), AccountFlag::RememberPass));
        if (id == IDC_ACCOUNT_AUTO_LOGIN) ShowFlags(ToggleAccountFlag(Flags(), AccountFlag::AutoLogin));
        if (id == IDC_ACCOUNT_BOOT_START) ShowFlags(ToggleAccountFlag(Flags(), AccountFlag::BootStart));
      }
      if (id == IDC_ACCOUNT_LINK && HIWORD(wparam) == STN_CLICKED) OpenWebPage(accountUrl_, Handle());
      return TRUE;
    }
    case WM_SETCURSOR: {
      // For WM_SETCURSOR, wparam is the window under the cursor.
      const bool overLink = reinterpret_cast<HWND>(wparam) == Item(IDC_ACCOUNT_LINK);
      SetLinkHot(overLink);
      if (!overLink) return FALSE;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return Reply(TRUE);
    }
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(white_.Get());
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const auto dc = reinterpret_cast<HDC>(wparam);
      const auto control = reinterpret_cast<HWND>(lparam);
      wchar_t className[16] = {};
      GetClassNameW(control, className, 16);
      // Edits get the label colour and other controls the text colour; the link and hotline
      // override this below.
      COLORREF colour = lstrcmpiW(className, L"Edit") == 0 ? kPageLabel : kPageText;
      if (control == Item(IDC_ACCOUNT_LINK)) colour = linkHot_ ? kLinkHotColour : kLinkColour;
      if (control == Item(IDC_ACCOUNT_HOTLINE)) colour = kLinkColour;
      SetTextColor(dc, colour);
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(white_.Get());
    }
  }
  return FALSE;
}

}  // namespace ygz::ui
