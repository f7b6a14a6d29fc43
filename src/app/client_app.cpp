#include "app/client_app.h"

#include "base/client_log.h"
#include "app/client_version.h"
#include "net/reply_reader.h"

namespace ygz {

ClientApp::ClientApp(ClientConfig config, TransportFactory transports, ClientLog& log, const Clock& clock)
    : config_(std::move(config)), transports_(std::move(transports)), log_(log), clock_(clock), republish_(clock) {}

std::unique_ptr<RequestClient> ClientApp::NewRequestClient() {
  RequestClientOptions options;
  options.serviceUrl = ServiceEndpoint(config_.serviceUrl);
  options.key = config_.protocolKey;
  options.session = &session_;
  options.reconnectTimer = reconnectTimer_.load();
  options.log = &log_;
  options.clock = &clock_;
  return std::make_unique<RequestClient>(transports_(), online_, std::move(options));
}

Json::Value LoginRequest(const std::string& userName, const std::string& password) {
  Json::Value request;
  request["reqType"] = "2";
  request["clientType"] = "0";
  request["clientVer"] = kClientVersion;
  request["userName"] = userName;
  request["userPwd"] = password;
  return request;
}

int ClientApp::Relogin() {
  const UserSessionData current = session_.Snapshot();
  Json::Value reply;
  NewRequestClient()->SendRequest(LoginRequest(current.userName, current.userPwd), reply);
  const ReplyReader read(reply);
  if (read.Int("loginState") == 1) {
    if (!read["userInfo"].IsObject()) {
      log_.Write("relogin 3\n");
      return 3;
    }
    UserSessionData renewed = SessionFromUserInfo(reply["userInfo"], current.userPwd);
    // The board's city choice survives a renewed session.
    renewed.CurrentCityName = current.CurrentCityName;
    renewed.CurrentCityCode = current.CurrentCityCode;
    session_.Replace(std::move(renewed));
    return 0;
  }
  if (!read.Has("message") || reply["message"].isNull()) {
    log_.Write("relogin 1\n");
    return 1;
  }
  log_.Write(read.String("message") + "relogin 2\n");
  return 2;
}

}  // namespace ygz
