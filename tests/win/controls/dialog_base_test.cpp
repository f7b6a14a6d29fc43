// The one dialog base: modal and modeless life, the keyboard of the
// program's message loops, and requests that run off the window's thread.
#include "controls/ui/dialog_base.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <windows.h>

#include "base/client_log.h"
#include "controls/ui/message_loop.h"
#include "main_window.h"
#include "win/support/message_pump.h"

namespace {

using ygz::test::PumpUntil;
using ygz::ui::BackgroundTasks;
using ygz::ui::DialogBase;

// A two-button dialog of the program's (the exit question) on the base.
class TestDialog final : public DialogBase {
 public:
  TestDialog() : DialogBase(IDD_EXIT_CONFIRM) {}
  using DialogBase::Tasks;

  int commands = 0;
  std::function<void()> onInit;
  std::function<void()> onCommand;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM) override {
    if (message == WM_INITDIALOG) {
      if (onInit) onInit();
      return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
      ++commands;
      if (onCommand) onCommand();
      End(LOWORD(wparam));
      return TRUE;
    }
    return FALSE;
  }
};

void PostKey(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

TEST(DialogBaseTest, ModalDialogEndsWithTheButtonPressedByKeyboardAndGivesTheOwnerBack) {
  TestDialog owner;
  ASSERT_NE(owner.Create(nullptr), nullptr);
  ShowWindow(owner.Handle(), SW_SHOW);

  TestDialog dialog;
  // Enter on the default button: only the dialog keyboard of the program's
  // own modal loop turns the key into IDOK.
  dialog.onInit = [&] { PostKey(GetDlgItem(dialog.Handle(), IDOK), VK_RETURN); };
  EXPECT_EQ(dialog.DoModal(owner.Handle()), IDOK);
  EXPECT_EQ(dialog.commands, 1);
  EXPECT_EQ(dialog.Handle(), nullptr) << "the window goes with the loop";
  EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << "the owner is enabled again";

  // Escape anywhere in the dialog is IDCANCEL.
  TestDialog second;
  second.onInit = [&] { PostKey(GetDlgItem(second.Handle(), IDOK), VK_ESCAPE); };
  EXPECT_EQ(second.DoModal(owner.Handle()), IDCANCEL);
}

TEST(DialogBaseTest, TheOwnerIsDisabledWhileAModalDialogRuns) {
  TestDialog owner;
  ASSERT_NE(owner.Create(nullptr), nullptr);
  TestDialog dialog;
  bool ownerEnabledDuring = true;
  dialog.onInit = [&] { PostMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0); };
  dialog.onCommand = [&] { ownerEnabledDuring = IsWindowEnabled(owner.Handle()) != FALSE; };
  EXPECT_EQ(dialog.DoModal(owner.Handle()), IDCANCEL);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

TEST(DialogBaseTest, ModelessDialogTakesTabAndEnterInTheProgramsWaits) {
  TestDialog dialog;
  HWND window = dialog.Create(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(DialogBase::FromHandle(window), &dialog);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  HWND ok = GetDlgItem(window, IDOK);
  HWND cancel = GetDlgItem(window, IDCANCEL);
  SetFocus(ok);
  PostKey(ok, VK_TAB);
  // A wait that pumps (as while a worker ends) gives the key to the dialog.
  for (int i = 0; i < 20 && GetFocus() != cancel; ++i) ygz::ui::WaitAndPump(10);
  EXPECT_EQ(GetFocus(), cancel) << "Tab moves to the next button";
  PostKey(cancel, VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return dialog.Ended(); }, 3000));
  EXPECT_EQ(dialog.Result(), IDCANCEL);
  EXPECT_FALSE(IsWindow(window)) << "a modeless dialog is destroyed when it ends";
  EXPECT_EQ(DialogBase::FromHandle(window), nullptr);
}

TEST(DialogBaseTest, ResultsOfWorkComeBackOnTheWindowsThread) {
  TestDialog dialog;
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  const DWORD uiThread = GetCurrentThreadId();
  std::atomic<DWORD> workThread{0};
  DWORD doneThread = 0;
  int answer = 0;
  dialog.Tasks().Run<int>(
      "answer",
      [&] {
        workThread = GetCurrentThreadId();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return 42;
      },
      [&](int& result) {
        doneThread = GetCurrentThreadId();
        answer = result;
      });
  EXPECT_EQ(dialog.Tasks().Pending(), 1);
  // The window keeps answering while the work runs.
  const auto started = std::chrono::steady_clock::now();
  SendMessageW(dialog.Handle(), WM_NULL, 0, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
  ASSERT_TRUE(PumpUntil([&] { return answer == 42; }, 3000));
  EXPECT_NE(workThread.load(), uiThread);
  EXPECT_EQ(doneThread, uiThread);
  EXPECT_EQ(dialog.Tasks().Pending(), 0);
}

TEST(DialogBaseTest, WorkThatEndsBeforeTheWindowExistsComesBackOnceItDoes) {
  // Features start work before the main window is created.
  TestDialog dialog;
  int answer = 0;
  dialog.Tasks().Run<int>("early work", [] { return 7; }, [&](int& result) { answer = result; });
  // The worker has handed its result over and ended.
  ygz::ui::WaitForBackgroundWork();
  EXPECT_EQ(answer, 0);
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return answer == 7; }, 3000));
  EXPECT_EQ(dialog.Tasks().Pending(), 0);
}

TEST(DialogBaseTest, WorkThatThrowsEndsWithTheFailureResult) {
  // Unguarded, the throw on the worker ended the whole program.
  TestDialog dialog;
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  std::string logged;
  ygz::ClientLog::Instance().SetSink([&logged](std::string_view text) { logged += text; });
  int answer = 0;
  bool doneRan = false;
  dialog.Tasks().Run<int>(
      "contact card (26, 27)", []() -> int { throw std::runtime_error("Value is not convertible to Int."); },
      [&](int& result) {
        answer = result;
        doneRan = true;
        throw std::logic_error("done throws as well");
      },
      -1);
  ASSERT_TRUE(PumpUntil([&] { return doneRan; }, 3000));
  ygz::ClientLog::Instance().SetSink({});
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(logged, "contact card (26, 27) failed: Value is not convertible to Int.\n");
  EXPECT_TRUE(IsWindow(dialog.Handle())) << "the window goes on";
  EXPECT_EQ(dialog.Tasks().Pending(), 0);
}

TEST(DialogBaseTest, ResultsForAWindowThatWentAreDropped) {
  std::atomic<bool> workEnded{false};
  bool doneRan = false;
  {
    TestDialog dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    dialog.Tasks().Run(
        "late work",
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          workEnded = true;
        },
        [&] { doneRan = true; });
  }
  // The dialog and its window are gone before the work ends.
  ygz::ui::WaitForBackgroundWork();
  EXPECT_TRUE(workEnded);
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_FALSE(doneRan);
}

}  // namespace
