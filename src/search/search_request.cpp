/*
 * Builds the JSON body of one keyword-search poll from the session's name and password and a
 * SearchQuery.
 */
#include "search/search_request.h"

#include "net/operations.h"

namespace ygz {

// orderId -1 or 0 means no row has been seen yet, so the poll is a first page and is asked in the
// newer direction.
bool AsksNewer(const SearchQuery& query) { return query.newer || query.orderId == -1 || query.orderId == 0; }

Json::Value KeywordSearchRequest(const UserSessionData& session, const SearchQuery& query) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(query.fullResults ? reqtype::kKeywordSearch : reqtype::kKeywordSearchRoute);
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  request["pageSize"] = "30";
  request["pageNo"] = "30";
  Json::Value condition(Json::objectValue);
  condition["startCity"] = query.cityCodes;
  condition["endCity"] = "";
  condition["msgType"] = query.msgType;
  condition["keyWords"] = query.keywords;
  condition["curentId"] = "";
  condition["recordOrder"] = std::to_string(query.orderId);
  // The direction decides which side of recordOrder the service pages from.
  condition["requerDir"] = AsksNewer(query) ? "1" : "0";
  request["codition"] = condition;
  return request;
}

}  // namespace ygz
