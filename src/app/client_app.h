#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <json/value.h>

#include "app/client_config.h"
#include "app/republish_queue.h"
#include "app/user_session.h"
#include "base/clock.h"
#include "net/online_state.h"
#include "net/request_client.h"
#include "platform/http_transport.h"

namespace ygz {

class ClientLog;

// The application object's portable part: configuration, the link to the
// service, the session, re-publishing and re-login. The Win32 start-up owns
// one and hands it to every window.
class ClientApp {
 public:
  using TransportFactory = std::function<std::unique_ptr<HttpTransport>()>;

  ClientApp(ClientConfig config, TransportFactory transports, ClientLog& log,
            const Clock& clock = SystemClock::Instance());

  const ClientConfig& Config() const { return config_; }
  OnlineState& Online() { return online_; }
  UserSession& Session() { return session_; }
  RepublishQueue& Republish() { return republish_; }
  ClientLog& Log() { return log_; }
  const Clock& Time() const { return clock_; }

  // A request client of its own for one feature or thread, reading the
  // session and arming the main window's reconnect timer once there is one.
  std::unique_ptr<RequestClient> NewRequestClient();
  // The main window's start: the online fields start from now.
  void MarkStarted() { online_.MarkStarted(clock_.NowMs()); }
  // The main window attaches its timer and detaches it (null) before it
  // goes; clients made meanwhile reach it only through the relay.
  void SetReconnectTimer(ReconnectTimer* timer) { reconnectRelay_.Attach(timer); }

  // Re-publishing, as the publishing windows and the exit command use it.
  void AddRepublishJob(const Json::Value& request, unsigned count, unsigned intervalMinutes) {
    republish_.AddRepublishJob(request, count, intervalMinutes);
  }
  void RemoveRepublishJob(std::int64_t listingId) { republish_.RemoveRepublishJob(listingId); }
  std::size_t RepublishJobCount() const { return republish_.RepublishJobCount(); }

  // Logs in again with the session's name and password, without a dialog:
  // 0 success, 1 no reply, 2 refused, 3 reply without usable user data.
  [[nodiscard]] int Relogin();

  // Set at start-up: the first start after an installation.
  std::atomic<bool> FirstStart{false};
  // Set just before the main window runs; never cleared.
  std::atomic<bool> MainActive{false};

 private:
  ClientConfig config_;
  TransportFactory transports_;
  ClientLog& log_;
  const Clock& clock_;
  OnlineState online_;
  UserSession session_;
  RepublishQueue republish_;
  ReconnectTimerRelay reconnectRelay_;
};

// The login request ("reqType" "2") for a name and password.
Json::Value LoginRequest(const std::string& userName, const std::string& password);

}  // namespace ygz
