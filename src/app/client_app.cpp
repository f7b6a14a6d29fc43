/*
 * Builds request clients wired to the app's session, online state, logger, clock and reconnect
 * relay. It also logs in again with the stored credentials, turning the judged reply into the
 * numeric code that Relogin returns.
 */
#include "app/client_app.h"

#include "base/client_log.h"
#include "app/client_version.h"
#include "app/login_reply.h"
#include "net/operations.h"

namespace ygz {

ClientApp::ClientApp(ClientConfig config, TransportFactory transports, ClientLog& log, const Clock& clock)
    : config_(std::move(config)), transports_(std::move(transports)), log_(log), clock_(clock), republish_(clock) {}

std::unique_ptr<RequestClient> ClientApp::NewRequestClient() {
  RequestClientOptions options;
  options.serviceUrl = ServiceEndpoint(config_.serviceUrl);
  options.key = config_.protocolKey;
  options.session = &session_;
  // The relay is passed only if a timer is attached when the client is made; a client made earlier
  // gets null.
  options.reconnectTimer = reconnectRelay_.Attached() ? &reconnectRelay_ : nullptr;
  options.log = &log_;
  options.clock = &clock_;
  // Each call takes a new transport from the factory.
  return std::make_unique<RequestClient>(transports_(), online_, std::move(options));
}

Json::Value LoginRequest(const std::string& userName, const std::string& password) {
  Json::Value request;
  request[member::kReqType] = std::string(reqtype::kLogin);
  request[member::kClientType] = "0";
  request[member::kClientVer] = kClientVersion;
  request[member::kUserName] = userName;
  request[member::kUserPwd] = password;
  return request;
}

int ClientApp::Relogin() {
  // One snapshot supplies the name and password sent, the values the reply is judged against, and
  // the city kept.
  const UserSessionData current = session_.Snapshot();
  Json::Value reply;
  // The reply's members tell every outcome, an empty reply included.
  (void)NewRequestClient()->SendRequest(LoginRequest(current.userName, current.userPwd), reply);
  LoginJudgement judgement = JudgeLoginReply(reply, current.userName, current.userPwd);
  switch (judgement.outcome) {
    case LoginOutcome::kAccepted:
      // The board's city choice survives a renewed session.
      judgement.session.CurrentCityName = current.CurrentCityName;
      judgement.session.CurrentCityCode = current.CurrentCityCode;
      // The session is replaced only on acceptance; every other outcome leaves the old session as
      // it was.
      session_.Replace(std::move(judgement.session));
      return 0;
    case LoginOutcome::kNoUserData:
    case LoginOutcome::kBadUserData:
      log_.Write("relogin 3\n");
      return 3;
    case LoginOutcome::kNoReply:
      log_.Write("relogin 1\n");
      return 1;
    case LoginOutcome::kRefused:
      log_.Write(judgement.message + "relogin 2\n");
      return 2;
  }
  // Reached only when outcome holds a value none of the cases name; it is reported as no reply.
  return 1;
}

}  // namespace ygz
