/*
 * Runs the login dialog, which starts a login on the user-interface thread, does the work on a
 * worker task and finishes back on the dialog. OnInitDialog fills the boxes from the remembered
 * row and may post kAutoLoginMessage; that message and the login button both reach
 * RunLoginSequence, which sets busy_, shows the bar, starts the progress timer and either waits
 * for the update check or calls StartLogin. The worker reports its step through the shared atomic
 * stage_, which OnProgressTimer turns into bar positions, and the completion shows the recorded
 * prompts, clears busy_ and ends the dialog on success.
 */
#include "app/ui/login_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "app/client_app.h"
#include "app/client_version.h"
#include "app/ui/login_banner.h"
#include "controls/ui/ascii_edit.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"
#include "resource.h"
#include "store/message_tables.h"

namespace ygz::ui {

// What the login on its worker had to tell, shown on the dialog's thread
// afterwards in the same order.
struct LoginDialog::RecordedPrompts final : public LoginPrompts {
  // Filled in Show order on the worker and read only by the completion, after the worker has
  // returned.
  std::vector<std::string> texts;
  void Show(const std::string& text) override { texts.push_back(text); }
};

class LoginDialog::MessageBoxPrompts final : public LoginPrompts {
 public:
  explicit MessageBoxPrompts(HWND owner) : owner_(owner) {}
  void Show(const std::string& text) override {
    // Each Show blocks on a modal box owned by the dialog.
    BoardMessageBox(owner_, Widen(text), Widen(kAppTitle), MB_OK, MB_ICONINFORMATION);
  }

 private:
  HWND owner_;
};

LoginDialog::LoginDialog(LoginDialogSetup setup) : DialogBase(IDD_LOGIN), setup_(std::move(setup)) {}

int LoginDialog::Progress() const {
  return static_cast<int>(SendMessageW(Item(IDC_LOGIN_PROGRESS), PBM_GETPOS, 0, 0));
}

INT_PTR LoginDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // Receives the skin handler's answer for WM_CTLCOLORSTATIC, which is returned after the link and
  // hotline colours are set.
  INT_PTR result = 0;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    // Posted from OnInitDialog so that the automatic login starts only once the dialog is shown.
    case kAutoLoginMessage:
      RunLoginSequence();
      return TRUE;
    case WM_TIMER:
      if (wparam == kProgressTimer) OnProgressTimer();
      return TRUE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.CtlID == IDC_LOGIN_BANNER) DrawLoginBanner(item);
      if (item.CtlID == IDC_LOGIN_CLOSE) DrawCloseButton(item, skin::kBandTop);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      // The skin handles the static first; the link and hotline colours set afterwards on the same
      // DC take precedence over it.
      HandleSkinMessage(Handle(), message, wparam, lparam, result);
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (id == IDC_LOGIN_REGISTER || id == IDC_LOGIN_FIND_PASS) {
        SetTextColor(dc, skin::kLink);
        SelectObject(dc, linkFont_.Get());
      }
      if (id == IDC_LOGIN_HOTLINE) SetTextColor(dc, skin::kMutedText);
      return result;
    }
    case WM_SETCURSOR: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wparam));
      // The hand cursor marks the clickable statics; for any other control FALSE leaves the
      // default cursor.
      if (id == IDC_LOGIN_REGISTER || id == IDC_LOGIN_FIND_PASS || id == IDC_LOGIN_BANNER) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return Reply(TRUE);
      }
      return FALSE;
    }
  }
  return FALSE;
}

void LoginDialog::OnInitDialog() {
  SetWindowTextUtf8(Handle(), kAppTitle);
  SendDlgItemMessageW(Handle(), IDC_LOGIN_PROGRESS, PBM_SETRANGE32, 0, 100);
  SendDlgItemMessageW(Handle(), IDC_LOGIN_USER, EM_SETCUEBANNER, TRUE,
                      reinterpret_cast<LPARAM>(Widen(kUserPlaceholder).c_str()));
  SendDlgItemMessageW(Handle(), IDC_LOGIN_PASS, EM_SETCUEBANNER, TRUE,
                      reinterpret_cast<LPARAM>(Widen(kPasswordPlaceholder).c_str()));
  SendDlgItemMessageW(Handle(), IDC_LOGIN_PASS, EM_SETPASSWORDCHAR, L'*', 0);
  RestrictEditToAscii(Item(IDC_LOGIN_PASS));
  SetWindowTextUtf8(Item(IDC_LOGIN_HOTLINE), "客服热线:" + setup_.app->Config().serviceHotline);

  LOGFONTW font{};
  // The link font is the dialog's own font with underlining added; linkFont_ owns it for the link
  // statics.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
  font.lfUnderline = TRUE;
  linkFont_.Reset(CreateFontIndirectW(&font));

  const PasswordCipher cipher(setup_.app->Config().passwordKey);
  const RememberedLogin remembered =
      ReadRememberedLogin(setup_.mainDatabase, setup_.app->FirstStart, cipher, setup_.protector);
  // Without a remembered row the boxes stay empty and every option stays unchecked.
  if (!remembered.hasRow) return;
  ShowOptions(remembered.options);
  SetWindowTextUtf8(Item(IDC_LOGIN_PASS), remembered.password);
  SetWindowTextUtf8(Item(IDC_LOGIN_USER), remembered.userName);
  // Without a remembered name and password there is nothing to log in with
  // (a fresh installation's row): the user types them.
  const bool complete = !remembered.userName.empty() && !remembered.password.empty();
  // With rememberPass set, a first start alone is enough: autoLogin false and FirstStart true
  // still post the automatic login; without rememberPass nothing is posted.
  if (complete && remembered.options.rememberPass && (remembered.options.autoLogin || setup_.app->FirstStart)) {
    PostMessageW(Handle(), kAutoLoginMessage, 0, 0);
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
      // Closing is ignored while a login runs, because its completion still works on this dialog.
      if (!busy_) End(IDCANCEL);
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
      if (code == STN_CLICKED) OpenWebPage(setup_.app->Config().webUrl + "/sysDo/register.do", Handle());
      break;
    case IDC_LOGIN_FIND_PASS:
      if (code == STN_CLICKED) OpenWebPage(setup_.app->Config().webUrl + "/sysDo/findPwd.do", Handle());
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
  // ApplyLoginOptionClick derives all three options from the state before the click, and
  // ShowOptions writes all three back, so a rule linking the options overrides the box's own
  // toggle.
  ShowOptions(ApplyLoginOptionClick(before, option));
}

void LoginDialog::ShowOptions(const LoginOptions& options) {
  CheckDlgButton(Handle(), IDC_LOGIN_REMEMBER_PASS, options.rememberPass ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Handle(), IDC_LOGIN_AUTO, options.autoLogin ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Handle(), IDC_LOGIN_REMEMBER_USER, options.rememberUser ? BST_CHECKED : BST_UNCHECKED);
}

LoginOptions LoginDialog::ReadOptions() const {
  // The order rememberPass, autoLogin, rememberUser must match the field order of LoginOptions.
  return {IsDlgButtonChecked(Handle(), IDC_LOGIN_REMEMBER_PASS) == BST_CHECKED,
          IsDlgButtonChecked(Handle(), IDC_LOGIN_AUTO) == BST_CHECKED,
          IsDlgButtonChecked(Handle(), IDC_LOGIN_REMEMBER_USER) == BST_CHECKED};
}

std::string LoginDialog::ItemText(int id) const { return GetWindowTextUtf8(Item(id)); }

void LoginDialog::OnLoginButton() {
  if (busy_) return;
  const std::string missing = MissingCredentialsMessage(ItemText(IDC_LOGIN_USER), ItemText(IDC_LOGIN_PASS));
  if (!missing.empty()) {
    MessageBoxPrompts boxes(Handle());
    (setup_.prompts ? *setup_.prompts : static_cast<LoginPrompts&>(boxes)).Show(missing);
    return;
  }
  RunLoginSequence();
}

void LoginDialog::SetProgress(int percent) {
  progress_ = percent;
  SendDlgItemMessageW(Handle(), IDC_LOGIN_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  UpdateWindow(Item(IDC_LOGIN_PROGRESS));
}

void LoginDialog::RunLoginSequence() {
  // Guards against a second start, for example a click arriving while the automatic login is
  // running.
  if (busy_) return;
  busy_ = true;
  progress_ = 0;
  stage_->store(0);
  SetProgress(0);
  // The bar shows only while a login runs: an empty one reads as a gap.
  ShowWindow(Item(IDC_LOGIN_PROGRESS), SW_SHOW);
  SetTimer(Handle(), kProgressTimer, kProgressTickMs, nullptr);
  // The update check of the start-up comes first, as it always has.
  if (setup_.updateCheckDone && !setup_.updateCheckDone()) {
    // The timer keeps running meanwhile; OnProgressTimer calls StartLogin once the check reports
    // it is done.
    waitingForUpdateCheck_ = true;
    return;
  }
  StartLogin();
}

void LoginDialog::StartLogin() {
  // Cleared first so that the timer does not start a second login.
  waitingForUpdateCheck_ = false;
  struct Outcome {
    bool loggedIn = false;
    RecordedPrompts prompts;
  };
  // The work owns copies of what it needs: it may outlive the dialog.
  Tasks().Run<Outcome>("login (2, 10)",
      [app = setup_.app, database = setup_.mainDatabase, protector = setup_.protector, stage = stage_,
       user = ItemText(IDC_LOGIN_USER), password = ItemText(IDC_LOGIN_PASS), options = ReadOptions()] {
        // Name, password and options were read on the dialog's thread; a failed Login leaves stage
        // at 0, and each later step stores its mark once it is finished.
        Outcome outcome;
        auto client = app->NewRequestClient();
        // Login returns 0 on success.
        outcome.loggedIn = Login(*app, *client, user, password, outcome.prompts) == 0;
        if (outcome.loggedIn) {
          stage->store(kProgressLoggedIn);
          SaveLoginSettings(database, user, password, options, PasswordCipher(app->Config().passwordKey), protector);
          stage->store(kProgressSaved);
          UpdateCityList(*app, *client, database, user, password, outcome.prompts);
          stage->store(kProgressCities);
        }
        return outcome;
      },
      [this](Outcome& outcome) {
        KillTimer(Handle(), kProgressTimer);
        // On success the bar stays at the last mark, 95; on failure it goes back to 0 and is
        // hidden.
        SetProgress(outcome.loggedIn ? kProgressCities : 0);
        if (!outcome.loggedIn) ShowWindow(Item(IDC_LOGIN_PROGRESS), SW_HIDE);
        MessageBoxPrompts boxes(Handle());
        LoginPrompts& prompts = setup_.prompts ? *setup_.prompts : boxes;
        for (const std::string& text : outcome.prompts.texts) prompts.Show(text);
        busy_ = false;
        // The prompts are shown first, so the dialog ends only after the user has seen them.
        if (outcome.loggedIn) End(IDOK);
      });
}

void LoginDialog::OnProgressTimer() {
  // updateCheckDone is called here only while waiting, which happens only when the setup supplied
  // it.
  if (waitingForUpdateCheck_ && setup_.updateCheckDone()) StartLogin();
  // The bar creeps towards the next mark while the service is asked, and
  // jumps to a mark once its step is done.
  const int stage = stage_->load();
  const int ceiling = stage < kProgressLoggedIn ? kProgressLoggedIn - 2
                      : stage < kProgressSaved  ? kProgressSaved - 2
                                                : kProgressCities;
  // Example: with stage 0 and the bar at 38, min(39, 38) keeps it at 38; once the worker stores
  // 40, max(40, 39) jumps the bar to 40, and it then creeps one step per 100 ms tick towards 78.
  const int next = std::max(stage, std::min(progress_ + 1, ceiling));
  if (next != progress_) SetProgress(next);
}

void LoginDialog::OpenBannerLink() {
  std::string url;
  AdTable ads;
  // The URL comes from the last row of the ad table; with no URL, or when opening it fails, the
  // site's home page is opened.
  if (ads.Open(setup_.mainDatabase) && ads.MoveLast()) url = ads.url;
  if (url.empty() || !OpenWebPage(url, Handle())) OpenWebPage(setup_.app->Config().webUrl, Handle());
}

}  // namespace ygz::ui
