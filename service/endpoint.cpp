/*
 * Turns one raw request body into an EndpointAnswer: status, body and a flag that is set when no
 * answer is to be sent. The body is decoded from its reqJSON envelope, checked against the planned
 * fault and recorded in the journal, then authenticated through the login cache or the database.
 * It is then dispatched by reqType, either to an operation handler under state.lock or to a
 * reading handler on a read-only connection. The reply is encoded per reqType, as encrypted GBK
 * hex or plain UTF-8 JSON. Planned faults can drop, delay, refuse or script the answer, at fixed
 * points before or after handling.
 */
#include "endpoint.h"

#include <chrono>
#include <map>
#include <thread>

#include "net/hex.h"
#include "net/json_text.h"
#include "net/operations.h"
#include "net/request_envelope.h"
#include "operations.h"
#include "platform/code_page_conversion.h"
#include "request_values.h"
#include "service_log.h"

namespace ygz::service {
namespace {

// Built once on first use. Each handler receives the whole ServiceState and is always called with
// state.lock held.
const std::map<std::string, OperationHandler, std::less<>>& Handlers() {
  static const std::map<std::string, OperationHandler, std::less<>> handlers = {
      {std::string(reqtype::kLogin), &Login},
      {std::string(reqtype::kFeedRefresh), &FeedRefresh},
      {std::string(reqtype::kPublish), &Publish},
      {std::string(reqtype::kCityListChanges), &CityListChanges},
      {std::string(reqtype::kSignOut), &SignOut},
      {std::string(reqtype::kOwnListingOperation), &OperateOwnListings},
      {std::string(reqtype::kKeepAlive), &KeepAlive},
      {std::string(reqtype::kListingsFromId), &ListingFromId},
      {std::string(reqtype::kFeedFirstLoad), &FeedFirstLoad},
      {std::string(reqtype::kWeather), &Weather},
      {std::string(reqtype::kSendChat), &SendChat},
      {std::string(reqtype::kAddressBook), &DownloadContacts},
      {std::string(reqtype::kSaveContact), &SaveContact},
      {std::string(reqtype::kDeleteContact), &DeleteContact},
      {std::string(reqtype::kFetchMessages), &FetchMessages},
      {std::string(reqtype::kDistance), &Distance},
      {std::string(reqtype::kIdentityCheck), &IdentityCheck},
      {std::string(reqtype::kBalance), &Balance},
      {std::string(reqtype::kReportListing), &ReportListing},
      {std::string(reqtype::kContactCard), &ContactCard},
      {std::string(reqtype::kSendSms), &SendSms},
      {std::string(reqtype::kRepublishFromHistory), &RepublishRecords},
  };
  return handlers;
}

// These handlers get only a database handle, so they can run on a reader connection without the
// lock.
const std::map<std::string, ReadingHandler, std::less<>>& ReadingHandlers() {
  static const std::map<std::string, ReadingHandler, std::less<>> handlers = {
      {std::string(reqtype::kKeywordSearch), &KeywordSearch},
      {std::string(reqtype::kKeywordSearchRoute), &KeywordSearchCount},
  };
  return handlers;
}

// A reading handler's reply: on a read-only connection in one read
// transaction (its statements see one state of the file), outside the lock;
// under the lock on the main connection when no reader could be opened.
Json::Value ReadOutsideLock(ServiceState& state, ReadingHandler handler, const Account& account,
                            const Json::Value& request) {
  ServiceDatabase::Reader reader(state.db);
  // Falls back to the main connection under the lock when no reader opens or BEGIN fails, so the
  // reply is produced either way.
  if (!reader.Handle() || sqlite3_exec(reader.Handle(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::lock_guard guard(state.lock);
    return handler(state.db.Handle(), account, request);
  }
  Json::Value reply = handler(reader.Handle(), account, request);
  sqlite3_exec(reader.Handle(), "COMMIT", nullptr, nullptr, nullptr);
  return reply;
}

// The reply as it travels: the login reply in GBK, encrypted and hex; the
// others as UTF-8 JSON text.
std::string EncodeReply(const ServiceState& state, std::string_view reqType, const Json::Value& reply) {
  std::string text = WriteStyledJson(reply);
  // ReplyIsEncrypted picks the encrypted form by reqType; the styled JSON is converted to GBK
  // before encryption.
  if (ReplyIsEncrypted(reqType)) return EncryptToHex(Utf8ToGbk(text), state.cipher);
  return text;
}

EndpointAnswer Malformed(std::string_view why) {
  LogLine("400 " + std::string(why));
  // The refusal carries an empty reqType because the request could not be read, and it is never
  // encrypted.
  return {400, WriteStyledJson(RefusalReply("", "请求格式错误")), false};
}

// The inner request of a body "reqJSON=<envelope>" and the envelope's uid;
// nothing, with the reason in problem, when the form, the envelope, the hex
// or the cipher is wrong.
std::optional<Json::Value> DecodeBody(const ServiceState& state, std::string_view body, std::string& problem,
                                      std::int32_t& uid) {
  std::optional<RequestEnvelope> envelope = ParseEnvelopeBody(body);
  if (!envelope) {
    problem = "body is not a reqJSON form with an envelope";
    return std::nullopt;
  }
  // uid is set as soon as the envelope parses, even when a later step fails.
  uid = envelope->uid;
  // Checked separately so the logged problem tells bad hex apart from data that does not decrypt.
  if (!HexDecode(envelope->data)) {
    problem = "envelope data is not hex";
    return std::nullopt;
  }
  std::optional<Json::Value> request = DecodeRequestData(envelope->data, state.cipher);
  if (!request || !request->isObject()) {
    problem = "envelope data does not decrypt to a JSON object (wrong key?)";
    return std::nullopt;
  }
  return request;
}

// The user and the outcome; never the password.
void LogOutcome(std::string_view reqType, std::string_view userName, std::string_view outcome) {
  // Both the reqType and the user name are cut to 40 bytes in the log.
  constexpr std::size_t kShown = 40;
  LogLine("reqType " + std::string(reqType.substr(0, kShown)) + " user \"" + std::string(userName.substr(0, kShown)) +
          "\": " + std::string(outcome));
}

// The account of a request's credentials. The slow digest check runs
// outside the global lock, and once per login.
std::optional<Account> Authenticate(ServiceState& state, const std::string& userName, const std::string& password) {
  // A cache hit skips both the database and the digest check. On any failure nothing is
  // remembered.
  if (std::optional<Account> known = state.logins.Find(userName, password)) return known;
  std::optional<std::pair<Account, PasswordDigest>> login;
  {
    // The lock covers only the account lookup; VerifyPassword runs after it is released.
    std::lock_guard guard(state.lock);
    login = AccountStore(state.db.Handle()).FindLogin(userName);
  }
  if (!login || !VerifyPassword(password, login->second)) return std::nullopt;
  state.logins.Remember(userName, password, login->first);
  return login->first;
}

// In slices, so that stopping the service never waits for a delay.
void Wait(const ServiceState& state, int delayMs) {
  // Sleeps in 20 ms slices and returns at most about one slice after state.stopping is set; a
  // delay of 0 returns at once.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
  while (!state.stopping && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

EndpointAnswer HandleServiceRequest(ServiceState& state, std::string_view body) {
  std::string problem;
  std::int32_t uid = 0;
  std::optional<Json::Value> request = DecodeBody(state, body, problem, uid);
  // The fault is taken before the body is validated, so a malformed request also uses up a planned
  // fault; its reqType is then "".
  const Fault fault = state.faults.Next(request ? RequestType(*request) : "");
  // Only decoded requests reach the journal.
  if (request) state.journal.Add(*request);
  // A drop wins even over a malformed body: status 0, no body and the flag set.
  if (fault.kind == FaultKind::kDrop) {
    LogLine("request dropped (control)");
    return {0, {}, true};
  }
  if (!request) return Malformed(problem);

  const std::string reqType = RequestType(*request);
  const std::string userName = TextMember(*request, "userName").value_or("");
  // A delay only adds latency; the request is then handled normally.
  if (fault.kind == FaultKind::kDelay) Wait(state, fault.delayMs);
  if (fault.kind == FaultKind::kRefuse) {
    LogOutcome(reqType, userName, "refused (control)");
    return {200, EncodeReply(state, reqType, RefusalReply(reqType, "服务器繁忙，请稍后再试")), false};
  }

  if (fault.kind == FaultKind::kReply) {
    LogOutcome(reqType, userName, "scripted reply (control)");
    // Raw bytes go out exactly as planned, without encryption, whatever the reqType; a reply
    // object is encoded like a real reply.
    if (!fault.rawReply.empty()) return {200, fault.rawReply, false};
    return {200, EncodeReply(state, reqType, fault.reply), false};
  }

  auto handler = Handlers().find(reqType);
  auto reading = ReadingHandlers().find(reqType);
  // An unknown reqType is answered 400 before any credential is checked.
  if (handler == Handlers().end() && reading == ReadingHandlers().end()) {
    LogOutcome(reqType, userName, "unknown reqType");
    return {400, EncodeReply(state, reqType, RefusalReply(reqType, "不支持的请求类型")), false};
  }
  std::optional<Account> account = Authenticate(state, userName, TextMember(*request, "userPwd").value_or(""));
  if (!account) {
    LogOutcome(reqType, userName, "wrong user name or password");
    return {200, EncodeReply(state, reqType, RefusalReply(reqType, "用户名或密码错误")), false};
  }
  // The operations that carry the user's id outside must carry this user's.
  if (CarriesUserId(reqType) && uid != static_cast<std::int32_t>(account->userID)) {
    LogOutcome(reqType, userName, "envelope uid is not the user's");
    return {200, EncodeReply(state, reqType, RefusalReply(reqType, "用户身份不符")), false};
  }
  // A handler that refuses puts the reason in "message", which is what the outcome log reads.
  Json::Value reply;
  if (reading != ReadingHandlers().end()) {
    // Reading handlers run outside the lock; every other handler runs with it held.
    reply = ReadOutsideLock(state, reading->second, *account, *request);
  } else {
    std::lock_guard guard(state.lock);
    reply = handler->second(state, *account, *request);
  }
  const std::string message = TextMember(reply, "message").value_or("");
  LogOutcome(reqType, userName, message.empty() ? "ok" : "refused: " + message);
  // The handler has already run and its changes stay, but the client gets no answer.
  if (fault.kind == FaultKind::kHandledDrop) {
    LogLine("answer dropped after the request was handled (control)");
    return {0, {}, true};
  }
  // Here the delay comes after handling, so the change is made before the late answer leaves.
  if (fault.kind == FaultKind::kHandledLate) Wait(state, fault.delayMs);
  return {200, EncodeReply(state, reqType, reply), false};
}

}  // namespace ygz::service
