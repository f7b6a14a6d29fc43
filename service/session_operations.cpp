/*
 * Answers the session requests: login, city-list changes, sign-out and keep-alive. Each handler
 * takes the shared state, the requesting account and the request, and starts its reply with
 * AcceptReply for its request type. Only CityListChanges reads the database, and only SignOut
 * changes feed state.
 */
#include "net/operations.h"
#include "net/reply_reader.h"
#include "operations.h"
#include "seed_data.h"
#include "sqlite_statement.h"

namespace ygz::service {

Json::Value Login(ServiceState&, const Account& account, const Json::Value&) {
  Json::Value reply = AcceptReply(reqtype::kLogin);
  // The login state is always set to 1, and userInfo copies the account's fields, with userID
  // widened to Json::Int64.
  reply[member::kLoginState] = 1;
  reply[member::kMessage] = "";
  Json::Value& info = reply[member::kUserInfo];
  info["userName"] = account.userName;
  info["userID"] = static_cast<Json::Int64>(account.userID);
  info["companyName"] = account.companyName;
  info["mobile"] = account.mobile;
  info["phones"] = account.phones;
  info["userLevel"] = account.userLevel;
  info["cityName"] = account.cityName;
  info["cityID"] = account.cityID;
  info["isFirstCall"] = account.isFirstCall;
  info["trueName"] = account.trueName;
  info["number"] = account.number;
  info["managerPhone"] = account.managerPhone;
  return reply;
}

// Every change after the client's version, in order; none for the current
// version (and for a version from the future).
Json::Value CityListChanges(ServiceState& state, const Account&, const Json::Value& request) {
  // The query returns rows whose version is greater than since, in version order. For example,
  // since 3 returns changes 4, 5 and so on.
  const int since = ReplyReader(request).Int("version");
  Json::Value reply = AcceptReply(reqtype::kCityListChanges);
  Json::Value result(Json::arrayValue);
  Statement select(state.db.Handle(),
                   "SELECT version, id, pid, name, operation FROM city_changes WHERE version > ? ORDER BY version");
  select.Bind(1, since);
  while (select.Step()) {
    Json::Value change(Json::objectValue);
    change["version"] = static_cast<Json::Int64>(select.Int(0));
    change["id"] = select.Text(1);
    change["pid"] = select.Text(2);
    change["name"] = select.Text(3);
    change["operation"] = select.Text(4);
    result.append(change);
  }
  // The reply states kCurrentCityVersion whatever rows were found, and numOfChanges equals the
  // length of result.
  reply["version"] = kCurrentCityVersion;
  reply["numOfChanges"] = result.size();
  reply["result"] = result;
  return reply;
}

Json::Value SignOut(ServiceState& state, const Account& account, const Json::Value&) {
  // Dropping the cursor makes this user's next feed poll start afresh; erasing an absent user
  // changes nothing.
  state.feed.dealCursor.erase(account.userID);
  return AcceptReply(reqtype::kSignOut);
}

Json::Value KeepAlive(ServiceState&, const Account&, const Json::Value&) { return AcceptReply(reqtype::kKeepAlive); }

}  // namespace ygz::service
