#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ygz::service {

// Connections waiting for their next request, watched by one thread, so
// that idle or slowly trickling clients hold no worker: a connection goes
// to a worker only once a whole request (head and body, up to kPrefetchLimit
// bytes) has arrived. A connection is closed when no request begins within
// the idle time, when a begun request is not complete by its deadline, when
// the peer closes it, and at once when the server no longer runs.
class WaitingRoom {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kPrefetchLimit = 256 * 1024;

  struct Visit {
    socket_t sock = -1;
    std::string address;  // the peer's, as the connection cap counts it
    int served = 0;       // requests already answered on this connection
    std::string prefetched;
    Clock::time_point deadline{};  // for the rest of the request
  };
  struct Limits {
    std::chrono::milliseconds idle;
    std::chrono::milliseconds requestDeadline;
  };
  // ready gets a connection with a whole request (or kPrefetchLimit bytes of
  // one); closed is told of every connection the room closes.
  WaitingRoom(Limits limits, std::function<bool()> running, std::function<void(Visit)> ready,
              std::function<void(const std::string& address)> closed);
  ~WaitingRoom();
  WaitingRoom(const WaitingRoom&) = delete;
  WaitingRoom& operator=(const WaitingRoom&) = delete;

  // Takes a connection to wait for its next request (from any thread).
  void Enter(Visit visit);

 private:
  struct Guest {
    Visit visit;
    Clock::time_point since;
    bool begun = false;
  };
  void Run();
  void Leave(Guest& guest);
  // Reads what has arrived; the guest goes to ready_ once its request is
  // whole, or is closed.
  void Read(Guest& guest);

  Limits limits_;
  std::function<bool()> running_;
  std::function<void(Visit)> ready_;
  std::function<void(const std::string&)> closed_;
  int wake_[2] = {-1, -1};
  std::mutex arrivalsLock_;
  std::vector<Visit> arrivals_;
  std::vector<Guest> guests_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Whether text holds a whole HTTP request: the head, and as many body bytes
// as its Content-Length names (a head without one has no body; a chunked or
// unreadable one is left to the request parser).
bool WholeRequest(const std::string& text);

}  // namespace ygz::service
