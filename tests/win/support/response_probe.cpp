/*
 * The constructor starts a worker that sends WM_NULL to the window with a 30-second limit, keeps
 * the slowest round trip and a count, and rests 20 ms between sends. The worker stops when stop_
 * is set, or when a send fails and finds the window gone. The destructor sets stop_, waits for
 * finished_ and only then joins.
 */
#include "win/support/response_probe.h"

#include <algorithm>
#include <chrono>

namespace ygz::test {

ResponseProbe::ResponseProbe(HWND window) : window_(window) {
  worker_ = std::thread([this] {
    while (!stop_) {
      const auto sent = std::chrono::steady_clock::now();
      DWORD_PTR ignored = 0;
      if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored) && !IsWindow(window_)) break;
      const auto took =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
      longest_ = std::max(longest_.load(), static_cast<int>(took));
      ++samples_;
      Sleep(20);
    }
    finished_ = true;
  });
}

ResponseProbe::~ResponseProbe() {
  stop_ = true;
  // A round trip may be on its way to this very thread: answer it while waiting.
  while (!finished_) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
  worker_.join();
}

}  // namespace ygz::test
