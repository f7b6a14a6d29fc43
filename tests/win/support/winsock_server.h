/*
 * The constructor binds a loopback listener, reads back its port and, given a handler, starts
 * Serve on a thread of its own. Each request is recorded under the mutex before the handler sees
 * it, so Received() can be called from the test's thread while the server runs. The destructor
 * sets the stop flag and joins the thread before closing the listener and calling WSACleanup, the
 * counterpart of the constructor's WSAStartup.
 */
#pragma once

// A small HTTP server on 127.0.0.1 inside the Windows test process (a
// Winsock thread), answering each request with what the test's function
// returns; or, when silent, a listening socket that never accepts.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ygz::test {

class WinsockServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };
  using Handler = std::function<Reply(const std::string& head, const std::string& body)>;

  // Without a handler the server listens but never accepts.
  explicit WinsockServer(Handler handler = nullptr) : handler_(std::move(handler)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the zeroed address leaves the choice of a free port to the system; getsockname
    // reads it back.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (handler_) thread_ = std::thread([this] { Serve(); });
  }

  ~WinsockServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    closesocket(listener_);
    WSACleanup();
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  // Every request received so far: the head (request line and headers) and the body.
  std::vector<std::pair<std::string, std::string>> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void Serve() {
    while (!stop_) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(listener_, &readable);
      timeval wait{0, 50000};
      // A timeout or error just loops again, so stop_ is looked at every 50 ms or so; connections
      // are handled one at a time.
      if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
      SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) continue;
      HandleClient(client);
      closesocket(client);
    }
  }

  void HandleClient(SOCKET client) {
    std::string data;
    char buffer[65536];
    std::size_t headEnd = std::string::npos;
    std::size_t contentLength = 0;
    for (;;) {
      // The request is complete once the head, the blank line and Content-Length bytes of body are
      // in: a head ending at 120 with length 30 needs 154 bytes.
      if (headEnd != std::string::npos && data.size() >= headEnd + 4 + contentLength) break;
      const int n = recv(client, buffer, sizeof buffer, 0);
      // A connection that closes or fails before the request is complete gets no reply and is not
      // recorded.
      if (n <= 0) return;
      data.append(buffer, static_cast<std::size_t>(n));
      if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
        std::string head = data.substr(0, headEnd);
        // Only a lowercased copy is searched, so the recorded head keeps its case; 17 is the
        // length of the searched text, and stoul skips the spaces after the colon.
        for (char& c : head) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        const std::size_t at = head.find("\r\ncontent-length:");
        if (at != std::string::npos) contentLength = std::stoul(head.substr(at + 17));
      }
    }
    const std::string head = data.substr(0, headEnd);
    const std::string body = data.substr(headEnd + 4, contentLength);
    {
      std::lock_guard lock(mutex_);
      received_.emplace_back(head, body);
    }
    const Reply reply = handler_(head, body);
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    for (std::size_t sent = 0; sent < response.size();) {
      const int n = send(client, response.data() + sent, static_cast<int>(response.size() - sent), 0);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    shutdown(client, SD_SEND);
  }

  Handler handler_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> received_;
};

}  // namespace ygz::test
