#pragma once

#include <cstdint>

#include "app/republish_queue.h"
#include "base/periodic_worker.h"

namespace ygz {

class ClientLog;

// The worker that re-sends queued listings: one pass every 100 ms of real
// time from after the login until the program ends (the queue's own clock
// tells which jobs are due, and a pass also drops the jobs done, so passes
// go on while that clock stands still). Stopping is cooperative.
class RepublishThread {
 public:
  static constexpr std::int64_t kPassPeriodMs = 100;

  // A pass or sending that throws is logged once to log (null: the
  // process-wide log) and the thread goes on.
  RepublishThread(RepublishQueue& queue, RepublishQueue::Sender send, ClientLog* log = nullptr);
  ~RepublishThread();
  RepublishThread(const RepublishThread&) = delete;
  RepublishThread& operator=(const RepublishThread&) = delete;

  void Start() { worker_.Start(); }
  // Wakes the thread and waits for the pass in progress to finish.
  void Stop() { worker_.Stop(); }
  bool Running() const { return worker_.Running(); }

 private:
  void Pass();

  RepublishQueue& queue_;
  RepublishQueue::Sender send_;
  PeriodicWorker worker_;
};

}  // namespace ygz
