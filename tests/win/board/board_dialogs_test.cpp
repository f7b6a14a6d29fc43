// The main window's own small dialogs: the network notice, the exit question
// and its message box wear the program's skin (no system frame), answer the
// keyboard, and are kept as screenshots (build/win64/screenshots/
// net_error_notice.png, exit_confirm.png, board_message.png); 帮助 opens the
// user guide.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "app/ui/user_guide.h"
#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "controls/ui/png_image.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "resource.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::PumpUntil;

bool HasSystemFrame(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  return (style & WS_CAPTION) != 0 || (style & WS_THICKFRAME) != 0;
}

// Waits on a thread of its own for a dialog of the given thread that is not
// one of the known windows, takes its picture and presses a button of it.
class ModalWatcher {
 public:
  ModalWatcher(DWORD thread, HWND board, HWND notice, int textId, std::string screenshot, int button)
      : thread_(thread), board_(board), notice_(notice), textId_(textId), screenshot_(std::move(screenshot)),
        button_(button) {
    worker_ = std::thread([this] { Run(); });
  }
  ~ModalWatcher() { Join(); }
  void Join() {
    if (worker_.joinable()) worker_.join();
  }

  std::atomic<HWND> seen{nullptr};
  std::atomic<bool> framed{true};
  std::atomic<bool> saved{false};
  std::string text;

 private:
  struct Search {
    ModalWatcher* self;
    HWND found;
  };
  void Run() {
    for (int i = 0; i < 500 && !seen; ++i) {
      Search search{this, nullptr};
      EnumThreadWindows(
          thread_,
          [](HWND window, LPARAM data) {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t name[16] = L"";
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(window) && window != s.self->board_ &&
                window != s.self->notice_) {
              s.found = window;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      if (!search.found) {
        Sleep(20);
        continue;
      }
      framed = HasSystemFrame(search.found);
      text = ygz::ui::GetWindowTextUtf8(GetDlgItem(search.found, textId_));
      saved = ygz::test::SaveScreenshot(search.found, screenshot_);
      seen = search.found;
      PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
    }
  }

  DWORD thread_;
  HWND board_;
  HWND notice_;
  int textId_;
  std::string screenshot_;
  int button_;
  std::thread worker_;
};

class BoardDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    ygz::ui::ListingBoardOptions options;
    options.screenWidth = 1024;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    ASSERT_NE(board_->Create(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
  }

  void TearDown() override {
    board_.reset();
    env_.reset();
  }

  ygz::ui::GdiplusSession gdiplus_;
  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::ListingBoard> board_;
};

TEST_F(BoardDialogsTest, NetworkNoticeIsSkinnedAndEscapeHidesIt) {
  auto& notice = board_->Notice();
  notice.Show();
  ASSERT_TRUE(ygz::test::PumpPosted());
  ASSERT_TRUE(notice.Visible());
  EXPECT_FALSE(HasSystemFrame(notice.Handle()));
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(notice.Handle(), IDC_NOTICE_TEXT)),
            "网络异常，请保持网络畅通后继续操作。");
  // The text and the button lie inside the window, below the band.
  RECT window, text, button;
  GetWindowRect(notice.Handle(), &window);
  GetWindowRect(GetDlgItem(notice.Handle(), IDC_NOTICE_TEXT), &text);
  GetWindowRect(GetDlgItem(notice.Handle(), IDC_NOTICE_RECONNECT), &button);
  EXPECT_GT(text.top, window.top + 20);
  EXPECT_LE(button.bottom, window.bottom);
  EXPECT_LE(text.bottom, button.top);
  EXPECT_TRUE(ygz::test::SaveScreenshot(notice.Handle(), "net_error_notice"));

  PostMessageW(GetDlgItem(notice.Handle(), IDC_NOTICE_RECONNECT), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(PumpUntil([&] { return !notice.Visible(); }, 3000));
}

TEST_F(BoardDialogsTest, ExitQuestionIsSkinnedAndCancelKeepsTheWindow) {
  ModalWatcher watcher(GetCurrentThreadId(), board_->Handle(), board_->Notice().Handle(), IDC_EXIT_TEXT, "exit_confirm",
                       IDCANCEL);
  SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(ID_TRAY_EXIT, BN_CLICKED), 0);
  watcher.Join();
  ASSERT_NE(watcher.seen.load(), nullptr);
  EXPECT_FALSE(watcher.framed.load());
  EXPECT_TRUE(watcher.saved.load());
  EXPECT_EQ(watcher.text, "您是否确认退出？");
  EXPECT_FALSE(board_->Closed());
}

// 帮助 hands the guide beside the program (the build puts it beside this
// test) to the shell; when no program opens it, the skinned message box
// says where it is.
TEST_F(BoardDialogsTest, HelpOpensTheGuideBesideTheProgramOrSaysWhereItIs) {
  const std::filesystem::path guide = ygz::ui::UserGuidePath();
  ASSERT_TRUE(std::filesystem::is_regular_file(guide)) << ygz::ui::Narrow(guide.wstring());
  std::vector<std::wstring> passed;
  bool taken = true;
  ygz::ui::ScopedShellCall shell([&](HWND, const std::wstring& target) {
    passed.push_back(target);
    return taken;
  });
  SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(IDC_ZONE_HELP, STN_CLICKED), 0);
  EXPECT_EQ(passed, (std::vector<std::wstring>{guide.wstring()}));

  taken = false;
  ModalWatcher watcher(GetCurrentThreadId(), board_->Handle(), board_->Notice().Handle(), IDC_MESSAGE_TEXT,
                       "board_message", IDOK);
  SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(IDC_ZONE_HELP, STN_CLICKED), 0);
  watcher.Join();
  ASSERT_NE(watcher.seen.load(), nullptr);
  EXPECT_FALSE(watcher.framed.load());
  EXPECT_TRUE(watcher.saved.load());
  EXPECT_EQ(watcher.text, "用户指南没有打开（本机没有可以打开网页的程序）。请用浏览器打开：\n" + ygz::ui::Narrow(guide.wstring()));
  EXPECT_EQ(passed.size(), 2u);
}

}  // namespace
