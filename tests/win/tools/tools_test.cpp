/*
 * Supports the tool-window tests with a fixture and a message-box watcher. SetUp starts GDI+, logs
 * a client in and deletes the service's "express" data; only then does it start the watcher.
 * TearDown waits for background work, then drops the watcher and then the environment. The
 * watcher's thread polls the test thread's windows every 20 ms, presses OK once on each matching
 * box and records its text under a mutex. Context gives the tools a shell callback that only
 * records targets into a shared RecordedShell.
 */
#include "tools_test.h"

#include <algorithm>

#include "controls/ui/background_tasks.h"
#include "controls/ui/win_text.h"

namespace ygz::test {

// The worker watches the thread that builds the watcher, not its own. worker_ is declared last, so
// thread_, stop_, the mutex and both vectors exist before the thread reads them.
MessageBoxWatcher::MessageBoxWatcher() : thread_(GetCurrentThreadId()), worker_([this] {
  while (!stop_) {
    std::vector<HWND> found;
    EnumThreadWindows(
        thread_,
        [](HWND window, LPARAM out) {
          // Sixteen wide characters hold "#32770", the system dialog class that message boxes use.
          // Longer class names are cut short and never match.
          wchar_t name[16] = L"";
          GetClassNameW(window, name, 16);
          if (std::wstring(name) == L"#32770" && IsWindowVisible(window) &&
              ui::GetWindowTextUtf8(window) == "运格栈")
            reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    for (HWND box : found) {
      // A box stays listed until it handles the posted OK, so this check keeps a later poll from
      // recording it twice. Only the worker uses answered_, so it takes no lock.
      if (std::find(answered_.begin(), answered_.end(), box) != answered_.end()) continue;
      std::string text;
      EnumChildWindows(
          box,
          [](HWND child, LPARAM out) {
            wchar_t name[16] = L"";
            GetClassNameW(child, name, 16);
            // Every Static child's text is joined in enumeration order with no separator. Buttons
            // have another class and are left out.
            if (std::wstring(name) == L"Static") *reinterpret_cast<std::string*>(out) += ui::GetWindowTextUtf8(child);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&text));
      answered_.push_back(box);
      {
        std::lock_guard guard(lock_);
        texts_.push_back(text);
      }
      // The click is posted, not sent, so the worker never waits on the box's modal loop.
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    Sleep(20);
  }
}) {}

MessageBoxWatcher::~MessageBoxWatcher() {
  // stop_ is read once per sweep, so the join waits at most one sweep plus 20 ms.
  stop_ = true;
  worker_.join();
}

std::vector<std::string> MessageBoxWatcher::Texts() {
  std::lock_guard guard(lock_);
  return texts_;
}

void ToolsTest::SetUp() {
  gdiplus_ = std::make_unique<ui::GdiplusSession>();
  ASSERT_NO_FATAL_FAILURE(StartLoggedIn(env_));
  env_->Control("DELETE", "express");
  // It is created here on the test thread, which is the thread it watches.
  boxes_ = std::make_unique<MessageBoxWatcher>();
}

void ToolsTest::TearDown() {
  // Background work finishes first, while the watcher can still answer its boxes and the
  // environment still exists.
  ui::WaitForBackgroundWork();
  boxes_.reset();
  env_.reset();
}

ui::ToolContext ToolsTest::Context() {
  // The lambda holds its own reference to the record, separate from the fixture's member.
  auto shell = shell_;
  return {env_->App(), [this](bool) { ++netErrors_; },
          [shell](HWND, const std::wstring& target) {
            std::lock_guard guard(shell->lock);
            shell->opened.push_back(target);
            return shell->works.load();
          }};
}

std::vector<std::wstring> ToolsTest::Opened() {
  std::lock_guard guard(shell_->lock);
  return shell_->opened;
}

Json::Value ToolsTest::Express() { return env_->Control("GET", "express"); }

std::string Text(HWND window, int id) { return ui::GetWindowTextUtf8(GetDlgItem(window, id)); }

void SetText(HWND window, int id, const std::string& utf8) { ui::SetWindowTextUtf8(GetDlgItem(window, id), utf8); }

void Click(HWND window, int id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

}  // namespace ygz::test
