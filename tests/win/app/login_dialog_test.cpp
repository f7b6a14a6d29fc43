// The login dialog, driven with messages against the service stand-in.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/client_app.h"
#include "base/client_log.h"
#include "app/stored_password.h"
#include "app/ui/dpapi_protector.h"
#include "app/ui/login_dialog.h"
#include "base/base64.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "resource.h"
#include "store/city_tables.h"
#include "store/settings_tables.h"
#include "support/temp_dir.h"
#include "win/support/message_pump.h"
#include "win/support/response_probe.h"
#include "win/support/service_fixture.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::ui::GetWindowTextUtf8;

// Collects the texts the dialog would show as prompts, so tests can wait for one and compare it
// exactly.
class RecordingPrompts : public ygz::LoginPrompts {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Records every position the progress bar is set to.
LRESULT CALLBACK RecordProgress(HWND bar, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  // Only PBM_SETPOS is recorded. Every message still goes to DefSubclassProc, so the bar behaves
  // as it would without the hook.
  if (message == PBM_SETPOS) reinterpret_cast<std::vector<int>*>(data)->push_back(static_cast<int>(wparam));
  return DefSubclassProc(bar, message, wparam, lparam);
}

// Each test gets a reset service, a copy of the template database in its own temp directory, and a
// ClientApp pointed at that service with the test hotline.
class LoginDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // Standard and progress control classes are registered before any dialog creates its controls.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // An ASSERT in SetUp stops the test at once when the service fixture cannot be reached.
    ASSERT_TRUE(service_.Ready()) << "no ygz-service fixture";
    service_.Reset();
    // The template is copied into the fresh directory, so what the dialog writes never reaches the
    // template.
    CopyFileW(ygz::test::WinePath(std::string(YGZ_DB_TEMPLATE_DIR) + "/ygz.db3").c_str(),
              (dir_ / "ygz.db3").wstring().c_str(), FALSE);
    database_ = ygz::ui::Narrow((dir_ / "ygz.db3").wstring());
    ygz::ClientConfig config;
    config.serviceUrl = service_.BaseUrl();
    config.serviceHotline = "400-000-1234";
    // Both receive time-outs are 3000 ms, so the 6000 ms delayed replies used below arrive after
    // the client has given up.
    config.http.receiveTimeoutMs = config.http.dataReceiveTimeoutMs = 3000;
    // The transport factory reads app_->Config() when it is called, not when it is made, so it
    // works only once app_ has been assigned.
    app_ = std::make_unique<ygz::ClientApp>(
        config, [this] { return ygz::CreateHttpTransport(app_->Config().http, log_); }, log_);
  }

  HWND Open() {
    // Each call builds a new dialog; assigning to dialog_ destroys the previous LoginDialog
    // object.
    dialog_ = std::make_unique<ygz::ui::LoginDialog>(
        ygz::ui::LoginDialogSetup{app_.get(), database_, &protector_, &prompts_, nullptr});
    HWND window = dialog_->Create(nullptr);
    // The bar is subclassed with id 1 and the address of progress_ as reference data, so
    // RecordProgress appends every position set.
    SetWindowSubclass(GetDlgItem(window, IDC_LOGIN_PROGRESS), RecordProgress, 1,
                      reinterpret_cast<DWORD_PTR>(&progress_));
    return window;
  }

  static void Type(HWND window, int id, const char* text) {
    ygz::ui::SetWindowTextUtf8(GetDlgItem(window, id), text);
  }
  static void Click(HWND window, int id) {
    // BM_CLICK is sent, not posted, so the button's click handling has run by the time Click
    // returns.
    SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
  }
  static bool Checked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
  // Its own visible flag: the dialog itself may be hidden in a test.
  static bool BarShown(HWND window) {
    return (GetWindowLongW(GetDlgItem(window, IDC_LOGIN_PROGRESS), GWL_STYLE) & WS_VISIBLE) != 0;
  }

  // Runs one SQL statement on the test database through a settings table. A failed open or
  // statement stops the test.
  void Store(const char* sql) {
    ygz::SystemSetTable table;
    ASSERT_TRUE(table.Open(database_));
    ASSERT_TRUE(table.ExeSQL(sql));
  }

  ygz::test::ServiceFixture service_;
  ygz::test::TempDir dir_;
  std::string database_;
  ygz::ClientLog log_;
  std::unique_ptr<ygz::ClientApp> app_;
  ygz::ui::DpapiProtector protector_;
  RecordingPrompts prompts_;
  std::vector<int> progress_;
  // Declared last, so it is destroyed first, before progress_, prompts_, protector_ and app_,
  // whose addresses the dialog and its bar hold.
  std::unique_ptr<ygz::ui::LoginDialog> dialog_;
};

// Checks the fixed texts with the hotline from SetUp and that the bar starts hidden. Cancel must
// then destroy the window and leave IDCANCEL as the result.
TEST_F(LoginDialogTest, ShowsItsChineseTexts) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowTextUtf8(window), "运格栈");
  EXPECT_EQ(GetWindowTextUtf8(GetDlgItem(window, IDC_LOGIN_OK)), "登录");
  EXPECT_EQ(GetWindowTextUtf8(GetDlgItem(window, IDC_LOGIN_REMEMBER_PASS)), "记住密码");
  EXPECT_EQ(GetWindowTextUtf8(GetDlgItem(window, IDC_LOGIN_HOTLINE)), "客服热线:400-000-1234");
  EXPECT_FALSE(BarShown(window)) << "an empty progress bar before any login";
  ygz::ui::GdiplusSession gdiplus;
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "login"));
  Click(window, IDC_LOGIN_CANCEL);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialog_->Result(), IDCANCEL);
}

TEST_F(LoginDialogTest, CorrectCredentialsLogInAndRememberEverything) {
  // CityVersion 0 and a changed name for city 1101 make the local city list look out of date. The
  // checks below show that login brought the service's list back.
  Store("update [SystemSet] set CityVersion = 0");
  Store("update [CityList] set Name = '旧名' where Id = 1101");
  HWND window = Open();
  Type(window, IDC_LOGIN_USER, "demo");
  Type(window, IDC_LOGIN_PASS, "demo123");
  // Checking auto-login also checks both remember boxes (see TheThreeBoxesKeepTheirChain), which
  // is why all three flags read 1 below.
  Click(window, IDC_LOGIN_AUTO);
  Click(window, IDC_LOGIN_OK);

  // Success closes the dialog by itself; PumpUntil runs messages until the window is gone.
  ASSERT_TRUE(ygz::test::PumpUntil([&] { return !IsWindow(window); }));
  EXPECT_EQ(dialog_->Result(), IDOK);
  // The bar never goes back and ends on the last mark.
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.front(), 0);
  // is_sorted allows equal neighbours, so a position set twice still passes; only a step back
  // fails.
  EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
  EXPECT_EQ(progress_.back(), 95);
  EXPECT_TRUE(prompts_.shown.empty());
  const auto session = app_->Session().Snapshot();
  EXPECT_EQ(session.userName, "demo");
  EXPECT_EQ(session.userID, 10001);
  EXPECT_EQ(session.CurrentCityName, "郑州");

  ygz::UsersTable users;
  ASSERT_TRUE(users.Open(database_));
  EXPECT_EQ(users.LoginName, "demo");
  // All three flag columns read 1 after the three boxes were checked.
  EXPECT_EQ(users.IsNotRememberPass, 1);
  EXPECT_EQ(users.IsNotAutoLogin, 1);
  EXPECT_EQ(users.IsNotRemberUser, 1);
  const auto stored = ygz::Base64Decode(users.LoginPass);
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(ygz::IsProtectedBlob(*stored));  // DPAPI, not the old cipher
  // LoginPass holds Base64 of a protected blob, and the same protector turns it back into the
  // typed password.
  EXPECT_EQ(protector_.Unprotect(*stored).value_or(""), "demo123");

  ygz::CityListTable beijing;
  beijing.SetFilter("Id = 1101");
  ASSERT_TRUE(beijing.Open(database_));
  EXPECT_EQ(beijing.Name, "北京");
  ygz::SystemSetTable settings;
  ASSERT_TRUE(settings.Open(database_));
  EXPECT_EQ(settings.CityVersion, 4);  // the service's, which the template already has
}

// One dialog serves every case in turn. Each case therefore also checks that the dialog stays open
// and usable after a failure, with its progress back at 0.
TEST_F(LoginDialogTest, FailuresShowTheirMessagesAndKeepTheDialog) {
  HWND window = Open();
  struct Case {
    const char* user;
    const char* password;
    const char* fault;  // control call before the click, or null
    std::string message;
  } cases[] = {
      {"", "", nullptr, "请输入用户名和密码"},
      {"", "x", nullptr, "请输入用户名"},
      {"demo", "", nullptr, "请输入密码"},
      {"demo", "wrong", nullptr, "用户名或密码错误"},
      {"demo", "demo123", R"({"kind":"drop","count":1})", "网络故障，请重试或联系客服400-000-1234"},
      {"demo", "demo123", R"({"kind":"reply","count":1,"reply":{"loginState":1}})",
       "收到用户信息户信息为空值，请重试或联系客服400-000-1234"},
  };
  for (const Case& c : cases) {
    prompts_.shown.clear();
    // Before the click, a case with a fault posts its plan to the service: either one dropped
    // connection or one reply carrying only loginState.
    if (c.fault) service_.Control("POST", "faults", c.fault);
    Type(window, IDC_LOGIN_USER, c.user);
    Type(window, IDC_LOGIN_PASS, c.password);
    Click(window, IDC_LOGIN_OK);
    // Waits for a prompt. Comparing with a one-element vector checks that exactly one prompt was
    // shown, with that text.
    ASSERT_TRUE(ygz::test::PumpUntil([&] { return !prompts_.shown.empty(); }));
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{c.message}) << c.user << "/" << c.password;
    // Every exchange has its own connection, so a cut request is not sent
    // again: one planned drop is used up; the plan is cleared all the same.
    service_.Control("POST", "faults", R"({"kind":"none","count":0})");
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(dialog_->Progress(), 0);
  }
  // After all six cases, no session has been opened.
  EXPECT_FALSE(app_->Session().LoggedIn());
  DestroyWindow(window);
}

// During a login whose replies never come in time, the probe measures the longest round trip to
// the dialog. The bar must move while the request waits and return to 0 after.
TEST_F(LoginDialogTest, KeepsAnsweringAndMovingWhileTheServiceDoesNotAnswer) {
  HWND window = Open();
  // Every reply comes after the client's time-out.
  service_.Control("POST", "faults", R"({"kind":"delay","count":20,"delayMs":6000})");
  Type(window, IDC_LOGIN_USER, "demo");
  Type(window, IDC_LOGIN_PASS, "demo123");
  {
    ygz::test::ResponseProbe probe(window);
    Click(window, IDC_LOGIN_OK);
    EXPECT_TRUE(BarShown(window));
    // Allows up to 30 s for the failure prompt to appear.
    ASSERT_TRUE(ygz::test::PumpUntil([&] { return !prompts_.shown.empty(); }, 30000));
    // Every round trip under 250 ms, across more than ten samples, means the waiting request never
    // held up the dialog's message handling.
    EXPECT_LT(probe.LongestMs(), 250) << "over " << probe.Samples() << " round trips";
    EXPECT_GT(probe.Samples(), 10);
  }
  service_.Control("POST", "faults", R"({"kind":"none","count":0})");
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"网络故障，请重试或联系客服400-000-1234"});
  // The bar crept forward while the request waited, then went back to 0.
  EXPECT_GT(*std::max_element(progress_.begin(), progress_.end()), 5);
  EXPECT_EQ(dialog_->Progress(), 0);
  EXPECT_FALSE(BarShown(window));
  ASSERT_TRUE(IsWindow(window));
  DestroyWindow(window);
}

// Checking auto-login checks both remember boxes, and unchecking remember-user clears all three.
// Checking remember-password then checks remember-user but leaves auto-login clear.
TEST_F(LoginDialogTest, TheThreeBoxesKeepTheirChain) {
  HWND window = Open();
  Click(window, IDC_LOGIN_AUTO);
  EXPECT_TRUE(Checked(window, IDC_LOGIN_AUTO));
  EXPECT_TRUE(Checked(window, IDC_LOGIN_REMEMBER_PASS));
  EXPECT_TRUE(Checked(window, IDC_LOGIN_REMEMBER_USER));
  Click(window, IDC_LOGIN_REMEMBER_USER);
  EXPECT_FALSE(Checked(window, IDC_LOGIN_AUTO));
  EXPECT_FALSE(Checked(window, IDC_LOGIN_REMEMBER_PASS));
  EXPECT_FALSE(Checked(window, IDC_LOGIN_REMEMBER_USER));
  Click(window, IDC_LOGIN_REMEMBER_PASS);
  EXPECT_TRUE(Checked(window, IDC_LOGIN_REMEMBER_PASS));
  EXPECT_TRUE(Checked(window, IDC_LOGIN_REMEMBER_USER));
  EXPECT_FALSE(Checked(window, IDC_LOGIN_AUTO));
  DestroyWindow(window);
}

TEST_F(LoginDialogTest, PasswordBoxRefusesCharactersOutsideAscii) {
  HWND window = Open();
  HWND password = GetDlgItem(window, IDC_LOGIN_PASS);
  // WM_CHAR is sent straight to the box, as typing would send it, so the box's own character
  // handling decides. The CJK character is dropped and the two ASCII ones are kept.
  SendMessageW(password, WM_CHAR, L'a', 0);
  SendMessageW(password, WM_CHAR, 0x4E2D, 0);  // 中
  SendMessageW(password, WM_CHAR, L'1', 0);
  EXPECT_EQ(GetWindowTextUtf8(password), "a1");
  DestroyWindow(window);
}

TEST_F(LoginDialogTest, RememberedPasswordWithAutoLoginLogsInWithoutAClick) {
  // The remembered password is built by EncodeStoredPassword with the cipher from the app's key
  // and the test's protector, the form the client itself stores.
  const std::string stored = ygz::EncodeStoredPassword(
      "demo123", ygz::PasswordCipher(app_->Config().passwordKey), &protector_);
  {
    ygz::UsersTable users;
    ASSERT_TRUE(users.Open(database_));
    ASSERT_TRUE(users.ExeSQL("delete from [Users]"));
    // All three flags are 1, the values the successful-login test reads back after every box was
    // checked. Opening the dialog then starts a login with no click.
    ASSERT_TRUE(users.ExeSQL(
        "insert into [Users] (LoginName,LoginPass,IsNotRememberPass,IsNotAutoLogin,IsNotRemberUser) values (?,?,1,1,1)",
        {std::string("demo"), stored}));
  }
  HWND window = Open();
  EXPECT_EQ(GetWindowTextUtf8(GetDlgItem(window, IDC_LOGIN_USER)), "demo");
  // No click is made: the window closing with IDOK shows that the login ran on its own.
  ASSERT_TRUE(ygz::test::PumpUntil([&] { return !IsWindow(window); }));
  EXPECT_EQ(dialog_->Result(), IDOK);
  EXPECT_EQ(app_->Session().Snapshot().userName, "demo");
}

TEST_F(LoginDialogTest, FirstStartLogsInWithTheRawRememberedPassword) {
  // The password is only enciphered with the app's key, without the protector's wrapping.
  const std::string raw = ygz::PasswordCipher(app_->Config().passwordKey).Encipher("demo123");
  {
    ygz::UsersTable users;
    ASSERT_TRUE(users.Open(database_));
    ASSERT_TRUE(users.ExeSQL("delete from [Users]"));
    // IsNotAutoLogin is 0 here. With FirstStart set, the dialog still logs in from this remembered
    // password.
    ASSERT_TRUE(users.ExeSQL(
        "insert into [Users] (LoginName,LoginPass,IsNotRememberPass,IsNotAutoLogin,IsNotRemberUser) values (?,?,1,0,1)",
        {std::string("demo"), raw}));
  }
  // Set before Open, so the dialog sees it when it is created.
  app_->FirstStart = true;
  HWND window = Open();
  ASSERT_TRUE(ygz::test::PumpUntil([&] { return !IsWindow(window); }));
  EXPECT_EQ(dialog_->Result(), IDOK);
}

}  // namespace
