#include <algorithm>

#include "listing_json.h"
#include "net/operations.h"
#include "operations.h"
#include "region_table.h"
#include "request_values.h"

namespace ygz::service {
namespace {

constexpr int kSearchPage = 30;
// A route search sends up to 40 destinations besides 5 typed keywords.
constexpr std::size_t kMaxKeywords = 64;
constexpr std::size_t kMaxCodes = 32;
// The work one search may do, in checks of one term against one listing:
// it reaches back over as many of the newest listings as the budget allows
// for its terms (kMinReach to kMaxReach), however large the table grows.
constexpr std::int64_t kTermChecks = 150000;
constexpr std::int64_t kMinReach = 500;
constexpr std::int64_t kMaxReach = 5000;

std::int64_t Reach(const FeedFilter& filter) {
  const auto terms = static_cast<std::int64_t>(filter.codes.size() + 3 * filter.keywords.size());
  return std::clamp<std::int64_t>(kTermChecks / std::max<std::int64_t>(terms, 1), kMinReach, kMaxReach);
}

// Limits the filter to the newest listings the search may reach.
void BoundSearch(ListingStore& listings, FeedFilter& filter) {
  filter.minId = std::max<std::int64_t>(listings.NewestId() - Reach(filter), 0);
}

struct SearchQuery {
  FeedFilter filter;
  std::int64_t recordOrder = -1;
  bool newer = true;
};

// The comma-separated parts of a text, empty ones dropped.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

// Reads "codition"; an error text when a member is malformed.
std::string ReadCondition(const Json::Value& request, SearchQuery& query) {
  const Json::Value* condition = FindMember(request, "codition");
  if (!condition || !condition->isObject()) return "缺少查询条件";
  // "" and "0" are the whole country; otherwise codes of regions.
  const std::optional<std::string> cities = TextMember(*condition, "startCity");
  std::optional<std::vector<std::string>> codes = cities ? RegionCodeList(*cities) : std::nullopt;
  if (!codes) return "城市代码错误";
  if (codes->size() > kMaxCodes) return "城市代码过多";
  query.filter.codes = std::move(*codes);
  const std::optional<std::string> keywords = OptionalTextMember(*condition, "keyWords");
  if (!keywords) return "关键词错误";
  query.filter.keywords = SplitCommas(*keywords);
  if (query.filter.keywords.size() > kMaxKeywords) return "关键词过多";
  std::optional<std::int64_t> msgType = IntegerMember(*condition, "msgType");
  if (condition->isMember("msgType") && (!msgType || *msgType < 0 || *msgType > 2)) return "信息类型错误";
  query.filter.msgType = static_cast<int>(msgType.value_or(0));
  std::optional<std::int64_t> order = IntegerMember(*condition, "recordOrder");
  if (condition->isMember("recordOrder") && !order) return "记录编号错误";
  query.recordOrder = order.value_or(-1);
  query.newer = query.recordOrder <= 0 || IntegerMember(*condition, "requerDir").value_or(1) != 0;
  return {};
}

}  // namespace

Json::Value KeywordSearch(sqlite3* reader, const Account&, const Json::Value& request) {
  SearchQuery query;
  if (std::string error = ReadCondition(request, query); !error.empty()) {
    return RefusalReply(reqtype::kKeywordSearch, error);
  }
  ListingStore listings(reader);
  BoundSearch(listings, query.filter);
  std::vector<Listing> page;
  std::int64_t resultCount = 0;
  if (query.recordOrder <= 0) {
    // One pass over the reach: every match counted, the newest shown.
    page = listings.Newest(query.filter, static_cast<int>(kMaxReach));
    resultCount = static_cast<std::int64_t>(page.size());
    if (page.size() > static_cast<std::size_t>(kSearchPage)) page.resize(kSearchPage);
  } else {
    page = query.newer ? listings.NewerThan(query.filter, query.recordOrder, kSearchPage)
                       : listings.OlderThan(query.filter, query.recordOrder, kSearchPage);
    resultCount = static_cast<std::int64_t>(page.size());
  }
  Json::Value reply = AcceptReply(reqtype::kKeywordSearch);
  Json::Value result(Json::arrayValue);
  for (const Listing& listing : page) result.append(ListingToJson(listing));
  reply["result"] = result;
  reply["resultCount"] = static_cast<Json::Int64>(resultCount);
  reply["pageSize"] = kSearchPage;
  reply["pageNo"] = 1;
  return reply;
}

Json::Value KeywordSearchCount(sqlite3* reader, const Account&, const Json::Value& request) {
  SearchQuery query;
  if (std::string error = ReadCondition(request, query); !error.empty()) {
    return RefusalReply(reqtype::kKeywordSearchRoute, error);
  }
  ListingStore listings(reader);
  BoundSearch(listings, query.filter);
  Json::Value reply = AcceptReply(reqtype::kKeywordSearchRoute);
  reply["resultCount"] = static_cast<Json::Int64>(query.recordOrder <= 0 ? listings.Count(query.filter)
                                                                          : listings.CountNewerThan(
                                                                                query.filter, query.recordOrder));
  return reply;
}

}  // namespace ygz::service
