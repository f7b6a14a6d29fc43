#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/des_cipher.h"
#include "net/online_state.h"
#include "net/reconnect_timer.h"
#include "platform/http_transport.h"

namespace ygz {

class Clock;
class ClientLog;

// The logged-in user as the request client needs it: the id for the
// envelope's "uid" and the name and password for the sign-out request.
struct SessionCredentials {
  std::string userName;
  std::string userPwd;
  std::int64_t userId = 0;
};

// Where the request client reads the session (the user session implements
// it and answers with a snapshot taken under its lock).
class SessionSource {
 public:
  virtual ~SessionSource() = default;
  virtual SessionCredentials Credentials() const = 0;
};

struct RequestClientOptions {
  // The full endpoint URL, e.g. ServiceEndpoint("http://127.0.0.1:8080").
  std::string serviceUrl;
  // The protocol key (eight bytes); a key of another length fails every
  // exchange with -1.
  std::string key = std::string(kProductKey);
  // No session: uid 0 and an empty name and password in the sign-out.
  const SessionSource* session = nullptr;
  // No main window yet: no timer is armed or killed.
  ReconnectTimer* reconnectTimer = nullptr;
  // Null: the process-wide log and the system clock.
  ClientLog* log = nullptr;
  const Clock* clock = nullptr;
};

// "http://host:port" (no trailing slash) followed by the service path.
std::string ServiceEndpoint(std::string_view base);

// Sends one request to the service and decodes its reply, keeping the shared
// online state, refusal counters and reconnect timer. One client belongs to
// one thread at a time; any number of clients may share one OnlineState.
class RequestClient {
 public:
  RequestClient(std::unique_ptr<HttpTransport> transport, OnlineState& online, RequestClientOptions options);

  // request: a JSON object with "reqType" (a string) and the operation's
  // members. Returns 0 with the decoded reply object, or -1: reply null, or
  // the decoded reply when the service refused the request.
  // A request text over kMaxRequestTextBytes, or an encrypted reply of
  // more than kMaxEncryptedReplyChars, gives -1 before sending or decoding.
  [[nodiscard]] int SendRequest(const Json::Value& request, Json::Value& reply);
  // After a -1 without a reply: true when the request cannot have reached
  // the service (not encoded, or no connection made); false when it was
  // sent and its answer was lost, late or broken, so the service may have
  // carried it out.
  bool NeverSent() const { return neverSent_; }

  HttpTransport& Transport() { return *transport_; }

  // Consecutive refusals from which the client signs out.
  static constexpr int kSignOutAfterRefusals = 10;

 private:
  // Returns true when the refusal signed the user out.
  bool Refused(OnlineState::Counter counter, std::string_view timerTag);
  void ArmReconnect(std::string_view tag);

  std::unique_ptr<HttpTransport> transport_;
  bool neverSent_ = true;
  OnlineState& online_;
  RequestClientOptions options_;
  std::optional<DesCipher> cipher_;
  ClientLog& log_;
  const Clock& clock_;
};

}  // namespace ygz
