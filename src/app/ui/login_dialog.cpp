#include "app/ui/login_dialog.h"

#include <commctrl.h>

#include "app/client_app.h"
#include "app/client_version.h"
#include "app/ui/login_banner.h"
#include "controls/ui/ascii_edit.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"
#include "resource.h"
#include "store/message_tables.h"

namespace ygz::ui {

class LoginDialog::MessageBoxPrompts final : public LoginPrompts {
 public:
  explicit MessageBoxPrompts(HWND owner) : owner_(owner) {}
  void Show(const std::string& text) override {
    MessageBoxW(owner_, Widen(text).c_str(), Widen(kAppTitle).c_str(), MB_OK | MB_ICONINFORMATION);
  }

 private:
  HWND owner_;
};

LoginDialog::LoginDialog(LoginDialogSetup setup) : setup_(std::move(setup)) {}

INT_PTR LoginDialog::DoModal(HINSTANCE instance, HWND owner) {
  modal_ = true;
  result_ = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_LOGIN), owner, DialogProc, reinterpret_cast<LPARAM>(this));
  return result_;
}

HWND LoginDialog::Create(HINSTANCE instance, HWND owner) {
  modal_ = false;
  return CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_LOGIN), owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

int LoginDialog::Progress() const {
  return static_cast<int>(SendDlgItemMessageW(dialog_, IDC_LOGIN_PROGRESS, PBM_GETPOS, 0, 0));
}

INT_PTR CALLBACK LoginDialog::DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    reinterpret_cast<LoginDialog*>(lparam)->dialog_ = dialog;
  }
  auto* self = reinterpret_cast<LoginDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  return self ? self->HandleMessage(message, wparam, lparam) : FALSE;
}

INT_PTR LoginDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case kAutoLoginMessage:
      RunLoginSequence();
      return TRUE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.CtlID == IDC_LOGIN_BANNER) DrawLoginBanner(item);
      if (item.CtlID == IDC_LOGIN_CLOSE) DrawCloseButton(item, skin::kBandTop);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      HandleSkinMessage(dialog_, message, wparam, lparam, result);
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (id == IDC_LOGIN_REGISTER || id == IDC_LOGIN_FIND_PASS) {
        SetTextColor(dc, skin::kLink);
        SelectObject(dc, linkFont_);
      }
      if (id == IDC_LOGIN_HOTLINE) SetTextColor(dc, skin::kMutedText);
      return result;
    }
    case WM_SETCURSOR: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wparam));
      if (id == IDC_LOGIN_REGISTER || id == IDC_LOGIN_FIND_PASS || id == IDC_LOGIN_BANNER) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      if (linkFont_) DeleteObject(linkFont_);
      linkFont_ = nullptr;
      return FALSE;
  }
  return HandleSkinMessage(dialog_, message, wparam, lparam, result) ? result : FALSE;
}

void LoginDialog::OnInitDialog() {
  SetWindowTextUtf8(dialog_, kAppTitle);
  ApplyRoundedRegion(dialog_);
  SendDlgItemMessageW(dialog_, IDC_LOGIN_PROGRESS, PBM_SETRANGE32, 0, 100);
  SendDlgItemMessageW(dialog_, IDC_LOGIN_USER, EM_SETCUEBANNER, TRUE,
                      reinterpret_cast<LPARAM>(Widen(kUserPlaceholder).c_str()));
  SendDlgItemMessageW(dialog_, IDC_LOGIN_PASS, EM_SETCUEBANNER, TRUE,
                      reinterpret_cast<LPARAM>(Widen(kPasswordPlaceholder).c_str()));
  SendDlgItemMessageW(dialog_, IDC_LOGIN_PASS, EM_SETPASSWORDCHAR, L'*', 0);
  RestrictEditToAscii(GetDlgItem(dialog_, IDC_LOGIN_PASS));
  SetWindowTextUtf8(GetDlgItem(dialog_, IDC_LOGIN_HOTLINE), "客服热线:" + setup_.app->Config().serviceHotline);

  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog_, WM_GETFONT, 0, 0)), sizeof font, &font);
  font.lfUnderline = TRUE;
  linkFont_ = CreateFontIndirectW(&font);

  const PasswordCipher cipher(setup_.app->Config().passwordKey);
  const RememberedLogin remembered =
      ReadRememberedLogin(setup_.mainDatabase, setup_.app->FirstStart, cipher, setup_.protector);
  if (!remembered.hasRow) return;
  ShowOptions(remembered.options);
  SetWindowTextUtf8(GetDlgItem(dialog_, IDC_LOGIN_PASS), remembered.password);
  SetWindowTextUtf8(GetDlgItem(dialog_, IDC_LOGIN_USER), remembered.userName);
  // Without a remembered name and password there is nothing to log in with
  // (a fresh installation's row): the user types them.
  const bool complete = !remembered.userName.empty() && !remembered.password.empty();
  if (complete && remembered.options.rememberPass && (remembered.options.autoLogin || setup_.app->FirstStart)) {
    PostMessageW(dialog_, kAutoLoginMessage, 0, 0);
  }
}

void LoginDialog::OnCommand(int id, int code) {
  switch (id) {
    case IDC_LOGIN_OK:
      OnLoginButton();
      break;
    case IDOK:  // Enter in a box
      OnLoginButton();
      break;
    case IDCANCEL:
    case IDC_LOGIN_CANCEL:
    case IDC_LOGIN_CLOSE:
      if (!busy_) Finish(IDCANCEL);
      break;
    case IDC_LOGIN_AUTO:
      OnOptionClicked(LoginOption::AutoLogin);
      break;
    case IDC_LOGIN_REMEMBER_PASS:
      OnOptionClicked(LoginOption::RememberPass);
      break;
    case IDC_LOGIN_REMEMBER_USER:
      OnOptionClicked(LoginOption::RememberUser);
      break;
    case IDC_LOGIN_REGISTER:
      if (code == STN_CLICKED) OpenWebPage(setup_.app->Config().webUrl + "/sysDo/register.do", dialog_);
      break;
    case IDC_LOGIN_FIND_PASS:
      if (code == STN_CLICKED) OpenWebPage(setup_.app->Config().webUrl + "/sysDo/findPwd.do", dialog_);
      break;
    case IDC_LOGIN_BANNER:
      if (code == STN_CLICKED) OpenBannerLink();
      break;
  }
}

void LoginDialog::OnOptionClicked(LoginOption option) {
  // The box toggled itself already; work from its state before the click.
  LoginOptions before = ReadOptions();
  switch (option) {
    case LoginOption::AutoLogin:
      before.autoLogin = !before.autoLogin;
      break;
    case LoginOption::RememberPass:
      before.rememberPass = !before.rememberPass;
      break;
    case LoginOption::RememberUser:
      before.rememberUser = !before.rememberUser;
      break;
  }
  ShowOptions(ApplyLoginOptionClick(before, option));
}

void LoginDialog::ShowOptions(const LoginOptions& options) {
  CheckDlgButton(dialog_, IDC_LOGIN_REMEMBER_PASS, options.rememberPass ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, IDC_LOGIN_AUTO, options.autoLogin ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, IDC_LOGIN_REMEMBER_USER, options.rememberUser ? BST_CHECKED : BST_UNCHECKED);
}

LoginOptions LoginDialog::ReadOptions() const {
  return {IsDlgButtonChecked(dialog_, IDC_LOGIN_REMEMBER_PASS) == BST_CHECKED,
          IsDlgButtonChecked(dialog_, IDC_LOGIN_AUTO) == BST_CHECKED,
          IsDlgButtonChecked(dialog_, IDC_LOGIN_REMEMBER_USER) == BST_CHECKED};
}

std::string LoginDialog::ItemText(int id) const { return GetWindowTextUtf8(GetDlgItem(dialog_, id)); }

void LoginDialog::OnLoginButton() {
  if (busy_) return;
  const std::string missing = MissingCredentialsMessage(ItemText(IDC_LOGIN_USER), ItemText(IDC_LOGIN_PASS));
  if (!missing.empty()) {
    MessageBoxPrompts boxes(dialog_);
    (setup_.prompts ? *setup_.prompts : static_cast<LoginPrompts&>(boxes)).Show(missing);
    return;
  }
  RunLoginSequence();
}

void LoginDialog::SetProgress(int percent) {
  SendDlgItemMessageW(dialog_, IDC_LOGIN_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  UpdateWindow(GetDlgItem(dialog_, IDC_LOGIN_PROGRESS));
}

void LoginDialog::RunLoginSequence() {
  if (busy_) return;
  busy_ = true;
  MessageBoxPrompts boxes(dialog_);
  LoginPrompts& prompts = setup_.prompts ? *setup_.prompts : boxes;
  ClientApp& app = *setup_.app;
  const std::string user = ItemText(IDC_LOGIN_USER);
  const std::string password = ItemText(IDC_LOGIN_PASS);
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));

  SetProgress(0);
  auto client = app.NewRequestClient();
  const bool loggedIn = Login(app, *client, user, password, prompts) == 0;
  if (loggedIn) {
    SetProgress(40);
    SaveLoginSettings(setup_.mainDatabase, user, password, ReadOptions(), PasswordCipher(app.Config().passwordKey),
                      setup_.protector);
    SetProgress(80);
    UpdateCityList(app, *client, setup_.mainDatabase, user, password, prompts);
    SetProgress(95);
  } else {
    SetProgress(0);
  }
  SetCursor(previous);
  busy_ = false;
  if (loggedIn) Finish(IDOK);
}

void LoginDialog::OpenBannerLink() {
  std::string url;
  AdTable ads;
  if (ads.Open(setup_.mainDatabase) && ads.MoveLast()) url = ads.url;
  if (url.empty() || !OpenWebPage(url, dialog_)) OpenWebPage(setup_.app->Config().webUrl, dialog_);
}

void LoginDialog::Finish(INT_PTR result) {
  result_ = result;
  if (modal_) {
    EndDialog(dialog_, result);
  } else {
    DestroyWindow(dialog_);
  }
}

}  // namespace ygz::ui
