/*
 * Runs one search's polling on its own thread. Loop pauses while the panel is closed, shows a
 * count of 0 while the slot is idle, and otherwise polls once and pauses for the poll interval.
 * Every pause is Sleep, which waits on wake_ and returns true once stop_ is set, so RequestStop
 * ends a pause at once. Ended clears running_ under wakeLock_ and wakes a joiner that Join(wait)
 * registered under the same lock.
 */
#include "search/search_runner.h"

#include <chrono>

#include "app/client_app.h"
#include "base/work_guard.h"
#include "net/request_client.h"
#include "search/search_request.h"

namespace ygz {

SearchRunner::SearchRunner(ClientApp& app, std::shared_ptr<SearchSlot> slot, std::shared_ptr<SearchSink> sink,
                           SearchTiming timing)
    : app_(app), slot_(std::move(slot)), sink_(std::move(sink)), timing_(timing) {}

SearchRunner::~SearchRunner() {
  RequestStop();
  Join();
}

void SearchRunner::Start() {
  // A second Start while the thread exists does nothing; running_ is set before the thread starts
  // so Finished is false from the moment Start returns.
  if (thread_.joinable()) return;
  running_ = true;
  thread_ = std::thread([this] {
    Loop();
    Ended();
  });
}

void SearchRunner::Ended() {
  std::lock_guard guard(wakeLock_);
  running_ = false;
  if (joining_) joining_->Wake();
}

void SearchRunner::RequestStop() {
  {
    std::lock_guard guard(wakeLock_);
    // Setting stop_ under wakeLock_ keeps it from slipping between Sleep's predicate check and its
    // wait, which would lose the notification.
    stop_ = true;
  }
  wake_.notify_all();
}

void SearchRunner::Join(MessageWait* wait) {
  if (wait) {
    {
      std::lock_guard guard(wakeLock_);
      joining_ = wait;
    }
    while (running_) wait->Wait();
    std::lock_guard guard(wakeLock_);
    joining_ = nullptr;
  }
  if (thread_.joinable()) thread_.join();
}

bool SearchRunner::Sleep(int ms) {
  std::unique_lock lock(wakeLock_);
  return wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void SearchRunner::Loop() {
  WorkGuard guard("search (9)", &app_.Log());
  while (!stop_) {
    if (!sink_->PanelOpen()) {
      if (Sleep(timing_.panelClosedMs)) break;
      continue;
    }
    if (slot_->Idle()) {
      sink_->ShowSearchCount(slot_->Tab(), 0);
      if (Sleep(timing_.idleMs)) break;
      continue;
    }
    guard.Run([this] { PollOnce(); });
    if (Sleep(timing_.pollIntervalMs)) break;
  }
}

void SearchRunner::PollOnce() {
  const SearchQuery query = slot_->NextQuery(sink_->EndReached(slot_->Tab()));
  Json::Value reply;
  // Created on first use, so the client belongs to the thread that polls.
  if (!client_) client_ = app_.NewRequestClient();
  const int sent = client_->SendRequest(KeywordSearchRequest(app_.Session().Snapshot(), query), reply);
  // A failed send, or a stop during the request, drops the reply without touching the slot.
  if (sent != 0 || stop_) return;
  slot_->ApplyReply(query, reply, *sink_);
}

}  // namespace ygz
