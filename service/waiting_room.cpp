/*
 * Parks connections on one polling thread until a whole request has arrived, then hands them to
 * ready_. Enter queues a connection and writes a byte to a self-pipe. Run admits queued
 * connections, closes those past their idle time or deadline, and polls for at most kSliceMs. Read
 * drains each readable socket and uses WholeRequest to judge completeness.
 */
#include "waiting_room.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace ygz::service {
namespace {

// The room looks at the server's state this often when nothing arrives.
constexpr int kSliceMs = 50;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace

bool WholeRequest(const std::string& text) {
  const std::size_t headEnd = text.find("\r\n\r\n");
  if (headEnd == std::string::npos) return false;
  // The head keeps its last CRLF and is lowered, so each header can be found as "\r\nname:" in any
  // letter case.
  const std::string head = Lowered(std::string_view(text).substr(0, headEnd + 2));
  if (head.find("\r\ntransfer-encoding:") != std::string::npos) return true;
  const std::size_t field = head.find("\r\ncontent-length:");
  if (field == std::string::npos) return true;
  // 17 is the length of "\r\ncontent-length:", so at starts just after the colon.
  std::size_t at = field + 17;
  while (at < head.size() && (head[at] == ' ' || head[at] == '\t')) ++at;
  std::size_t length = 0;
  const std::size_t digitsStart = at;
  // At most 12 digits are read, so length cannot overflow. With a head ending at index 100 and
  // "Content-Length: 5", whole needs at least 100+4+5 = 109 bytes.
  for (; at < head.size() && std::isdigit(static_cast<unsigned char>(head[at])) && at - digitsStart < 12; ++at)
    length = length * 10 + static_cast<std::size_t>(head[at] - '0');
  // A field without digits counts as whole, so the request parser deals with it.
  if (at == digitsStart) return true;
  return text.size() >= headEnd + 4 + length;
}

WaitingRoom::WaitingRoom(Limits limits, std::function<bool()> running, std::function<void(Visit)> ready,
                         std::function<void(const std::string&)> closed)
    : limits_(limits), running_(std::move(running)), ready_(std::move(ready)), closed_(std::move(closed)) {
  // If the pipe fails, both ends stay -1 and poll ignores that entry, so arrivals are still
  // noticed within one kSliceMs timeout.
  if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
  thread_ = std::thread([this] { Run(); });
}

WaitingRoom::~WaitingRoom() {
  stop_ = true;
  // An empty visit only wakes the thread, so it sees stop_ without waiting for the poll timeout.
  Enter({});
  thread_.join();
  // Once the thread has joined, the remaining guests and the never-admitted arrivals are closed
  // here, and each one is reported through closed_.
  for (Guest& guest : guests_) Leave(guest);
  for (Visit& visit : arrivals_) {
    Guest guest{std::move(visit), Clock::now()};
    Leave(guest);
  }
  for (int fd : wake_)
    if (fd >= 0) close(fd);
}

void WaitingRoom::Enter(Visit visit) {
  if (visit.sock >= 0) {
    std::lock_guard guard(arrivalsLock_);
    arrivals_.push_back(std::move(visit));
  }
  const char byte = 0;
  // The pipe is non-blocking, so when it is full the write fails instead of stalling the caller.
  if (wake_[1] >= 0 && write(wake_[1], &byte, 1) < 0) {
    // A full pipe already wakes the room.
  }
}

void WaitingRoom::Leave(Guest& guest) {
  if (guest.visit.sock < 0) return;
  shutdown(guest.visit.sock, SHUT_RDWR);
  close(guest.visit.sock);
  guest.visit.sock = -1;
  closed_(guest.visit.address);
}

void WaitingRoom::Read(Guest& guest) {
  Visit& visit = guest.visit;
  char chunk[16384];
  while (visit.prefetched.size() < kPrefetchLimit) {
    const std::size_t room = std::min(sizeof chunk, kPrefetchLimit - visit.prefetched.size());
    const ssize_t got = recv(visit.sock, chunk, room, MSG_DONTWAIT);
    // Zero means the peer closed; any error other than would-block or an interrupt also ends the
    // connection.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      Leave(guest);
      return;
    }
    if (got < 0) break;
    if (!guest.begun) {
      guest.begun = true;
      // The deadline starts at the first byte received, not when the connection entered.
      visit.deadline = Clock::now() + limits_.requestDeadline;
    }
    visit.prefetched.append(chunk, static_cast<std::size_t>(got));
  }
  // The visit goes on once the request is whole, or once kPrefetchLimit bytes are buffered even if
  // it is unfinished.
  if (visit.prefetched.size() < kPrefetchLimit && !WholeRequest(visit.prefetched)) return;
  Visit leaving = std::move(visit);
  // Setting sock to -1 makes Run's erase drop the guest without closing the socket that now
  // belongs to ready_.
  visit.sock = -1;
  ready_(std::move(leaving));
}

void WaitingRoom::Run() {
  std::vector<pollfd> entries;
  while (!stop_) {
    {
      std::lock_guard guard(arrivalsLock_);
      for (Visit& visit : arrivals_) {
        Guest guest{std::move(visit), Clock::now()};
        // A visit that arrives with buffered bytes counts as begun, so its deadline applies
        // instead of the idle time.
        guest.begun = !guest.visit.prefetched.empty();
        guests_.push_back(std::move(guest));
      }
      arrivals_.clear();
    }
    const bool running = running_();
    const auto now = Clock::now();
    for (Guest& guest : guests_) {
      const bool late = guest.begun ? now >= guest.visit.deadline : now - guest.since >= limits_.idle;
      if (!running || late) Leave(guest);
    }
    std::erase_if(guests_, [](const Guest& guest) { return guest.visit.sock < 0; });

    entries.assign(1, pollfd{wake_[0], POLLIN, 0});
    for (const Guest& guest : guests_) entries.push_back({guest.visit.sock, POLLIN, 0});
    if (poll(entries.data(), entries.size(), kSliceMs) <= 0) continue;
    if (entries[0].revents != 0) {
      char drain[256];
      while (read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    // Guests entered after the poll began are not in entries; they are
    // looked at in the next round.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      // entries[i] matches guests_[i-1] because guests_ is changed only by the erase after this
      // loop.
      if (entries[i].revents != 0) Read(guests_[i - 1]);
    }
    std::erase_if(guests_, [](const Guest& guest) { return guest.visit.sock < 0; });
  }
}

}  // namespace ygz::service
