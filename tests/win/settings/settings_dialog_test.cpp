// The settings dialog beside the real main window: what OK on each page
// stores, the start-with-Windows entry in the registry, Cancel, pages that
// could not load, and what the main window shows afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "board/row_markup.h"
#include "controls/ui/alert_sound_player.h"
#include "controls/ui/win_text.h"
#include "settings/ui/auto_start_registry.h"
#include "settings/ui/settings_dialog.h"
#include "settings_dialogs.h"
#include "settings_test_support.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::PumpUntil;
using ygz::ui::SettingsDialog;

// True when any collected text holds wanted anywhere inside it, so a message box that joins two
// messages with a newline still matches either one; an empty list gives false.
bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
}

// Full path of the running executable; the auto-start check expects the registry value to be
// exactly this path wrapped in double quotes.
std::wstring ThisProgram() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// Every test starts and ends with start-with-Windows turned off, so a registry entry left by one
// test cannot decide another test's ReadAutoStart checks.
class SettingsDialogTest : public ygz::test::SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    // When the base setup skipped the test, the registry is left alone.
    if (IsSkipped()) return;
    ygz::ui::SetAutoStart(false);
  }
  void TearDown() override {
    // The dialog was built from env_'s database and may be owned by board_'s window, so it is
    // destroyed before the base tear-down releases both.
    dialog_.reset();
    ygz::ui::SetAutoStart(false);
    SettingsWindowTest::TearDown();
  }

  // Replaces any earlier dialog, destroying it, and builds the new one from a session snapshot
  // taken now, with no settings-open callback. It is owned by the main window when OpenBoard ran,
  // otherwise by nothing. The returned reference lasts until the next OpenDialog or TearDown.
  SettingsDialog& OpenDialog() {
    dialog_ = std::make_unique<SettingsDialog>(ygz::ui::SettingsDialogSetup{
        env_->MainDb(), env_->App().Session().Snapshot(), "http://127.0.0.1/account", "400-611-5656", {}});
    EXPECT_NE(dialog_->Create(board_ ? board_->Handle() : nullptr), nullptr);
    ShowWindow(dialog_->Handle(), SW_SHOW);
    return *dialog_;
  }

  // Presses a button of the dialog or a page as a click would.
  void Click(HWND window, int id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The frame's IDOK saves whichever page is current; the other page's unsaved changes bring up a
  // question (see ChangesOnTheOtherPageAreSavedOnlyWhenTheUserSaysSo).
  void PressOk() { Click(dialog_->Handle(), IDOK); }

  // Reads only the account page's check boxes.
  bool Checked(int id) { return IsDlgButtonChecked(dialog_->Account().Handle(), id) == BST_CHECKED; }

  // quote() keeps NULL, '' and numbers apart, so comparing the whole joined string before and
  // after catches a change to any of these columns. Query returns the first row only.
  std::string SystemRow() {
    return Query(
        "SELECT quote(FrmFont)||quote(FrmFontSize)||quote(KeyWords)||quote(KeyWordFontColor)||"
        "quote(SearchWordFontColor)||quote(SearchWord)||quote(FrmFontColor)||quote(TelFontColor)||"
        "quote(releaseInfoVoiceprompts)||quote(QryInfoVoiceprompts)||quote(TreeStyle)||quote(FrmBackColor)||"
        "quote(CityVersion)||quote(Checkphone1) FROM SystemSet");
  }
  // Three flags joined, in this column order: "111" after start with Windows was ticked, "100"
  // with only the first flag set.
  std::string UsersRow() { return Query("SELECT IsNotRememberPass||IsNotAutoLogin||isBootStart FROM Users"); }

  std::unique_ptr<SettingsDialog> dialog_;
};

TEST_F(SettingsDialogTest, OkOnTheGeneralPageWithoutEditsKeepsTheRowAndSaysSo) {
  OpenBoard();
  const std::string before = SystemRow();
  const std::string users = UsersRow();
  auto& dialog = OpenDialog();
  auto answerer = Answerer({board_->Handle(), dialog.Handle()});
  ASSERT_TRUE(dialog.General().Loaded());
  EXPECT_EQ(dialog.CurrentTab(), 0);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(dialog.General().Handle(), IDC_GENERAL_KEYWORDS)), "输入关键字");
  PressOk();
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  EXPECT_EQ(dialog.Result(), IDOK);
  EXPECT_TRUE(Contains(answerer->Texts(), "常规设置信息保存成功"));
  // The starting KeyWords is the hint, which is never stored; all else stays.
  std::string expected = before;
  // Only the first quoted hint is swapped for ''. The row read before must contain '输入关键字', or
  // find gives npos and replace throws std::out_of_range.
  expected.replace(expected.find("'输入关键字'"), std::string("'输入关键字'").size(), "''");
  EXPECT_EQ(SystemRow(), expected);
  EXPECT_EQ(UsersRow(), users) << "OK on the general page leaves the account flags alone";
}

TEST_F(SettingsDialogTest, OkSetsSettingsOpenWhileItSavesAndSaysSoThenClearsIt) {
  auto& board = OpenBoard();
  // Declared before the dialog so the callback can capture it. It is only set after Create, so the
  // callback must not fire before OK.
  std::unique_ptr<ygz::test::DialogAnswerer> answerer;
  // Each change of the flag with the number of messages answered by then.
  std::vector<std::pair<bool, std::size_t>> changes;
  SettingsDialog dialog(ygz::ui::SettingsDialogSetup{env_->MainDb(), env_->App().Session().Snapshot(), "", "",
                                                     [&](bool open) {
                                                       board.SetSettingsOpen(open);
                                                       // Records the board's flag together with how many
                                                       // messages had been answered at that moment. {true,
                                                       // 0} then {false, 1} means the flag was set before
                                                       // the one success message and cleared after it.
                                                       changes.emplace_back(board.SettingsOpen(), answerer->Texts().size());
                                                     }});
  ASSERT_NE(dialog.Create(board.Handle()), nullptr);
  answerer = Answerer({board.Handle(), dialog.Handle()});
  EXPECT_FALSE(board.SettingsOpen());
  Click(dialog.Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  EXPECT_EQ(answerer->Texts(), std::vector<std::string>{"常规设置信息保存成功"});
  const std::vector<std::pair<bool, std::size_t>> expected{{true, 0u}, {false, 1u}};
  EXPECT_EQ(changes, expected) << "set before the save and its message, cleared after";
  EXPECT_FALSE(board.SettingsOpen());
}

TEST_F(SettingsDialogTest, AChosenColourAndAQuotedKeywordReachTheFeedAtOnce) {
  auto& board = OpenBoard();
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));
  auto& dialog = OpenDialog();
  auto answerer = Answerer({board.Handle(), dialog.Handle()});
  // Colours are stored as uppercase RRGGBB hex: RGB(0x12, 0xAB, 0xEF) becomes "12ABEF", and
  // RGB(0x0a, 0x0b, 0x0c) becomes "0A0B0C".
  dialog.General().ChooseColour(IDC_GENERAL_TEXT_COLOUR, RGB(0x12, 0xAB, 0xEF));
  dialog.General().ChooseColour(IDC_GENERAL_WATCHED_COLOUR, RGB(0x0a, 0x0b, 0x0c));
  // The apostrophe must come back from SystemSet unchanged.
  ygz::ui::SetWindowTextUtf8(GetDlgItem(dialog.General().Handle(), IDC_GENERAL_KEYWORDS), "Tom's");
  PressOk();
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  ASSERT_TRUE(Contains(answerer->Texts(), "常规设置信息保存成功"));
  EXPECT_EQ(Query("SELECT FrmFontColor FROM SystemSet"), "12ABEF");
  EXPECT_EQ(Query("SELECT SearchWordFontColor FROM SystemSet"), "0A0B0C");
  EXPECT_EQ(Query("SELECT KeyWords FROM SystemSet"), "Tom's");

  board.ApplySettings();  // what the settings command does after OK
  EXPECT_EQ(board.Display().textColor, "12ABEF");
  ASSERT_TRUE(PumpUntil([&] {
    const auto& rows = board.FeedList().Model().Rows();
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const ygz::ListRow& row) {
      return row.text.find("<font color=12ABEF>") != std::string::npos;
    });
  })) << "every feed row is drawn in the chosen colour";
  // A listing whose content contains the stored keyword, marked up with the board's display
  // settings, must wrap that keyword in the watched colour.
  ygz::ListingRecord listing;
  listing.ID = 9001;
  listing.msgType = 2;
  listing.content = "Tom's 钢材 30吨";
  listing.addTime = 0;
  ygz::RowContext context;
  context.listWidth = 2000;
  const auto row = ygz::RowMarkup::Feed(listing, board.Display(), context);
  ASSERT_TRUE(row);
  EXPECT_NE(row->text.find("<font color=0A0B0C>Tom's</font>"), std::string::npos) << row->text;
}

// Ticking start with Windows also ticks auto-login and remember-password, and OK writes all three
// flags ("111"). Unticking auto-login later clears start with Windows but keeps remember-password
// ("100") and removes the registry entry.
TEST_F(SettingsDialogTest, StartWithWindowsChecksTheOthersAndWritesTheQuotedPath) {
  OpenBoard();
  const std::string system = SystemRow();
  auto& dialog = OpenDialog();
  auto answerer = Answerer({board_->Handle(), dialog.Handle()});
  dialog.ShowTab(1);
  ASSERT_TRUE(dialog.Account().Loaded());
  const auto session = env_->App().Session().Snapshot();
  HWND page = dialog.Account().Handle();
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(page, IDC_ACCOUNT_NAME)), "demo");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(page, IDC_ACCOUNT_USER_ID)), "10001");
  EXPECT_FALSE(session.mobile.empty());
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(page, IDC_ACCOUNT_MOBILE)), session.mobile);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(page, IDC_ACCOUNT_ADDRESS)), session.companyName);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(page, IDC_ACCOUNT_PASSWORD)), "********")
      << "the password never enters a window";

  Click(page, IDC_ACCOUNT_BOOT_START);
  EXPECT_TRUE(Checked(IDC_ACCOUNT_BOOT_START) && Checked(IDC_ACCOUNT_AUTO_LOGIN) && Checked(IDC_ACCOUNT_REMEMBER_PASS));
  PressOk();
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  EXPECT_TRUE(Contains(answerer->Texts(), "快捷登陆信息保存成功！"));
  EXPECT_EQ(UsersRow(), "111");
  EXPECT_EQ(ygz::ui::ReadAutoStart().value_or(L""), L"\"" + ThisProgram() + L"\"");
  EXPECT_EQ(SystemRow(), system) << "OK on the account page leaves SystemSet alone";

  // Dropped before the next dialog opens, since its ignore set names only the old dialog and it
  // could take the new one for a message box.
  answerer.reset();
  auto& again = OpenDialog();
  answerer = Answerer({board_->Handle(), again.Handle()});
  again.ShowTab(1);
  EXPECT_TRUE(Checked(IDC_ACCOUNT_BOOT_START));
  Click(again.Account().Handle(), IDC_ACCOUNT_AUTO_LOGIN);  // unchecks start with Windows too
  EXPECT_FALSE(Checked(IDC_ACCOUNT_BOOT_START));
  EXPECT_TRUE(Checked(IDC_ACCOUNT_REMEMBER_PASS));
  PressOk();
  ASSERT_TRUE(PumpUntil([&] { return again.Ended(); }));
  EXPECT_EQ(UsersRow(), "100");
  EXPECT_FALSE(ygz::ui::ReadAutoStart());
}

// Three rounds. First, the question about unsaved general changes gets the answerer's default
// answer, and both pages are saved with one combined message. Second, IDCANCEL declines saving the
// account change, so only the current page is written. Third, with nothing changed on the other
// page, no question is asked.
TEST_F(SettingsDialogTest, ChangesOnTheOtherPageAreSavedOnlyWhenTheUserSaysSo) {
  OpenBoard();
  const std::string users = UsersRow();
  const std::string backColour = "SELECT FrmBackColor FROM SystemSet";
  const std::string before = Query(backColour);
  // OK on the account page with a colour changed on the general page: asked, and saved.
  auto& dialog = OpenDialog();
  auto answerer = Answerer({board_->Handle(), dialog.Handle()});
  dialog.General().ChooseColour(IDC_GENERAL_BACK_COLOUR, RGB(1, 2, 3));
  dialog.ShowTab(1);
  Click(dialog.Account().Handle(), IDC_ACCOUNT_REMEMBER_PASS);
  PressOk();
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  EXPECT_EQ(answerer->Texts(), (std::vector<std::string>{"常规设置的修改尚未保存，是否保存？",
                                                         "快捷登陆信息保存成功！\n常规设置信息保存成功"}));
  EXPECT_EQ(Query(backColour), "010203");
  EXPECT_NE(UsersRow(), users);

  // OK on the general page, the account's change not wanted: only the general page is saved.
  answerer.reset();
  ASSERT_TRUE(Run("UPDATE SystemSet SET FrmBackColor = '" + before + "' WHERE Id = 1"));
  const std::string usersNow = UsersRow();
  auto& again = OpenDialog();
  answerer = Answerer({board_->Handle(), again.Handle()});
  // Set before any box appears, so the "not saved yet" question is declined.
  answerer->Answer(IDCANCEL);
  again.ShowTab(1);
  Click(again.Account().Handle(), IDC_ACCOUNT_REMEMBER_PASS);
  again.ShowTab(0);
  again.General().ChooseColour(IDC_GENERAL_BACK_COLOUR, RGB(4, 5, 6));
  PressOk();
  ASSERT_TRUE(PumpUntil([&] { return again.Ended(); }));
  EXPECT_EQ(answerer->Texts(), (std::vector<std::string>{"我的账号的修改尚未保存，是否保存？", "常规设置信息保存成功"}));
  EXPECT_EQ(Query(backColour), "040506");
  EXPECT_EQ(UsersRow(), usersNow);

  // Nothing changed on the other page: nothing asked.
  answerer.reset();
  auto& third = OpenDialog();
  answerer = Answerer({board_->Handle(), third.Handle()});
  PressOk();
  ASSERT_TRUE(PumpUntil([&] { return third.Ended(); }));
  EXPECT_EQ(answerer->Texts(), std::vector<std::string>{"常规设置信息保存成功"});
}

// No window of the dialog is ignored, so the answerer presses OK on the modal settings dialog and
// then on its message box. Open returns once the dialog has closed and the board has re-read
// SystemSet.
TEST_F(SettingsDialogTest, TheSettingsCommandAppliesWhatOkSaved) {
  auto& board = OpenBoard();
  ASSERT_TRUE(Run("UPDATE SystemSet SET FrmFontColor = '00AA00' WHERE Id = 1"));
  auto answerer = Answerer({board.Handle()});  // presses OK on the dialog, then on its message box
  EXPECT_TRUE(board.Features().Open(1001, board.Handle()));
  EXPECT_TRUE(Contains(answerer->Texts(), "常规设置信息保存成功"));
  EXPECT_EQ(board.Display().textColor, "00AA00") << "the main window re-read SystemSet after OK";
}

// Changes on both pages followed by Cancel leave both tables and the registry as they were.
TEST_F(SettingsDialogTest, CancelSavesNothing) {
  OpenBoard();
  const std::string system = SystemRow();
  const std::string users = UsersRow();
  auto& dialog = OpenDialog();
  dialog.General().ChooseColour(IDC_GENERAL_BACK_COLOUR, RGB(1, 2, 3));
  dialog.ShowTab(1);
  Click(dialog.Account().Handle(), IDC_ACCOUNT_BOOT_START);
  Click(dialog.Handle(), IDCANCEL);
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  EXPECT_EQ(dialog.Result(), IDCANCEL);
  EXPECT_EQ(SystemRow(), system);
  EXPECT_EQ(UsersRow(), users);
  EXPECT_FALSE(ygz::ui::ReadAutoStart());
}

// A second row in SystemSet and in Users makes each page's load report several records. OK must
// then report failure and write nothing to either table.
TEST_F(SettingsDialogTest, APageThatCouldNotLoadIsNeverSavedOver) {
  ASSERT_TRUE(Run("INSERT INTO SystemSet (Id, FrmFont) VALUES (2, 'x'); INSERT INTO Users (id) VALUES (2)"));
  const std::string system = Query("SELECT group_concat(FrmFontColor||KeyWords) FROM SystemSet");
  const std::string users = Query("SELECT group_concat(isBootStart) FROM Users");
  struct Case {
    int tab;
    const char* loadText;
    const char* failure;
  };
  // Each case uses a new dialog without an owner, so the earlier case's dialog is destroyed when
  // dialog_ is reassigned.
  for (const Case c : {Case{0, "SysSetTbl 返回多条记录！！", "常规设置信息保存失败！"},
                       Case{1, "读取UserTbl 获取多条记录！", "快捷登陆信息保存失败！"}}) {
    auto answerer = Answerer({});
    dialog_ = std::make_unique<SettingsDialog>(
        ygz::ui::SettingsDialogSetup{env_->MainDb(), env_->App().Session().Snapshot(), "", "", {}});
    ASSERT_NE(dialog_->Create(nullptr), nullptr);
    // The hidden page loads once the dialog is on screen.
    EXPECT_TRUE(PumpUntil([&] { return Contains(answerer->Texts(), c.loadText); })) << c.tab;
    dialog_->ShowTab(c.tab);
    // On the account page start with Windows is ticked too, so the final ReadAutoStart check shows
    // that the failed save did not touch the registry either.
    if (c.tab == 1) Click(dialog_->Account().Handle(), IDC_ACCOUNT_BOOT_START);
    PressOk();
    ASSERT_TRUE(PumpUntil([&] { return dialog_->Ended(); }));
    EXPECT_TRUE(Contains(answerer->Texts(), c.failure)) << c.tab;
  }
  EXPECT_EQ(Query("SELECT group_concat(FrmFontColor||KeyWords) FROM SystemSet"), system);
  EXPECT_EQ(Query("SELECT group_concat(isBootStart) FROM Users"), users);
  EXPECT_FALSE(ygz::ui::ReadAutoStart());
}

// The six names shown on the sound list have waves; "0" has none, and an empty name plays nothing.
TEST_F(SettingsDialogTest, SoundsPreviewTheProgramsOwnWaves) {
  for (const char* name : {"声音1", "声音2", "声音3", "声音4", "声音5", "声音6"}) {
    EXPECT_TRUE(ygz::ui::HasAlertSound(name)) << name;
  }
  EXPECT_FALSE(ygz::ui::HasAlertSound("0"));
  EXPECT_FALSE(ygz::ui::PlayAlertSound(""));
}

TEST_F(SettingsDialogTest, Screenshots) {
  OpenBoard();
  // '' is SQL's escaped quote, so the stored keywords read 钢材,Tom's.
  ASSERT_TRUE(Run("UPDATE SystemSet SET KeyWords = '钢材,Tom''s' WHERE Id = 1"));
  auto& dialog = OpenDialog();
  // Brought to the front before each capture, so the dialog is not covered.
  SetForegroundWindow(dialog.Handle());
  EXPECT_TRUE(ygz::test::SaveScreenshot(dialog.Handle(), "settings_general"));
  dialog.ShowTab(1);
  EXPECT_TRUE(ygz::test::SaveScreenshot(dialog.Handle(), "settings_account"));
}

}  // namespace
