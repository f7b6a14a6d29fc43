// Contract templates, the web map and the news window; under Wine without
// its browser engine the pages go to the (recorded) shell.
#include <atomic>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

#include "app/ui/support_files.h"
#include "board/ui/board_messages.h"
#include "board/ui/board_timers.h"
#include "board_command_ids.h"
#include "board/ui/listing_board.h"
#include "controls/ui/executable_path.h"
#include "controls/ui/win_text.h"
#include "platform/wide_text.h"
#include "tools/ui/tool_features.h"
#include "tools/ui/web_page_dialogs.h"
#include "tools_dialogs.h"
#include "tools_test.h"
#include "win/support/window_screenshot.h"

namespace ygz::test {
namespace {

using ui::ContractTemplateDialog;
using ygz::test::PumpUntil;
using ui::NewsPopup;
using ui::WebMapDialog;
using ui::WebPageDialog;

// The file is read in binary, so line endings stay as written; the exact-ending check below needs
// this.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using WebPagesTest = ToolsTest;

TEST_F(WebPagesTest, TemplateButtonsOpenTheInstalledTemplatesAndTheDialogStays) {
  const std::string folder = env_->App().Config().installFolder;
  ui::WriteSupportFiles(folder);
  ContractTemplateDialog dialog(Context());
  HWND window = dialog.Create(nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  // Each click must add one shell entry before the next click, so opened[i] belongs to the i-th
  // button.
  const int buttons[] = {IDOK, IDC_CONTRACT_2, IDC_CONTRACT_3, IDC_CONTRACT_4, IDC_CONTRACT_5};
  for (int button : buttons) {
    const std::size_t before = Opened().size();
    Click(window, button);
    ASSERT_TRUE(PumpUntil([&] { return Opened().size() > before; }));
  }
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // Button i opens "hyht<i+1>.doc" in the install folder; for example, the third button gives
    // folder + "hyht3.doc".
    const std::filesystem::path expected = ui::Widen(folder + "hyht" + std::to_string(i + 1) + ".doc");
    EXPECT_EQ(std::filesystem::path(opened[i]), expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(expected)) << expected;
  }
  // Opening a template does not end the dialog.
  EXPECT_FALSE(dialog.Ended());
  EXPECT_TRUE(SaveScreenshot(window, "tools_contract_templates"));
  EXPECT_TRUE(boxes_->Texts().empty());

  // No program for the template, or no template file: the user is told,
  // with the file's place, and the dialog stays.
  BreakShell();
  // With the shell broken, the dialog still hands the file to the shell, so the count goes from 5
  // to 6, and then it reports the failure in a box.
  Click(window, IDC_CONTRACT_2);
  ASSERT_TRUE(PumpUntil([&] { return boxes_->Texts().size() == 1; }));
  const std::string path2 = folder + "hyht2.doc";
  EXPECT_EQ(boxes_->Texts()[0], "无法打开合同模版二：本机没有可以打开它的文字处理程序。\n文件在：" + path2);
  // With hyht4.doc removed, the dialog finds the file missing before calling the shell, so the
  // count stays at 6.
  std::filesystem::remove(ui::Widen(folder + "hyht4.doc"));
  Click(window, IDC_CONTRACT_4);
  ASSERT_TRUE(PumpUntil([&] { return boxes_->Texts().size() == 2; }));
  EXPECT_EQ(boxes_->Texts()[1], "找不到合同模版四的文件：\n" + folder + "hyht4.doc");
  EXPECT_EQ(Opened().size(), 6u);  // the missing file never went to the shell
  EXPECT_FALSE(dialog.Ended());
  Click(window, IDC_CONTRACT_DONE);
  EXPECT_TRUE(dialog.Ended());
}

TEST_F(WebPagesTest, TheMapPageIsWrittenForTheCurrentCityIntoTheUsersTemporaryFolder) {
  WebMapDialog dialog(Context());
  HWND window = dialog.Create(nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  // On screen first, the page written and shown after.
  ASSERT_TRUE(PumpUntil([&] { return dialog.State() != WebPageDialog::PageState::Opening; }));
  const std::filesystem::path page = dialog.PagePath();
  // The page goes to the user's page folder, not next to the executable.
  EXPECT_EQ(page.parent_path(), ui::UserPageFolder());
  EXPECT_NE(page.parent_path(), ui::ExecutablePath().parent_path());
  const std::string text = ReadFile(page);
  // The page must end by centring the map on the session's current city at zoom 10.
  const std::string ending = "centerAndZoom(\"郑州\",10); </script>\n";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  EXPECT_NE(text.find("src=\"" + env_->App().Config().mapScriptUrl + "\""), std::string::npos);
  // Only without an embedded engine is the page handed to the shell and its address shown in the
  // window.
  if (!dialog.Embedded()) {
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(std::filesystem::path(Opened()[0]), page);
    EXPECT_EQ(dialog.State(), WebPageDialog::PageState::InBrowser);
    EXPECT_EQ(Text(window, IDC_WEB_STATUS), "页面已在您的浏览器中打开：");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_WEB_ADDRESS)));
    EXPECT_EQ(std::filesystem::path(ui::Widen(Text(window, IDC_WEB_ADDRESS))), page);
  }
  EXPECT_TRUE(SaveScreenshot(window, "tools_web_map"));
  dialog.End(IDCANCEL);

  // Every opening writes the page afresh for the city of that moment; a
  // name cannot break out of the script.
  env_->App().Session().SetCurrentCity("洛\"阳</script>", "4103");
  WebMapDialog again(Context());
  ASSERT_NE(again.Create(nullptr), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return again.State() != WebPageDialog::PageState::Opening; }));
  const std::string rewritten = ReadFile(again.PagePath());
  EXPECT_NE(rewritten.find("centerAndZoom(\"洛\\u0022阳\\u003C/script\\u003E\",10); </script>"), std::string::npos);
}

TEST_F(WebPagesTest, WithoutABrowserTheMapSaysSoAndOffersItsAddressForCopying) {
  BreakShell();
  WebMapDialog dialog(Context());
  HWND window = dialog.Create(nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return dialog.State() != WebPageDialog::PageState::Opening; }));
  // An embedded page never uses the shell, so the failure path cannot be reached.
  if (dialog.Embedded()) GTEST_SKIP() << "this system shows the page inside the window";
  EXPECT_EQ(dialog.State(), WebPageDialog::PageState::NotOpened);
  EXPECT_EQ(Text(window, IDC_WEB_STATUS), "无法打开您的浏览器，页面没有打开。\n请复制下面的地址，在浏览器中打开：");
  HWND address = GetDlgItem(window, IDC_WEB_ADDRESS);
  ASSERT_TRUE(IsWindowVisible(address));
  EXPECT_TRUE(GetWindowLongPtrW(address, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(std::filesystem::path(ui::Widen(Text(window, IDC_WEB_ADDRESS))), dialog.PagePath());
  // Selected, ready for Ctrl+C.
  DWORD from = 1, to = 0;
  SendMessageW(address, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  // The whole address is selected, from 0 to its length.
  EXPECT_EQ(to, static_cast<DWORD>(GetWindowTextLengthW(address)));
  EXPECT_TRUE(boxes_->Texts().empty()) << "said in the window, no box of the system's";
  EXPECT_TRUE(SaveScreenshot(window, "tools_web_map_not_opened"));
  dialog.End(IDCANCEL);
}

TEST_F(WebPagesTest, TheNewsWindowShowsTheUsersNewsAndStopsTheTimedOpening) {
  int stops = 0;
  // The stop callback is counted to show the news window stops the timed opening.
  NewsPopup popup(Context(), [&stops] { ++stops; });
  HWND window = popup.Create(nullptr);
  ASSERT_NE(window, nullptr);
  // The stop happens during Create, exactly once.
  EXPECT_EQ(stops, 1);
  const std::wstring expected = ui::Widen(env_->App().Config().newsUrl) + L"/pc/openIfd/toPopNews.do?uid=10001";
  ASSERT_TRUE(PumpUntil([&] { return popup.State() != WebPageDialog::PageState::Opening; }));
  EXPECT_EQ(popup.Address(), expected);
  if (!popup.Embedded()) {
    EXPECT_EQ(Opened(), std::vector<std::wstring>{expected});
    EXPECT_EQ(Text(window, IDC_WEB_ADDRESS), ui::Narrow(expected));
  }
  // WS_EX_APPWINDOW gives the popup its own taskbar button.
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(ui::GetWindowTextUtf8(window), "资讯弹窗");
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(SaveScreenshot(window, "tools_news"));
  Click(window, IDC_NEWS_MINIMISE);
  EXPECT_TRUE(IsIconic(window));
  Click(window, IDC_NEWS_CLOSE);
  EXPECT_TRUE(popup.Ended());
}

// The real main window with the tools connected.
class NewsTimerTest : public ToolsTest {
 protected:
  HWND Open() {
    ui::ListingBoardOptions options;
    options.screenWidth = 1024;
    board_ = std::make_unique<ui::ListingBoard>(env_->App(), options);
    // The board is wired to the same recorded shell as the tool dialogs.
    ui::ConnectToolFeatures(*board_, env_->App(), Context().shellOpen);
    HWND window = board_->Create();
    EXPECT_NE(window, nullptr);
    return window;
  }
  static HWND FindNews() { return FindWindowW(nullptr, L"资讯弹窗"); }
  // The board goes before the base TearDown, while the environment it uses still exists.
  void TearDown() override {
    board_.reset();
    ToolsTest::TearDown();
  }
  std::unique_ptr<ui::ListingBoard> board_;
};

TEST_F(NewsTimerTest, TheTimerOpensTheNewsOnceWithoutBlockingTheWindow) {
  HWND board = Open();
  ASSERT_EQ(FindNews(), nullptr);
  // What the system sends 20 s after the window opened.
  SendMessageW(board, WM_TIMER, ui::kTimerNews, 0);
  HWND news = FindNews();
  ASSERT_NE(news, nullptr);
  EXPECT_TRUE(IsWindowVisible(news));
  EXPECT_TRUE(IsWindowEnabled(board));  // modeless
  // KillTimer returns FALSE when no such timer exists, which shows the handler already killed it.
  EXPECT_FALSE(KillTimer(board, ui::kTimerNews));  // stopped: it never comes again
  SendMessageW(board, WM_TIMER, ui::kTimerNews, 0);
  // A later timer message reuses the window and creates no second one.
  EXPECT_EQ(FindNews(), news);  // the same window, no second one
}

TEST_F(NewsTimerTest, TheTimedNewsWaitsWhileTheUserIsInADialog) {
  HWND board = Open();
  // While the contract templates are open (modal), the timer comes and goes
  // and asks again; the news shows only once the dialog is closed.
  std::atomic<bool> heldBack{false};
  // The contract dialog is modal, so SendMessage on the test thread returns only after this thread
  // closes it.
  std::thread user([board, &heldBack] {
    HWND contracts = nullptr;
    // The search runs up to 500 tries of 20 ms, about 10 s. If the dialog never appears, heldBack
    // stays false and the test fails.
    for (int i = 0; i < 500 && !contracts; ++i, Sleep(20)) {
      if (HWND found = FindWindowW(nullptr, L"货运合同模版"); found && IsWindowVisible(found)) contracts = found;
    }
    if (!contracts) return;
    // The message is posted so that the board's queue, run by the modal loop, receives it while
    // the dialog is open.
    PostMessageW(board, WM_TIMER, ui::kTimerNews, 0);
    Sleep(1600);  // the first timed opening and at least one asking again
    heldBack = FindNews() == nullptr;
    // Closing the dialog lets the held-back news open, which the test then pumps for.
    PostMessageW(contracts, WM_COMMAND, MAKEWPARAM(IDC_CONTRACT_DONE, BN_CLICKED), 0);
  });
  SendMessageW(board, WM_COMMAND, MAKEWPARAM(ID_TOOL_CONTRACT, BN_CLICKED), 0);
  user.join();
  EXPECT_TRUE(heldBack);
  ASSERT_TRUE(PumpUntil([] { return FindNews() != nullptr; }, 5000)) << "shown once the dialog closed";
  EXPECT_TRUE(IsWindowVisible(FindNews()));
}

TEST_F(NewsTimerTest, OpeningTheNewsFromTheToolBarPreventsTheTimedOpening) {
  HWND board = Open();
  // The tool opens it modally: a helper closes it from outside its loop.
  std::atomic<bool> seen{false};
  // The thread closes the news from outside, because the toolbar command blocks in its modal loop.
  std::thread closer([&seen] {
    for (int i = 0; i < 500 && !seen; ++i) {
      if (HWND news = FindNews(); news && IsWindowVisible(news)) {
        seen = true;
        PostMessageW(news, WM_COMMAND, MAKEWPARAM(IDC_NEWS_CLOSE, BN_CLICKED), 0);
      }
      Sleep(20);
    }
  });
  // The call returns only after the closer has posted IDC_NEWS_CLOSE.
  SendMessageW(board, WM_COMMAND, MAKEWPARAM(33080, BN_CLICKED), 0);
  closer.join();
  EXPECT_TRUE(seen);
  EXPECT_EQ(FindNews(), nullptr);
  // The modal opening had already stopped the timer.
  EXPECT_FALSE(KillTimer(board, ui::kTimerNews));  // already stopped by the opening
}

}  // namespace
}  // namespace ygz::test
