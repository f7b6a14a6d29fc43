// Wine runs the program as its users run Windows: a Chinese locale (code
// page 936) whose system message boxes read 确定 and 取消.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include <windows.h>

#include "controls/ui/win_text.h"

namespace {

TEST(SystemLocale, IsChineseWithCodePage936) {
  // Code page 936 must be the system ANSI code page, and both the user locale and the UI language
  // must be Chinese.
  EXPECT_EQ(GetACP(), 936u);
  EXPECT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_CHINESE);
  EXPECT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_CHINESE);
}

TEST(SystemLocale, SystemMessageBoxButtonsAreChinese) {
  const DWORD thread = GetCurrentThreadId();
  std::string ok, cancel;
  std::atomic<bool> found{false};
  // MessageBoxW blocks this thread, so a second thread finds the box, reads its buttons and
  // dismisses it.
  std::thread answer([&] {
    // Up to 500 attempts with 20 ms pauses give the box about ten seconds to appear.
    for (int i = 0; i < 500 && !found; ++i) {
      HWND box = nullptr;
      EnumThreadWindows(
          thread,
          [](HWND window, LPARAM out) {
            wchar_t name[16] = L"";
            GetClassNameW(window, name, 16);
            // #32770 is the system dialog class that message boxes use. An invisible one is
            // skipped.
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (!box) {
        Sleep(20);
        continue;
      }
      ok = ygz::ui::GetWindowTextUtf8(GetDlgItem(box, IDOK));
      cancel = ygz::ui::GetWindowTextUtf8(GetDlgItem(box, IDCANCEL));
      found = true;
      // Posting IDCANCEL lets the box's modal loop on the main thread end it. The helper does not
      // wait for it.
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  });
  const int result = MessageBoxW(nullptr, L"运格栈", L"提示", MB_OKCANCEL);
  answer.join();
  ASSERT_TRUE(found.load());
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(ok, "确定");
  EXPECT_EQ(cancel, "取消");
}

}  // namespace
