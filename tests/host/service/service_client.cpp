/*
 * Sends the client's JSON requests to a running service through RequestClient and acts as the
 * SessionSource that supplies credentials to it. Login stores the session that Request and the
 * request builders then copy into every request, so Login must succeed before those requests carry
 * a usable name, password and id. Send builds a new transport and RequestClient on every call.
 * Only settings_, online_ and log_ persist from one exchange to the next.
 */
#include "service_client.h"

#include "net/reply_reader.h"

namespace ygz::test {

// The connect limit is 2 s and both receive limits are 10 s; tests lower them through Settings()
// to force a time-out.
ServiceClient::ServiceClient(std::string baseUrl, std::string key) : baseUrl_(std::move(baseUrl)), key_(std::move(key)) {
  settings_.connectTimeoutMs = 2000;
  settings_.receiveTimeoutMs = settings_.dataReceiveTimeoutMs = 10000;
}

int ServiceClient::Send(const Json::Value& request, Json::Value& reply) {
  RequestClientOptions options;
  options.serviceUrl = ServiceEndpoint(baseUrl_);
  options.key = key_;
  options.session = this;
  options.log = &log_;
  // Because the transport is built here on each call, a change made through Settings() applies
  // from the next Send on. online_ is passed in, so its state carries over between calls.
  RequestClient client(std::make_unique<CurlHttpTransport>(settings_, log_), online_, options);
  return client.SendRequest(request, reply);
}

bool ServiceClient::Login(const std::string& userName, const std::string& password, Json::Value* reply) {
  Json::Value request(Json::objectValue);
  request["reqType"] = "2";
  request["clientType"] = "0";
  request["clientVer"] = "2.1.0";
  request["userName"] = userName;
  request["userPwd"] = password;
  Json::Value answer;
  // The result of Send is not used. Login's outcome depends only on loginState in the reply, so
  // any reply without loginState 1 gives false, whatever Send returned.
  Send(request, answer);
  // The caller receives the reply even when the login failed, which lets tests check the refusal
  // message.
  if (reply) *reply = answer;
  ReplyReader read(answer);
  if (read.Int("loginState") != 1) return false;
  // The password kept is the one passed in. The name and id come from userInfo, so a login as
  // "10001" stores the name the service reports.
  session_ = {read["userInfo"].String("userName"), password, read["userInfo"].Int64("userID")};
  return true;
}

Json::Value ServiceClient::Request(const std::string& reqType) const {
  Json::Value request(Json::objectValue);
  request["reqType"] = reqType;
  request["userName"] = session_.userName;
  request["userPwd"] = session_.userPwd;
  return request;
}

Json::Value ServiceClient::FeedRequest(const std::string& reqType, const std::string& cityCode, long long recordOrder,
                                       const std::string& direction) const {
  Json::Value request = Request(reqType);
  request["clientType"] = "0";
  request["clientVer"] = "2.1.0";
  request["userID"] = static_cast<Json::Int64>(session_.userId);
  Json::Value& refresh = request["msgRefresh"];
  refresh["cityCode"] = cityCode;
  refresh["msgType"] = "0";
  refresh["filter"] = "00";
  refresh["pageSize"] = reqType == "17" ? "1" : "50";
  refresh["pageNo"] = "1";
  refresh["curentId"] = "11";
  // recordOrder is sent as text; -1 is what the tests pass for the first page.
  refresh["recordOrder"] = std::to_string(recordOrder);
  refresh["requerDir"] = direction;
  return request;
}

// The route, message type and contacts are fixed, so every listing published this way has the same
// cities. An empty copyOfID publishes a new listing.
Json::Value ServiceClient::PublishRequest(const std::string& content, const std::string& copyOfID) const {
  Json::Value request = Request("4");
  request["userID"] = static_cast<Json::Int64>(session_.userId);
  request["copyOfID"] = copyOfID;
  request["startCity"] = "4101";
  request["endCity"] = "3101";
  request["msgType"] = "2";
  request["content"] = content;
  request["contacts"] = " 张建国 ";
  request["phone"] = " 13903711234 ";
  return request;
}

// ids may be a single id or a comma-separated list. The tests use operate 1 to delete and 2 to
// record a deal.
Json::Value ServiceClient::OperateRequest(const std::string& ids, int operate) const {
  Json::Value request = Request("13");
  request["msgID"] = ids;
  request["operate"] = operate;
  return request;
}

}  // namespace ygz::test
