/*
 * Registers the test-control HTTP routes on the service's httplib server and resets the service to
 * its seeded state. Each route is wrapped so that only loopback peers reach it and, where asked,
 * the body must parse as a JSON object. Handlers that touch the database or feed memory take
 * state.lock, the same mutex HandleServiceRequest holds while an operation runs. Fault plans go
 * into state.faults, which HandleServiceRequest consults once per incoming request. Replies are
 * styled JSON: {"ok": true} on success, or {"error": message} with a status on failure, and every
 * failure is logged.
 */
#include "control_api.h"

#include <httplib.h>

#include <map>
#include <random>

#include "account_store.h"
#include "listing_composer.h"
#include "listing_generator.h"
#include "net/hex.h"
#include "net/json_text.h"
#include "operations.h"
#include "region_table.h"
#include "request_values.h"
#include "service_log.h"
#include "service_server.h"
#include "service_state.h"
#include "sqlite_statement.h"
#include "version_file.h"

namespace ygz::service {
namespace {

// Upper bound for "count" in AddListings; the error text there spells out 1000, so the two must
// change together.
constexpr int kMaxAddedListings = 1000;

// Every route except system-message replies through here, so each gets the styled-JSON body and
// the UTF-8 content type.
void Reply(httplib::Response& res, int status, const Json::Value& body) {
  res.status = status;
  res.set_content(WriteStyledJson(body), "application/json; charset=UTF-8");
}

// Returns void so a handler can write "return Fail(...)" to log, answer and stop in one statement.
void Fail(httplib::Response& res, int status, const std::string& message) {
  LogLine("control: " + std::to_string(status) + " " + message);
  Json::Value body(Json::objectValue);
  body["error"] = message;
  Reply(res, status, body);
}

// The whole reply of routes that have nothing to return.
void Ok(httplib::Response& res) {
  Json::Value body(Json::objectValue);
  body["ok"] = true;
  Reply(res, 200, body);
}

bool FromLoopback(const httplib::Request& req) {
  return req.remote_addr.rfind("127.", 0) == 0 || req.remote_addr == "::1" || req.remote_addr == "::ffff:127.0.0.1";
}

// The control routes, each given the parsed JSON body (null for none).
using ControlHandler = std::function<void(const Json::Value& body, const httplib::Request&, httplib::Response&)>;

// The loopback check runs first, so a remote peer gets 403 before its body is looked at. With
// jsonBody false the body is never parsed and the handler gets a null Json::Value (PUT version
// reads req.body itself).
httplib::Server::Handler Guarded(ControlHandler handler, bool jsonBody) {
  return [handler = std::move(handler), jsonBody](const httplib::Request& req, httplib::Response& res) {
    if (!FromLoopback(req)) return Fail(res, 403, "control API is for loopback peers only");
    Json::Value body;
    // Text that parses but is an array or a scalar is refused here just as unparsable text is.
    if (jsonBody && !(ParseJson(req.body, body) && body.isObject())) return Fail(res, 400, "body must be a JSON object");
    handler(body, req, res);
  };
}

// The same for a body larger than the library parses itself (it caps form
// bodies at 8 KiB): a scripted reply may be a megabyte of text.
httplib::Server::HandlerWithContentReader GuardedLarge(ControlHandler handler) {
  // Unlike Guarded, this always parses a body, so the route needs a JSON object.
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& content) {
    if (!FromLoopback(req)) return Fail(res, 403, "control API is for loopback peers only");
    std::string text;
    // The receiver returns false once the text passes kMaxOtherBodyBytes, which stops the read and
    // makes content() report an incomplete body. The text can exceed the cap by at most the chunk
    // that crossed it.
    const bool whole = content([&text](const char* data, std::size_t length) {
      text.append(data, length);
      return text.size() <= kMaxOtherBodyBytes;
    });
    Json::Value body;
    // A cut-off body and a non-object body get the same 400.
    if (!whole || !(ParseJson(text, body) && body.isObject())) return Fail(res, 400, "body must be a JSON object");
    handler(body, req, res);
  };
}

// For example, "reset" becomes "/_control/reset".
std::string Route(std::string_view name) { return std::string(kControlPrefix) + std::string(name); }

// POST listings {"cityCode", "msgType" (0/absent = mixed), "count", "state",
// "userID" (an account that publishes them)} → {"ids": [...]}, oldest first.
void AddListings(ServiceState& state, const Json::Value& body, httplib::Response& res) {
  std::string code = TextMember(body, "cityCode").value_or("");
  // Both tests must pass: the code must name a known region and have at least four characters, so
  // a two-character province code is refused even when RegionNameForCode names it.
  if (RegionNameForCode(code).empty() || code.size() < 4) return Fail(res, 400, "cityCode must be a known city code");
  // Defaults: one listing, mixed kinds (0) and state 1. The state value is stored as given.
  std::int64_t count = IntegerMember(body, "count").value_or(1);
  std::int64_t msgType = IntegerMember(body, "msgType").value_or(0);
  std::int64_t listingState = IntegerMember(body, "state").value_or(1);
  if (count < 1 || count > kMaxAddedListings || msgType < 0 || msgType > 2)
    return Fail(res, 400, "count must be 1 to 1000 and msgType 0, 1 or 2");

  // The lock is held for the whole batch, so no operation on the main connection interleaves with
  // it.
  std::lock_guard guard(state.lock);
  std::optional<Account> owner;
  // Without "userID" the listings keep whatever publisher fields ComposeListing gave them.
  if (std::optional<std::int64_t> userID = IntegerMember(body, "userID")) {
    owner = AccountStore(state.db.Handle()).FindById(*userID);
    if (!owner) return Fail(res, 400, "userID is not an account");
  }
  // Seeded once per process and reused by later calls; it is only touched while state.lock is
  // held.
  static std::mt19937 random(std::random_device{}());
  ListingStore listings(state.db.Handle());
  Json::Value ids(Json::arrayValue);
  sqlite3* db = state.db.Handle();
  // One transaction for the batch: a failed insert rolls back every listing added earlier in this
  // call, and the reply then carries no ids.
  Exec(db, "BEGIN IMMEDIATE");
  for (std::int64_t i = 0; i < count; ++i) {
    Listing listing = ComposeListing(random, code, NowMillis());
    if (msgType != 0) {
      // Compose again until the kind matches, so the text fits the kind.
      while (listing.msgType != msgType) listing = ComposeListing(random, code, NowMillis());
    }
    // Overrides the composed state with the requested one for every listing in the batch.
    listing.state = static_cast<int>(listingState);
    if (owner) {
      // Copies the account's id, level, name and mobile, so the listing looks published by it.
      listing.userID = owner->userID;
      listing.userLevel = owner->userLevel;
      listing.contact = owner->trueName;
      listing.phone = owner->mobile;
    }
    // Insert returns 0 on failure; any other value is the new row's id.
    std::int64_t id = listings.Insert(listing);
    if (id == 0) {
      Exec(db, "ROLLBACK");
      return Fail(res, 500, "insert failed");
    }
    // Ids are appended in insert order, which is why the reply lists the oldest first.
    ids.append(static_cast<Json::Int64>(id));
  }
  if (!Exec(db, "COMMIT")) return Fail(res, 500, "commit failed");
  Json::Value reply(Json::objectValue);
  reply["ids"] = ids;
  Reply(res, 200, reply);
}

// POST faults {"kind": "refuse" | "delay" | "drop" | "reply" | "handled-drop" | "handled-late" | "none",
//              "count", "delayMs", "reply" (an object) or "replyHex" (the body's bytes), "reqType"}.
void PlanFaults(ServiceState& state, const Json::Value& body, httplib::Response& res) {
  std::string kind = TextMember(body, "kind").value_or("");
  // Default is one matching request and no delay. A count of 0 is accepted; the upper limits are
  // 100000 requests and 600000 ms (ten minutes).
  std::int64_t count = IntegerMember(body, "count").value_or(1);
  std::int64_t delayMs = IntegerMember(body, "delayMs").value_or(0);
  if (count < 0 || count > 100000 || delayMs < 0 || delayMs > 600000)
    return Fail(res, 400, "count or delayMs out of range");
  // Kind names are matched exactly and case-sensitively against this table.
  const std::map<std::string, FaultKind, std::less<>> kinds = {
      {"refuse", FaultKind::kRefuse}, {"delay", FaultKind::kDelay}, {"drop", FaultKind::kDrop},
      {"reply", FaultKind::kReply},   {"handled-drop", FaultKind::kHandledDrop},
      {"handled-late", FaultKind::kHandledLate}, {"none", FaultKind::kNone}};
  auto planned = kinds.find(kind);
  if (planned == kinds.end()) return Fail(res, 400, "kind must be refuse, delay, drop, reply, handled-drop, handled-late or none");
  std::string raw;
  if (const std::optional<std::string> hex = TextMember(body, "replyHex")) {
    const std::optional<std::string> bytes = HexDecode(*hex);
    // An odd digit count, an undecodable string or zero bytes are all refused, so raw is never
    // empty when "replyHex" is present.
    if (!bytes || bytes->empty() || hex->size() % 2 != 0) return Fail(res, 400, "replyHex must be bytes in hex");
    raw = *bytes;
  }
  // Only "reply" needs a payload. The other kinds accept a missing "reply" and "replyHex".
  if (planned->second == FaultKind::kReply && !body["reply"].isObject() && raw.empty())
    return Fail(res, 400, "a reply fault needs a \"reply\" object or \"replyHex\"");
  const std::string reqType = TextMember(body, "reqType").value_or("");
  // body["reply"] on a const value yields null when the member is absent; reqType is passed as
  // given and is empty when absent.
  state.faults.Set(planned->second, static_cast<int>(count), static_cast<int>(delayMs), body["reply"], raw, reqType);
  Ok(res);
}

}  // namespace

// All of the reset runs under state.lock, so no operation sees a database that is reset while the
// memory is not.
bool ResetService(ServiceState& state) {
  std::lock_guard guard(state.lock);
  std::string error;
  // On failure nothing in memory is cleared and the version file is left as it was.
  if (!state.db.ResetToSeed(error)) {
    LogLine("reset failed: " + error);
    return false;
  }
  // A fresh FeedState also drops the pushes queued by the push route.
  state.feed = FeedState{};
  state.chatRate.Clear();
  state.smsRate.Clear();
  // Authenticate answers from this cache before reading the database, so cached credentials would
  // otherwise outlive the reseeded accounts.
  state.logins.Clear();
  state.faults.Clear();
  state.journal.Clear();
  // The version-file write is the last step, and its result decides the return value.
  return WriteVersionFile(state.VersionFile(), DefaultVersionFile());
}

// state and generator are captured by reference, so both must outlive the server.
void RegisterControlApi(httplib::Server& server, ServiceState& state, ListingGenerator& generator) {
  server.Post(Route("reset"), Guarded([&state](const Json::Value&, const httplib::Request&, httplib::Response& res) {
                if (!ResetService(state)) return Fail(res, 500, "reset failed");
                Ok(res);
              }, false));
  server.Post(Route("listings"), Guarded([&state](const Json::Value& body, const httplib::Request&,
                                                  httplib::Response& res) { AddListings(state, body, res); }, true));
  // Marks listings as dealt; the body is {"ids": [...]}.
  server.Post(Route("deal"), Guarded([&state](const Json::Value& body, const httplib::Request&, httplib::Response& res) {
                const Json::Value* ids = FindMember(body, "ids");
                if (!ids || !ids->isArray()) return Fail(res, 400, "ids must be an array");
                std::vector<std::int64_t> list;
                // Every id is checked before the database is touched, so one non-integer refuses
                // the whole request. An empty array is passed on to MarkDealt.
                for (const Json::Value& id : *ids) {
                  if (!id.isInt64()) return Fail(res, 400, "ids must be integers");
                  list.push_back(id.asInt64());
                }
                std::lock_guard guard(state.lock);
                if (!ListingStore(state.db.Handle()).MarkDealt(list)) return Fail(res, 500, "update failed");
                Ok(res);
              }, true));
  // Uses the large-body wrapper because a scripted reply may run to a megabyte.
  server.Post(Route("faults"), GuardedLarge([&state](const Json::Value& body, const httplib::Request&,
                                                     httplib::Response& res) { PlanFaults(state, body, res); }));
  // The raw request body becomes the version file as is; it is not parsed as JSON and no lock is
  // taken.
  server.Put(Route("version"), Guarded([&state](const Json::Value&, const httplib::Request& req, httplib::Response& res) {
               if (!WriteVersionFile(state.VersionFile(), req.body)) return Fail(res, 500, "cannot write version file");
               Ok(res);
             }, false));
  server.Delete(Route("version"), Guarded([&state](const Json::Value&, const httplib::Request&,
                                                   httplib::Response& res) {
                  // The error_code overload does not throw, so a missing file or a failed removal
                  // still answers 200.
                  std::error_code error;
                  std::filesystem::remove(state.VersionFile(), error);
                  Ok(res);
                }, false));
  server.Get(Route("requests"), Guarded([&state](const Json::Value&, const httplib::Request&, httplib::Response& res) {
               Json::Value reply(Json::objectValue);
               // HandleServiceRequest adds each request it could decode to this journal, in
               // arrival order.
               reply["requests"] = state.journal.All();
               Reply(res, 200, reply);
             }, false));
  server.Delete(Route("requests"), Guarded([&state](const Json::Value&, const httplib::Request&,
                                                    httplib::Response& res) {
                  state.journal.Clear();
                  Ok(res);
                }, false));
  server.Post(Route("rate"), Guarded([&generator](const Json::Value& body, const httplib::Request&,
                                                  httplib::Response& res) {
                // The value must be numeric and from 0 to 6000, and the double is passed to the
                // generator unchanged. Generator calls are not guarded by state.lock.
                const Json::Value* rate = FindMember(body, "rate");
                if (!rate || !rate->isNumeric() || rate->asDouble() < 0 || rate->asDouble() > 6000)
                  return Fail(res, 400, "rate must be a number from 0 to 6000");
                generator.SetRate(rate->asDouble());
                Ok(res);
              }, true));
  server.Post(Route("push"), Guarded([&state](const Json::Value& body, const httplib::Request&, httplib::Response& res) {
                Json::Value item(Json::objectValue);
                // Defaults: id 1000, msgType 1 and expireType 1. The expiry is always now plus
                // 86400000 ms (24 hours), whatever the body says.
                item["id"] = static_cast<Json::Int64>(IntegerMember(body, "id").value_or(1000));
                item["msgType"] = static_cast<Json::Int64>(IntegerMember(body, "msgType").value_or(1));
                item["content"] = TextMember(body, "content").value_or("");
                item["linkTo"] = TextMember(body, "linkTo").value_or("");
                item["expireType"] = static_cast<Json::Int64>(IntegerMember(body, "expireType").value_or(1));
                item["expireTime"] = static_cast<Json::Int64>(NowMillis() + 24LL * 3600 * 1000);
                std::lock_guard guard(state.lock);
                // Queued in feed memory under the lock, not in the database, so ResetService
                // discards it.
                state.feed.queuedPush.push_back(item);
                Ok(res);
              }, true));
  server.Post(Route("weather"), Guarded([&state](const Json::Value& body, const httplib::Request&,
                                                 httplib::Response& res) {
                const std::string code = TextMember(body, "cityCode").value_or("");
                const Json::Value* days = FindMember(body, "days");
                if (!days || !days->isArray()) return Fail(res, 400, "days must be an array");
                // All days are validated before anything is deleted, so a bad day leaves the
                // city's old rows in place.
                for (const Json::Value& day : *days) {
                  if (!day.isObject() || !IntegerMember(day, "minTemp") || !IntegerMember(day, "maxTemp") ||
                      !IntegerMember(day, "type") || !TextMember(day, "info"))
                    return Fail(res, 400, "a day needs minTemp, maxTemp, type and info");
                }
                std::lock_guard guard(state.lock);
                sqlite3* db = state.db.Handle();
                // Replaces the city's forecast: existing rows go first, then one row per day. An
                // empty "days" array just deletes them.
                if (!Statement(db, "DELETE FROM weather WHERE city_code = ?").Bind(1, code).Run())
                  return Fail(res, 500, "delete failed");
                int index = 0;
                for (const Json::Value& day : *days) {
                  Statement insert(db, "INSERT INTO weather (city_code, day, min_temp, max_temp, info, type) "
                                       "VALUES (?, ?, ?, ?, ?, ?)");
                  // Days are numbered from 0 in array order, and the values were checked above, so
                  // the dereferences are reached only with members present.
                  if (!insert.Bind(1, code).Bind(2, index++).Bind(3, *IntegerMember(day, "minTemp"))
                           .Bind(4, *IntegerMember(day, "maxTemp")).Bind(5, *TextMember(day, "info"))
                           .Bind(6, *IntegerMember(day, "type")).Run())
                    return Fail(res, 500, "insert failed");
                }
                Ok(res);
              }, true));
  server.Post(Route("system-message"), Guarded([&state](const Json::Value& body, const httplib::Request&,
                                                        httplib::Response& res) {
                // "to" defaults to 0 when absent; AddSystemMessage receives it as is.
                const std::int64_t to = IntegerMember(body, "to").value_or(0);
                const std::string text = TextMember(body, "text").value_or("");
                if (text.empty()) return Fail(res, 400, "text must be a non-empty string");
                std::lock_guard guard(state.lock);
                const std::int64_t id = AddSystemMessage(state, to, text);
                // AddSystemMessage returns 0 on failure, otherwise the new message's id.
                if (id == 0) return Fail(res, 500, "insert failed");
                Json::Value reply(Json::objectValue);
                reply["id"] = static_cast<Json::Int64>(id);
                // Written directly rather than through Reply, so the status stays at httplib's
                // default.
                res.set_content(reply.toStyledString(), "application/json");
              }, true));
}

}  // namespace ygz::service
