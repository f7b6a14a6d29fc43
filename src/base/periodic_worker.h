#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "base/clock.h"
#include "base/work_guard.h"

namespace ygz {

// A thread that runs one piece of work at once and then again whenever the
// period has passed on the given clock since the last run began (or the
// clock was set back). It looks at the clock every slice, so an injected
// clock can move it on, and Stop wakes it at once and waits for the run in
// progress to finish. A run that throws ends as a failure (logged once under
// the operation's name) and the worker goes on with its period.
class PeriodicWorker {
 public:
  using Work = std::function<void()>;

  // log: null for the process-wide log.
  PeriodicWorker(std::string operation, ClientLog* log, const Clock& clock, std::int64_t periodMs, Work work,
                 int sliceMs = 100);
  ~PeriodicWorker();
  PeriodicWorker(const PeriodicWorker&) = delete;
  PeriodicWorker& operator=(const PeriodicWorker&) = delete;

  void Start();
  void Stop();
  bool Running() const;
  // The guard of the runs, for work that guards parts of itself too: every
  // escape of the worker then counts under one operation and logs once.
  WorkGuard& Guard() { return guard_; }

 private:
  void Run();

  const Clock& clock_;
  std::int64_t periodMs_;
  Work work_;
  int sliceMs_;
  WorkGuard guard_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  bool running_ = false;
  std::thread thread_;
};

}  // namespace ygz
