#pragma once

#include <json/value.h>

#include <string_view>

#include "account_store.h"
#include "service_state.h"

namespace ygz::service {

// Operation handlers: each answers one decoded, authenticated request. They
// run with ServiceState::lock held and return the reply object; the envelope
// (and, for the login, the cipher) is applied by the caller.
using OperationHandler = Json::Value (*)(ServiceState& state, const Account& account, const Json::Value& request);
// Handlers that only read listings run without the lock, on a read-only
// connection of their own inside one read transaction.
using ReadingHandler = Json::Value (*)(sqlite3* reader, const Account& account, const Json::Value& request);

Json::Value Login(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value CityListChanges(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value SignOut(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value KeepAlive(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value FeedRefresh(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value FeedFirstLoad(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value ListingFromId(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value KeywordSearch(sqlite3* reader, const Account& account, const Json::Value& request);
Json::Value KeywordSearchCount(sqlite3* reader, const Account& account, const Json::Value& request);
Json::Value Publish(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value RepublishRecords(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value OperateOwnListings(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value Weather(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value DownloadContacts(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value SaveContact(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value DeleteContact(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value SendChat(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value FetchMessages(ServiceState& state, const Account& account, const Json::Value& request);

// A system message to one account (or 0: everyone), for the control API;
// its id, 0 on failure. Called with ServiceState::lock held.
std::int64_t AddSystemMessage(ServiceState& state, std::int64_t to, const std::string& text);

Json::Value Distance(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value IdentityCheck(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value Balance(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value ReportListing(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value ContactCard(ServiceState& state, const Account& account, const Json::Value& request);
Json::Value SendSms(ServiceState& state, const Account& account, const Json::Value& request);

// A reply that accepts the request: "responseType" (the reqType as a
// number) and "responseState" 0, as text for the reqTypes judged by text.
Json::Value AcceptReply(std::string_view reqType);
// A refusal with its message: "responseState" 1 (text or number as the
// reqType is judged); for the login "loginState" 0 instead.
Json::Value RefusalReply(std::string_view reqType, std::string_view message);

}  // namespace ygz::service
