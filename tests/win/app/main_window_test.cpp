// The main window with every feature connected, as the program runs it:
// it keeps answering while its heaviest commands and windows open and save
// (a prober thread sends it WM_NULL every 20 ms and keeps the longest wait),
// and a real click after a closed window or menu opens what it was meant to
// open.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <optional>
#include <vector>

#include <windows.h>

#include "board/ui/city_features.h"
#include "board/ui/listing_board.h"
#include "board/ui/tool_bar.h"
#include "board_command_ids.h"
#include "board_test_support.h"
#include "contacts/ui/contact_features.h"
#include "controls/ui/image_button.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "publish.h"
#include "publish/ui/publish_features.h"
#include "publish_text.h"
#include "settings/ui/settings_features.h"
#include "tools/ui/tool_features.h"
#include "tools_dialogs.h"
#include "win/support/response_probe.h"

namespace ygz::test {
namespace {

// A visible dialog window of this process with this title (and, when given,
// this control), or null.
HWND FindDialog(const wchar_t* title, int control = 0) {
  struct Search {
    const wchar_t* title;
    int control;
    HWND found;
  } search{title, control, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
        if (s.title && ui::GetWindowTextUtf8(window) != ui::Narrow(s.title)) return TRUE;
        if (s.control && !GetDlgItem(window, s.control)) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits on this (helper) thread until find() gives a window; null after 20 s.
HWND WaitFor(const std::function<HWND()>& find) {
  for (int i = 0; i < 1000; ++i) {
    if (HWND window = find()) return window;
    Sleep(20);
  }
  return nullptr;
}

void Post(HWND window, int id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Real input, as the user gives it: through the system's input queue, so
// that capture, menus and modal loops see it as they would a hand's.
void RealClick(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  INPUT clicks[2]{};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
}

void RealKey(WORD key) {
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = key;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// A menu of this process on screen (the system's menu window class).
HWND OpenMenu() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM data) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t name[16] = L"";
        GetClassNameW(window, name, 16);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window) || std::wstring(name) != L"#32768") {
          return TRUE;
        }
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartLoggedIn(env_)); }
  void TearDown() override {
    board_.reset();
    contacts_.reset();
    env_.reset();
  }

  // shellMs: how long the (recorded) shell takes to open a page.
  HWND Open(int shellMs = 0) {
    ui::ListingBoardOptions options;
    options.screenWidth = 1366;
    board_ = std::make_unique<ui::ListingBoard>(env_->App(), options);
    ui::ConnectCityFeatures(*board_, env_->App());
    ui::ConnectSettingsFeatures(*board_, env_->App());
    contacts_ = ui::ConnectContactFeatures(*board_, env_->App());
    ui::ConnectPublishFeatures(*board_, env_->App());
    ui::ConnectToolFeatures(*board_, env_->App(), [shellMs](HWND, const std::wstring&) {
      Sleep(static_cast<DWORD>(shellMs));
      return true;
    });
    HWND window = board_->Create();
    EXPECT_NE(window, nullptr);
    return window;
  }
  void Command(int id) { SendMessageW(board_->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  // Runs the command while steps act in the windows it opens, from a thread
  // of their own (the command's modal loop runs on this one); the steps end
  // those windows. True when every step found its window.
  bool CommandWith(int id, const std::function<bool()>& steps) {
    std::atomic<bool> done{false};
    std::thread helper([&] { done = steps(); });
    Command(id);
    helper.join();
    return done;
  }

  ui::GdiplusSession gdiplus_;
  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ui::ListingBoard> board_;
  std::unique_ptr<ui::ContactFeatures> contacts_;
};

TEST_F(MainWindowTest, TheWindowAnswersWhileTheMapTheWordKeyboardAndTheSettingsSaveRun) {
  HWND board = Open(600);  // a shell that takes its time to start a browser
  ASSERT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
  PumpUntil([] { return false; }, 300);  // the start-up's own work settles

  {
    ResponseProbe prober(board);
    EXPECT_TRUE(CommandWith(ID_TOOL_MAP, [] {
      HWND map = WaitFor([] { return FindDialog(L"地图"); });
      if (!map) return false;
      // Until the shell has answered and the window says so.
      const bool told = WaitFor([map] {
                          HWND address = GetDlgItem(map, IDC_WEB_ADDRESS);
                          return IsWindowVisible(address) ? address : nullptr;
                        }) != nullptr;
      Post(map, IDC_TOOL_CLOSE);
      return told;
    }));
    EXPECT_GT(prober.Samples(), 5);
    EXPECT_LE(prober.LongestMs(), 250) << "opening the map";
  }
  // The word keyboard and the save are probed from the press that starts
  // them to the window or message that ends them.
  std::atomic<int> longest{-1};
  EXPECT_TRUE(CommandWith(IDC_PUBLISH_TWO, [board, &longest] {
    HWND window = WaitFor([] { return FindDialog(L"发布信息", IDC_WORD_KEYBOARD_BUTTON); });
    if (!window) return false;
    bool shown = false;
    {
      ResponseProbe prober(board);
      Post(window, IDC_WORD_KEYBOARD_BUTTON);
      // The keyboard: the pop-up with the backspace key 1226.
      shown = WaitFor([] { return FindDialog(nullptr, 1226); }) != nullptr;
      Sleep(100);
      longest = prober.LongestMs();
    }
    Post(window, IDCANCEL);
    return shown;
  }));
  EXPECT_LE(longest.load(), 250) << "opening the word keyboard";
  EXPECT_GE(longest.load(), 0);

  longest = -1;
  EXPECT_TRUE(CommandWith(ID_BOARD_SETTINGS, [board, &longest] {
    HWND settings = WaitFor([] { return FindDialog(L"设置"); });
    if (!settings) return false;
    HWND told = nullptr;
    {
      ResponseProbe prober(board);
      Post(settings, IDOK);
      told = WaitFor([] { return FindDialog(L"提示"); });
      longest = prober.LongestMs();
    }
    if (told) Post(told, IDOK);
    return told != nullptr;
  }));
  EXPECT_LE(longest.load(), 250) << "saving the settings";
  EXPECT_GE(longest.load(), 0);
}

TEST_F(MainWindowTest, TheWindowAnswersWhileItsHeaviestWindowsOpen) {
  HWND board = Open();
  ASSERT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
  PumpUntil([] { return false; }, 300);  // the start-up's own work settles
  struct Opening {
    int command;
    const wchar_t* title;
    int control;
    const char* what;
  };
  for (const Opening& opening : {Opening{IDC_PUBLISH_TWO, L"发布信息", IDC_WORD_KEYBOARD_BUTTON, "publishing window 2"},
                                 Opening{ID_BOARD_SETTINGS, L"设置", 0, "the settings"}}) {
    // From the press to the window shown and painted; the best of three
    // openings, so that a moment the two cores were taken by others does not
    // count as the window's own work.
    int best = -1;
    for (int attempt = 0; attempt < 3 && (best < 0 || best > 250); ++attempt) {
      ResponseProbe prober(board);
      std::atomic<int> longest{-1};
      EXPECT_TRUE(CommandWith(opening.command, [&] {
        HWND window = WaitFor([&] { return FindDialog(opening.title, opening.control); });
        if (!window) return false;
        // A message through the window's own thread: it has finished opening.
        SendMessageW(window, WM_NULL, 0, 0);
        longest = prober.LongestMs();
        Post(window, IDCANCEL);
        return true;
      })) << opening.what;
      ASSERT_GT(prober.Samples(), 0) << opening.what;
      if (longest >= 0 && (best < 0 || longest < best)) best = longest;
    }
    EXPECT_GE(best, 0) << opening.what;
    EXPECT_LE(best, 250) << "opening " << opening.what;
  }
}

TEST_F(MainWindowTest, TheNextClickAfterAClosedWindowOrMenuOpensItsWindow) {
  HWND board = Open();
  ASSERT_TRUE(PumpUntil([&] { return board_->FeedList().GetItemCount() > 0; }));
  ShowWindow(board, SW_SHOW);
  SetForegroundWindow(board);
  ui::ImageButton* two = board_->Tools().Find(IDC_PUBLISH_TWO);
  ASSERT_NE(two, nullptr);
  const auto windowTwo = [] { return FindDialog(L"发布信息", IDC_WORD_KEYBOARD_BUTTON); };
  std::atomic<bool> done{false};
  std::atomic<bool> windowOneClosed{false}, menuClosed{false}, openedAfterWindow{false}, openedAfterMenu{false};
  std::thread user([&] {
    // Window 1, closed with Esc; then a click on the tool bar.
    Post(board, IDC_PUBLISH_ONE);
    if (HWND one = WaitFor([] { return FindDialog(L"发布信息", IDC_PUB_GOODS_TYPE); })) {
      SetForegroundWindow(one);
      RealKey(VK_ESCAPE);
      windowOneClosed = WaitFor([one] { return IsWindow(one) ? nullptr : one; }) != nullptr;
    }
    RealClick(two->Handle());
    if (HWND opened = WaitFor(windowTwo)) {
      openedAfterWindow = true;
      Post(opened, IDCANCEL);
      WaitFor([opened] { return IsWindow(opened) ? nullptr : opened; });
    }
    // The main menu, left by a click outside it (on a label); then a click
    // on the tool bar.
    RealClick(GetDlgItem(board, IDC_BOARD_MENU));
    if (WaitFor(OpenMenu)) {
      RealClick(GetDlgItem(board, IDC_COUNT_CAPTION));
      menuClosed = WaitFor([] { return OpenMenu() ? nullptr : GetDesktopWindow(); }) != nullptr;
      RealClick(two->Handle());
      if (HWND opened = WaitFor(windowTwo)) {
        openedAfterMenu = true;
        Post(opened, IDCANCEL);
      }
    }
    done = true;
  });
  PumpUntil([&] { return done.load(); }, 60000);
  user.join();
  EXPECT_TRUE(windowOneClosed);
  EXPECT_TRUE(openedAfterWindow) << "the click after window 1 closed with Esc";
  EXPECT_TRUE(menuClosed);
  EXPECT_TRUE(openedAfterMenu) << "the click after the menu was left";
}

}  // namespace
}  // namespace ygz::test
