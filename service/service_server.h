#pragma once

#include <memory>
#include <string>

#include "listing_generator.h"
#include "service_state.h"

namespace ygz::service {

// The HTTP side: the service endpoint, "/version.ini" and the control API,
// with bounded bodies and a log line for every error answer.
class ServiceServer {
 public:
  ServiceServer(ServiceState& state, ListingGenerator& generator);
  ~ServiceServer();
  ServiceServer(const ServiceServer&) = delete;
  ServiceServer& operator=(const ServiceServer&) = delete;

  // Binds host:port (port 0 picks a free one); the bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop is called (from another thread).
  bool Run();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Largest request body accepted at the service endpoint: a client request's
// envelope stays under 30 kB; anything beyond 64 kB is answered with 413 and
// not read.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;
// Largest body of the other routes: a test's scripted reply may be a
// megabyte of text.
inline constexpr std::size_t kMaxOtherBodyBytes = 4 * 1024 * 1024;

}  // namespace ygz::service
