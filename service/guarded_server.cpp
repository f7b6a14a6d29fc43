/*
 * Implements GuardedServer on top of cpp-httplib. An accepted socket is counted against its peer
 * address and handed to the waiting room. The room passes it to a worker once a whole request has
 * arrived, and Serve runs that one request through the library over a PrefetchedStream. Afterwards
 * the connection goes back to the room or is closed. Every close releases the peer's count, which
 * Admit and Release keep in peers_ under peersLock_.
 */
#include "guarded_server.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace ygz::service {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWriteTimeoutMs = 5000;

// Retries poll when a signal interrupts it. The result is also true when the peer hung up or
// errored, so the following read or write reports that instead of waiting; a timeout or a poll
// failure gives false.
bool PollFor(socket_t sock, short events, int timeoutMs) {
  pollfd entry{sock, events, 0};
  int ready;
  do {
    ready = poll(&entry, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

// Numeric flags keep this from doing any name lookup; when getnameinfo fails, ip and port keep
// their previous values.
void NumericAddress(const sockaddr_storage& address, socklen_t size, std::string& ip, int& port) {
  char host[NI_MAXHOST] = {};
  char service[NI_MAXSERV] = {};
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), size, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host;
    port = std::atoi(service);
  }
}

// A connection's stream for one request: first the bytes the waiting room
// read ahead, then the socket; reads fail once the request's deadline has
// passed.
class PrefetchedStream : public httplib::Stream {
 public:
  PrefetchedStream(socket_t sock, std::string prefetched, Clock::time_point deadline)
      : sock_(sock), prefetched_(std::move(prefetched)), deadline_(deadline) {}

  bool is_readable() const override {
    if (taken_ < prefetched_.size()) return true;
    // The time left until the request's deadline; once it has passed, reads fail instead of
    // waiting.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    return left > 0 && PollFor(sock_, POLLIN, static_cast<int>(left));
  }
  bool is_writable() const override { return PollFor(sock_, POLLOUT, kWriteTimeoutMs); }

  ssize_t read(char* ptr, size_t size) override {
    if (taken_ < prefetched_.size()) {
      // Read-ahead bytes are served before any socket read: with 10 bytes read ahead and reads of
      // 4, the reads yield 4, 4, then 2.
      const std::size_t count = std::min(size, prefetched_.size() - taken_);
      prefetched_.copy(ptr, count, taken_);
      taken_ += count;
      return static_cast<ssize_t>(count);
    }
    if (!is_readable()) return -1;
    ssize_t got;
    do {
      got = recv(sock_, ptr, size, 0);
    } while (got < 0 && errno == EINTR);
    return got;
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent;
    do {
      // MSG_NOSIGNAL makes a write to a connection the peer has closed fail with an error instead
      // of raising SIGPIPE.
      sent = send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &size) == 0) NumericAddress(address, size, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &size) == 0) NumericAddress(address, size, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  socket_t sock_;
  std::string prefetched_;
  std::size_t taken_ = 0;
  Clock::time_point deadline_;
};

}  // namespace

GuardedServer::GuardedServer()
    : room_({kKeepAliveIdle, kRequestDeadline}, [this] { return is_running(); },
            [this](WaitingRoom::Visit visit) {
              workers_.enqueue([this, visit = std::move(visit)]() mutable { Serve(std::move(visit)); });
            },
            [this](const std::string& address) { Release(address); }) {
  // Accepting only counts a connection in and hands it to the room.
  new_task_queue = [] { return new httplib::ThreadPool(2); };
}

GuardedServer::~GuardedServer() {
  // Requests in progress end; their connections go back to the room, which
  // closes them, as the server no longer runs.
  workers_.shutdown();
}

bool GuardedServer::WidenAcceptQueue() { return ::listen(svr_sock_, kAcceptQueue) == 0; }

bool GuardedServer::Admit(const std::string& address) {
  std::lock_guard guard(peersLock_);
  // operator[] creates a zero count for a new address; every socket whose peer could not be read
  // shares the "" entry.
  int& open = peers_[address];
  if (open >= kPerAddress) return false;
  ++open;
  return true;
}

void GuardedServer::Release(const std::string& address) {
  std::lock_guard guard(peersLock_);
  const auto found = peers_.find(address);
  // The entry is erased at zero, so the map holds only addresses with connections still open.
  if (found != peers_.end() && --found->second <= 0) peers_.erase(found);
}

void GuardedServer::Close(socket_t sock, const std::string& address) {
  shutdown(sock, SHUT_RDWR);
  close(sock);
  Release(address);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  std::string address;
  int port = 0;
  if (getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &size) == 0) NumericAddress(peer, size, address, port);
  // A refused socket is closed here without Release, because Admit did not count it.
  if (!Admit(address)) {
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return false;
  }
  const int on = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  WaitingRoom::Visit visit;
  visit.sock = sock;
  visit.address = std::move(address);
  room_.Enter(std::move(visit));
  return true;
}

void GuardedServer::Serve(WaitingRoom::Visit visit) {
  PrefetchedStream stream(visit.sock, std::move(visit.prefetched), visit.deadline);
  bool closed = false;
  // The request that reaches kRequestsPerConnection is told it is the last, so its answer closes
  // the connection.
  const bool ok = process_request(stream, visit.served + 1 >= kRequestsPerConnection, closed,
                                  [](httplib::Request& req) {
                                    if (req.ranges.size() > 1) req.ranges.clear();
                                  });
  // The connection ends when the request fails, when it asked to close, at the per-connection
  // limit, or when the server has stopped; otherwise it waits in the room for its next request.
  if (!ok || closed || ++visit.served >= kRequestsPerConnection || !is_running()) {
    Close(visit.sock, visit.address);
    return;
  }
  // The read-ahead was moved into the stream, so it is cleared to hand the room a known empty
  // string.
  visit.prefetched.clear();
  room_.Enter(std::move(visit));
}

}  // namespace ygz::service
