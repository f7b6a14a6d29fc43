// Contract templates, the web map and the news window; under Wine without
// its browser engine the pages go to the (recorded) shell.
#include <atomic>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

#include "app/ui/support_files.h"
#include "board/ui/board_timers.h"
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
using ui::NewsPopup;
using ui::WebMapDialog;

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
  const int buttons[] = {IDOK, IDC_CONTRACT_2, IDC_CONTRACT_3, IDC_CONTRACT_4, IDC_CONTRACT_5};
  for (int button : buttons) Click(window, button);
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const std::filesystem::path expected = ui::Widen(folder + "hyht" + std::to_string(i + 1) + ".doc");
    EXPECT_EQ(std::filesystem::path(opened[i]), expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(expected)) << expected;
  }
  EXPECT_FALSE(dialog.Ended());
  EXPECT_TRUE(SaveScreenshot(window, "tools_contract_templates"));
  Click(window, IDC_CONTRACT_DONE);
  EXPECT_TRUE(dialog.Ended());
}

TEST_F(WebPagesTest, TheMapPageIsWrittenForTheCurrentCityIntoTheUsersTemporaryFolder) {
  WebMapDialog dialog(Context());
  HWND window = dialog.Create(nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  const std::filesystem::path page = dialog.PagePath();
  EXPECT_EQ(page.parent_path(), ui::UserPageFolder());
  EXPECT_NE(page.parent_path(), ui::ExecutablePath().parent_path());
  const std::string text = ReadFile(page);
  const std::string ending = "centerAndZoom(\"郑州\",10); </script>\n";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  EXPECT_NE(text.find("src=\"" + env_->App().Config().mapScriptUrl + "\""), std::string::npos);
  if (!dialog.Embedded()) {
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(std::filesystem::path(Opened()[0]), page);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_WEB_STATUS)));
  }
  EXPECT_TRUE(SaveScreenshot(window, "tools_web_map"));
  dialog.End(IDCANCEL);

  // Every opening writes the page afresh for the city of that moment; a
  // name cannot break out of the script.
  env_->App().Session().SetCurrentCity("洛\"阳</script>", "4103");
  WebMapDialog again(Context());
  ASSERT_NE(again.Create(nullptr), nullptr);
  const std::string rewritten = ReadFile(again.PagePath());
  EXPECT_NE(rewritten.find("centerAndZoom(\"洛\\u0022阳\\u003C/script\\u003E\",10); </script>"), std::string::npos);
}

TEST_F(WebPagesTest, TheNewsWindowShowsTheUsersNewsAndStopsTheTimedOpening) {
  int stops = 0;
  NewsPopup popup(Context(), [&stops] { ++stops; });
  HWND window = popup.Create(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(stops, 1);
  const std::wstring expected = ui::Widen(env_->App().Config().newsUrl) + L"/pc/openIfd/toPopNews.do?uid=10001";
  EXPECT_EQ(popup.Address(), expected);
  if (!popup.Embedded()) {
    EXPECT_EQ(Opened(), std::vector<std::wstring>{expected});
  }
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
    ui::ConnectToolFeatures(*board_, env_->App(), Context().shellOpen);
    HWND window = board_->Create();
    EXPECT_NE(window, nullptr);
    return window;
  }
  static HWND FindNews() { return FindWindowW(nullptr, L"资讯弹窗"); }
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
  EXPECT_FALSE(KillTimer(board, ui::kTimerNews));  // stopped: it never comes again
  SendMessageW(board, WM_TIMER, ui::kTimerNews, 0);
  EXPECT_EQ(FindNews(), news);  // the same window, no second one
}

TEST_F(NewsTimerTest, OpeningTheNewsFromTheToolBarPreventsTheTimedOpening) {
  HWND board = Open();
  // The tool opens it modally: a helper closes it from outside its loop.
  std::atomic<bool> seen{false};
  std::thread closer([&seen] {
    for (int i = 0; i < 500 && !seen; ++i) {
      if (HWND news = FindNews(); news && IsWindowVisible(news)) {
        seen = true;
        PostMessageW(news, WM_COMMAND, MAKEWPARAM(IDC_NEWS_CLOSE, BN_CLICKED), 0);
      }
      Sleep(20);
    }
  });
  SendMessageW(board, WM_COMMAND, MAKEWPARAM(33080, BN_CLICKED), 0);
  closer.join();
  EXPECT_TRUE(seen);
  EXPECT_EQ(FindNews(), nullptr);
  EXPECT_FALSE(KillTimer(board, ui::kTimerNews));  // already stopped by the opening
}

}  // namespace
}  // namespace ygz::test
