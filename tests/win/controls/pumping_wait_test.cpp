// The waits of the user-interface thread for a worker: they handle the
// thread's messages meanwhile (the worker may be inside a message it sent
// to a window of that thread), and the worker's end wakes them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <windows.h>

#include "controls/ui/background_tasks.h"
#include "controls/ui/message_loop.h"

namespace {

using ygz::ui::PumpingWait;

// A window of this thread that the worker sends its text to.
struct Receiver {
  Receiver() : window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
  ~Receiver() { DestroyWindow(window); }
  std::wstring Text() const {
    wchar_t text[32] = L"";
    GetWindowTextW(window, text, 32);
    return text;
  }
  HWND window;
};

// The worker's part: a message sent to the waiting thread, which must
// answer it for the worker to end (it gives up after 10 s).
void SendText(HWND window) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"sent"), SMTO_NORMAL, 10000, &result);
}

TEST(PumpingWaitTest, TheWaitsAnswerAWorkersSentMessageAndReturnOnceItEnded) {
  const struct {
    const char* name;
    std::function<void(HWND)> run;
  } cases[] = {
      {"a thread of its own, joined with a PumpingWait",
       [](HWND window) {
         PumpingWait wait;
         std::atomic<bool> ended{false};
         std::thread worker([&] {
           SendText(window);
           ended = true;
           wait.Wake();
         });
         while (!ended) wait.Wait();
         worker.join();
       }},
      {"background work, waited for at exit",
       [](HWND window) {
         ygz::ui::BackgroundTasks tasks;
         tasks.Run("sends to the waiting thread", [window] { SendText(window); }, [] {});
         ygz::ui::WaitForBackgroundWork();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver receiver;
    ASSERT_NE(receiver.window, nullptr);
    c.run(receiver.window);
    EXPECT_EQ(receiver.Text(), L"sent");
  }
}

TEST(PumpingWaitTest, AWakeBeforeTheWaitIsKept) {
  PumpingWait wait;
  wait.Wake();
  // Nothing else would end the Wait but this guard, after 10 s.
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  bool rescued = false;
  const DWORD thread = GetCurrentThreadId();
  std::thread guard([&] {
    std::unique_lock hold(lock);
    if (!finished.wait_for(hold, std::chrono::seconds(10), [&] { return done; })) {
      rescued = true;
      wait.Wake();
      PostThreadMessageW(thread, WM_NULL, 0, 0);
    }
  });
  wait.Wait();
  {
    std::lock_guard hold(lock);
    done = true;
  }
  finished.notify_all();
  guard.join();
  EXPECT_FALSE(rescued);
}

}  // namespace
