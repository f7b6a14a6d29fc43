/*
 * Builds the JSON requests of the live feed (refresh, first load, one listing by id) and turns
 * replies into ListingRecords, a bounded result count and the dealt ids. Refresh and first load
 * share one request body that differs only in request type, page size and direction.
 */
#include "board/feed_requests.h"

#include <charconv>

#include "app/client_version.h"
#include "net/operations.h"

namespace ygz {

namespace {

constexpr double kLatestAddTimeMs = 32503680000000.0;

// Login data sits at the top level and the paging data under "msgRefresh"; every paging value
// except the city code and message type is sent as text.
Json::Value FeedRequest(std::string_view reqType, const UserSessionData& session, const std::string& msgType,
                        std::int32_t recordOrder, const char* pageSize, const char* direction) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqType);
  request[member::kClientType] = "0";
  request[member::kClientVer] = kClientVersion;
  // Json::Value needs an explicit 64-bit type for the id.
  request["userID"] = static_cast<Json::Int64>(session.userID);
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  Json::Value refresh(Json::objectValue);
  refresh["cityCode"] = session.CurrentCityCode;
  refresh["msgType"] = msgType;
  refresh["filter"] = "00";
  refresh["pageSize"] = pageSize;
  refresh["pageNo"] = "1";
  refresh["curentId"] = "11";
  // The record order travels as decimal text, so -1 is sent as "-1".
  refresh["recordOrder"] = std::to_string(recordOrder);
  refresh["requerDir"] = direction;
  request["msgRefresh"] = refresh;
  return request;
}

}  // namespace

Json::Value FeedRefreshRequest(const UserSessionData& session, const std::string& msgType, std::int32_t recordOrder) {
  // A refresh asks for pages of 50 in direction "1".
  return FeedRequest(reqtype::kFeedRefresh, session, msgType, recordOrder, "50", "1");
}

Json::Value FeedFirstLoadRequest(const UserSessionData& session, const std::string& msgType,
                                 std::int32_t recordOrder) {
  // A first load asks for a page of one in direction "0".
  return FeedRequest(reqtype::kFeedFirstLoad, session, msgType, recordOrder, "1", "0");
}

Json::Value ListingByIdRequest(const UserSessionData& session, std::int32_t id) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kListingsFromId);
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  // Unlike recordOrder in the feed requests, the id is sent as a JSON number.
  request["currentId"] = id;
  return request;
}

ListingRecord ListingFromReply(const ReplyReader& item) {
  ListingRecord listing;
  listing.ID = item.Double("id");
  listing.userID = item.Double("userID");
  // Milliseconds since 1970 up to the year 3000; any other time is unknown
  // (0) rather than a number no clock converts.
  const double addTime = item.Double("addTime");
  // A negative time or one beyond kLatestAddTimeMs is stored as 0.
  listing.addTime = addTime >= 0 && addTime <= kLatestAddTimeMs ? addTime : 0;
  listing.msgType = item.Int("msgType");
  listing.startCity = item.String("startCity");
  listing.endCity = item.String("endCity");
  listing.contact = item.String("contact");
  listing.phone = item.String("phone");
  listing.content = item.String("content");
  listing.state = item.Int("state");
  listing.userLevel = item.Int("userLevel");
  return listing;
}

std::vector<ListingRecord> ListingsFromReply(const ReplyReader& result) {
  std::vector<ListingRecord> listings;
  const unsigned size = result.Size();
  // Reserves for every item, even though items that fail the id check are left out.
  listings.reserve(size);
  for (unsigned i = 0; i < size; ++i) {
    const ReplyReader item = result[i];
    // Not a listing: shown it would be a blank row with id 0, and its id
    // would send the next poll back to a first load. An id beyond the
    // 32-bit range would wrap to another listing's.
    const std::optional<int> id = item.CheckedInt("id");
    // For example, an item with "id" 0, -4, a text or an out-of-range number is dropped, as is any
    // item that is not an object.
    if (!item.IsObject() || !id || *id <= 0) continue;
    listings.push_back(ListingFromReply(item));
  }
  return listings;
}

int ResultCount(const ReplyReader& reply) {
  const std::optional<int> count = reply.CheckedInt("resultCount");
  // A missing count, -3 or 100000001 all read as 0.
  return count && *count >= 0 && *count <= kMaxResultCount ? *count : 0;
}

std::vector<std::int32_t> SplitClinchViewIds(std::string_view text) {
  std::vector<std::int32_t> ids;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    // A trailing comma ends the loop, because the rest is empty, so it yields no extra part.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
    // Only leading blanks and tabs are skipped, and text after the digits is ignored: "
    // 12,\t15x,0,-3,abc" gives 12 and 15. A number too large for 32 bits fails to parse and is
    // skipped.
    if (error == std::errc() && id > 0) ids.push_back(id);
  }
  return ids;
}

}  // namespace ygz
