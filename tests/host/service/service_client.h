#pragma once

// The client's own request path (RequestClient on the libcurl transport)
// pointed at a running ygz-service, with a session like the client keeps.
#include <json/value.h>

#include <memory>
#include <string>

#include "base/client_log.h"
#include "net/online_state.h"
#include "net/request_client.h"
#include "platform/curl_http_transport.h"

namespace ygz::test {

class ServiceClient : public SessionSource {
 public:
  explicit ServiceClient(std::string baseUrl, std::string key = std::string(kProductKey));

  // SendRequest on a new RequestClient, as most features do.
  int Send(const Json::Value& request, Json::Value& reply);
  // Logs in; on success the session's name, password and id are kept for
  // the requests below (and the envelope's uid).
  bool Login(const std::string& userName, const std::string& password, Json::Value* reply = nullptr);

  // Requests with the session's "userName" and "userPwd" already filled in.
  Json::Value Request(const std::string& reqType) const;
  Json::Value FeedRequest(const std::string& reqType, const std::string& cityCode, long long recordOrder,
                          const std::string& direction = "1") const;
  Json::Value PublishRequest(const std::string& content, const std::string& copyOfID = "") const;
  Json::Value OperateRequest(const std::string& ids, int operate) const;

  SessionCredentials Credentials() const override { return session_; }
  OnlineState& Online() { return online_; }
  HttpSettings& Settings() { return settings_; }

 private:
  std::string baseUrl_;
  std::string key_;
  HttpSettings settings_;
  OnlineState online_;
  ClientLog log_;
  SessionCredentials session_;
};

}  // namespace ygz::test
