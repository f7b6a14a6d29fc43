#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "waiting_room.h"

namespace ygz::service {

// The HTTP server with the limits a public service needs, so that a few
// slow or hostile clients cannot stop it for everyone:
// - connections wait for their requests in a WaitingRoom, one thread for
//   all of them, and go to one of kWorkers workers only once a whole request
//   has arrived, so idle or trickling clients hold no worker;
// - an accept queue of kAcceptQueue, so that a burst of new connections is
//   not dropped;
// - at most kPerAddress connections of one peer address at a time (the ones
//   beyond are closed at once), so that one peer cannot take them all;
// - a deadline for each request: its head and body must arrive within
//   kRequestDeadline of its first byte, however slowly they trickle in;
// - an idle kept-alive connection is closed after kKeepAliveIdle, and at
//   once when the server stops;
// - TCP_NODELAY on every connection: an answer is written in parts, and
//   without it each request after the first on a kept-alive connection waits
//   for the client's delayed acknowledgement;
// - a "Range" of more than one part is ignored (the whole content is sent),
//   so a request can never ask for the same bytes many times over.
class GuardedServer : public httplib::Server {
 public:
  static constexpr std::size_t kWorkers = 128;
  static constexpr int kPerAddress = 32;
  static constexpr std::chrono::milliseconds kRequestDeadline{10000};
  static constexpr std::chrono::milliseconds kKeepAliveIdle{5000};
  static constexpr int kRequestsPerConnection = 100;
  static constexpr int kAcceptQueue = 1024;

  GuardedServer();
  ~GuardedServer() override;
  GuardedServer(const GuardedServer&) = delete;
  GuardedServer& operator=(const GuardedServer&) = delete;

  // After binding: lets kAcceptQueue connections wait to be accepted. The
  // library listens with a queue of 5, and a burst of connections beyond it
  // is dropped by the kernel, to be tried again by each client a second or
  // more later.
  bool WidenAcceptQueue();

 private:
  // An accepted connection: counted in and sent to the waiting room.
  bool process_and_close_socket(socket_t sock) override;
  // One whole request, on a worker; the connection then waits again.
  void Serve(WaitingRoom::Visit visit);
  void Close(socket_t sock, const std::string& address);
  // Counts the peer's connection in; false when it has kPerAddress already.
  bool Admit(const std::string& address);
  void Release(const std::string& address);

  std::mutex peersLock_;
  std::map<std::string, int> peers_;
  httplib::ThreadPool workers_{kWorkers};
  WaitingRoom room_;
};

}  // namespace ygz::service
