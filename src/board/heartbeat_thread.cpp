/*
 * Sends keep-alive requests from a PeriodicWorker that runs Beat under the operation "keep-alive
 * (14)" and logs into the application's log on its clock.
 */
#include "board/heartbeat_thread.h"

#include <json/value.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "net/operations.h"

namespace ygz {

HeartbeatThread::HeartbeatThread(ClientApp& app, std::int64_t periodMs)
    : app_(app), worker_("keep-alive (14)", &app.Log(), app.Time(), periodMs, [this] { Beat(); }) {}

// Stops the worker first, so no beat is still using the client or the application while the object
// goes away.
HeartbeatThread::~HeartbeatThread() { worker_.Stop(); }

void HeartbeatThread::Beat() {
  // The request client is made on the worker thread at the first beat and reused by every later
  // beat.
  if (!client_) client_ = app_.NewRequestClient();
  // A snapshot: a re-login on another thread may replace the session.
  const UserSessionData session = app_.Session().Snapshot();
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kKeepAlive);
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  Json::Value reply;
  (void)client_->SendRequest(request, reply);
}

}  // namespace ygz
