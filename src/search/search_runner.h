#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "base/message_wait.h"
#include "search/search_sink.h"
#include "search/search_slot.h"

namespace ygz {

class ClientApp;
class RequestClient;

// Pauses of a search's thread; tests shorten them.
struct SearchTiming {
  int pollIntervalMs = 2800;
  int panelClosedMs = 100;  // re-check while the search panel is closed
  int idleMs = 200;         // re-check while there is nothing to search
};

// SearchThread: polls the service for one search and applies each reply to
// its slot. Stopping is cooperative: RequestStop wakes it from its pause,
// and a reply that arrives after the stop is dropped. The runner, its slot
// and its sink are shared with the thread, so a stopped search may finish
// its last request while the tab is already taken by another search.
class SearchRunner {
 public:
  SearchRunner(ClientApp& app, std::shared_ptr<SearchSlot> slot, std::shared_ptr<SearchSink> sink,
               SearchTiming timing = {});
  // Stops and joins without handling messages: callers whose thread the
  // sink sends to call Join(wait) first.
  ~SearchRunner();
  SearchRunner(const SearchRunner&) = delete;
  SearchRunner& operator=(const SearchRunner&) = delete;

  void Start();
  void RequestStop();
  bool Stopping() const { return stop_; }
  // The thread has left its loop (or never started).
  bool Finished() const { return !running_; }
  // Waits for the thread to end. With a wait, the waiting thread handles
  // its messages meanwhile (the thread may be inside a call the sink sends
  // to it), and the thread's end wakes it.
  void Join(MessageWait* wait = nullptr);

  const std::shared_ptr<SearchSlot>& Slot() const { return slot_; }

  // One poll on the caller's thread (tests and benchmarks drive it while the
  // thread is not running).
  void PollOnce();

 private:
  void Loop();
  bool Sleep(int ms);
  void Ended();

  ClientApp& app_;
  std::shared_ptr<SearchSlot> slot_;
  std::shared_ptr<SearchSink> sink_;
  SearchTiming timing_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::mutex wakeLock_;
  std::condition_variable wake_;
  MessageWait* joining_ = nullptr;  // guarded by wakeLock_
  std::unique_ptr<RequestClient> client_;  // the thread's own
  std::thread thread_;
};

}  // namespace ygz
