/*
 * Runs the work on its own thread, once at start and then each time periodMs has passed on the
 * given clock. The thread checks the clock every sliceMs, so the real gap can be up to one slice
 * longer than the period. running_ is shared under lock_, and the lock is released while the work
 * runs. Stop joins the thread, so it waits for a run in progress to finish.
 */
#include "base/periodic_worker.h"

#include <chrono>
#include <utility>

namespace ygz {

PeriodicWorker::PeriodicWorker(std::string operation, ClientLog* log, const Clock& clock, std::int64_t periodMs,
                               Work work, int sliceMs)
    : clock_(clock),
      periodMs_(periodMs),
      work_(std::move(work)),
      sliceMs_(sliceMs),
      guard_(std::move(operation), log) {}

PeriodicWorker::~PeriodicWorker() { Stop(); }

void PeriodicWorker::Start() {
  // A second Start while the thread exists does nothing.
  if (thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // running_ is set before the thread starts, so Run does not see false and leave at once.
    running_ = true;
  }
  thread_ = std::thread([this] { Run(); });
}

void PeriodicWorker::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    running_ = false;
  }
  // The notify follows the cleared flag, so a thread waiting out a slice wakes at once instead of
  // at the slice's end.
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool PeriodicWorker::Running() const {
  std::lock_guard<std::mutex> hold(lock_);
  return running_;
}

void PeriodicWorker::Run() {
  bool first = true;
  std::int64_t lastRun = 0;
  std::unique_lock<std::mutex> hold(lock_);
  while (running_) {
    const std::int64_t now = clock_.NowMs();
    // A clock set back runs the work at once rather than after the time it
    // was set back by.
    if (first || now - lastRun >= periodMs_ || now < lastRun) {
      first = false;
      lastRun = now;
      // The lock is released during the work, so Stop and Running do not wait for it.
      hold.unlock();
      guard_.Run(work_);
      hold.lock();
      // After the work, running_ is checked again before any wait.
      continue;
    }
    // The wait ends early only when Stop cleared running_; otherwise the clock is read again after
    // one slice.
    wake_.wait_for(hold, std::chrono::milliseconds(sliceMs_), [this] { return !running_; });
  }
}

}  // namespace ygz
