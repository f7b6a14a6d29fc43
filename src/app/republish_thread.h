#pragma once

#include <atomic>
#include <thread>

#include "app/republish_queue.h"

namespace ygz {

class ClientLog;

// The worker that re-sends queued listings: one pass every 100 ms from after
// the login until the program ends. Stopping is cooperative.
class RepublishThread {
 public:
  // A pass or sending that throws is logged once to log (null: the
  // process-wide log) and the thread goes on.
  RepublishThread(RepublishQueue& queue, RepublishQueue::Sender send, ClientLog* log = nullptr);
  ~RepublishThread();
  RepublishThread(const RepublishThread&) = delete;
  RepublishThread& operator=(const RepublishThread&) = delete;

  void Start();
  // Clears the running flag and waits for the pass in progress to finish.
  void Stop();
  bool Running() const { return running_; }

 private:
  void Run();

  RepublishQueue& queue_;
  RepublishQueue::Sender send_;
  ClientLog* log_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace ygz
