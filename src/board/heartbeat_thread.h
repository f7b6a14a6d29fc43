#pragma once

#include <cstdint>
#include <memory>

#include "base/periodic_worker.h"

namespace ygz {

class ClientApp;
class RequestClient;

// Keeps the session with the service alive: a keep-alive request at once
// and then every 20 s on the application's clock, on a request client of
// its own. The reply is not read; a failure arms the reconnection through
// the request client. Runs from the main window's start until Stop, which
// waits for a request in progress.
class HeartbeatThread {
 public:
  static constexpr std::int64_t kPeriodMs = 20000;

  explicit HeartbeatThread(ClientApp& app, std::int64_t periodMs = kPeriodMs);
  ~HeartbeatThread();
  HeartbeatThread(const HeartbeatThread&) = delete;
  HeartbeatThread& operator=(const HeartbeatThread&) = delete;

  void Start() { worker_.Start(); }
  void Stop() { worker_.Stop(); }
  bool Running() const { return worker_.Running(); }

 private:
  void Beat();

  ClientApp& app_;
  std::unique_ptr<RequestClient> client_;
  PeriodicWorker worker_;
};

}  // namespace ygz
