#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

namespace ygz::test {

// How quickly a window answers while its thread is busy: a thread of its
// own sends the window a message every 20 ms and keeps the longest round
// trip (as a user's click would wait for it).
class ResponseProbe {
 public:
  explicit ResponseProbe(HWND window);
  ~ResponseProbe();
  ResponseProbe(const ResponseProbe&) = delete;
  ResponseProbe& operator=(const ResponseProbe&) = delete;

  // The longest round trip so far, in milliseconds.
  int LongestMs() const { return longest_; }
  int Samples() const { return samples_; }

 private:
  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::atomic<int> longest_{0};
  std::atomic<int> samples_{0};
  std::thread worker_;
};

}  // namespace ygz::test
