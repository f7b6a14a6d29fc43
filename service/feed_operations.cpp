/*
 * Answers the board's feed operations: a refresh poll, a first load, and a lookup of one listing
 * by id. ReadQuery turns the request's "msgRefresh" member into a FeedQuery, and Page and
 * FeedReply then fetch a page of matching listings and wrap it in an accept reply. A refresh does
 * more: it notes the regions the user watches, reports listings dealt since that user's last poll,
 * and attaches notices. The per-user deal cursors and the poll count live in state.feed, so each
 * refresh changes them.
 */
#include <algorithm>

#include "listing_json.h"
#include "net/operations.h"
#include "operations.h"
#include "region_table.h"
#include "request_values.h"
#include "sqlite_statement.h"

namespace ygz::service {
namespace {

// Upper bound for pageSize: a missing size becomes 50, and a larger one is clamped to 50.
constexpr int kMaxPage = 50;
// Codes one feed request may name: each is matched against every listing.
constexpr std::size_t kMaxCodes = 32;
// The first-load requests ask for pages of one; the service answers with
// whole pages so the client's cache fills in a few requests.
constexpr int kBacklogPage = 50;
// Every this many feed polls the reply carries one of the seeded notices.
constexpr std::int64_t kPushEvery = 30;
// Milliseconds in a day, used to turn a notice's expire_days into an absolute expireTime.
constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;

// A recordOrder of -1 (the default) means no position, which asks for the newest page.
struct FeedQuery {
  FeedFilter filter;
  std::string cityName;
  std::int64_t recordOrder = -1;
  bool newer = true;
  int pageSize = kMaxPage;
  int pageNo = 1;
};

// Reads "msgRefresh"; an error text when a member is malformed.
std::string ReadQuery(const Json::Value& request, FeedQuery& query) {
  const Json::Value* refresh = FindMember(request, "msgRefresh");
  if (!refresh || !refresh->isObject()) return "缺少查询条件";
  // "" and "0" are the whole country; otherwise codes of regions.
  const std::optional<std::string> cities = TextMember(*refresh, "cityCode");
  // A missing cityCode and a text that RegionCodeList rejects end in the same error.
  std::optional<std::vector<std::string>> codes = cities ? RegionCodeList(*cities) : std::nullopt;
  if (!codes) return "城市代码错误";
  if (codes->size() > kMaxCodes) return "城市代码过多";
  query.filter.codes = std::move(*codes);
  // Only the first code names the reply's city: with codes {A, B}, the reply reports A's name.
  query.cityName = query.filter.codes.empty() ? "全国" : RegionNameForCode(query.filter.codes.front());
  std::optional<std::int64_t> msgType = IntegerMember(*refresh, "msgType");
  // msgType is optional, but if present it must be an integer from 0 to 2; absent means 0.
  if (refresh->isMember("msgType") && (!msgType || *msgType < 0 || *msgType > 2)) return "信息类型错误";
  query.filter.msgType = static_cast<int>(msgType.value_or(0));
  std::optional<std::int64_t> order = IntegerMember(*refresh, "recordOrder");
  if (refresh->isMember("recordOrder") && !order) return "记录编号错误";
  query.recordOrder = order.value_or(-1);
  // requerDir defaults to 1; any nonzero value asks for newer listings, and 0 asks for older ones.
  query.newer = IntegerMember(*refresh, "requerDir").value_or(1) != 0;
  query.pageSize = static_cast<int>(std::clamp<std::int64_t>(IntegerMember(*refresh, "pageSize").value_or(kMaxPage), 1,
                                                             kMaxPage));
  // pageNo is only echoed in the reply and does not choose rows; the position comes from
  // recordOrder alone.
  query.pageNo = static_cast<int>(std::clamp<std::int64_t>(IntegerMember(*refresh, "pageNo").value_or(1), 1, 1000));
  return {};
}

Json::Value PushMessage(const Statement& row, std::int64_t now) {
  Json::Value item(Json::objectValue);
  item["id"] = static_cast<Json::Int64>(row.Int(0));
  item["msgType"] = static_cast<Json::Int64>(row.Int(1));
  item["content"] = row.Text(2);
  item["linkTo"] = row.Text(3);
  item["expireType"] = static_cast<Json::Int64>(row.Int(4));
  // The expiry is now plus whole days: with expire_days 3 it is now + 259200000 ms.
  item["expireTime"] = static_cast<Json::Int64>(now + row.Int(5) * kDayMillis);
  return item;
}

Json::Value PushMessages(ServiceState& state) {
  Json::Value push(Json::arrayValue);
  FeedState& feed = state.feed;
  // Every refresh counts toward the rotation, whether or not it carries a notice.
  ++feed.pollCount;
  // Queued notices go out first, all in this one reply, and the seeded rotation is skipped for
  // this poll.
  if (!feed.queuedPush.empty()) {
    for (const Json::Value& item : feed.queuedPush) push.append(item);
    feed.queuedPush.clear();
  } else if (feed.pollCount % kPushEvery == 0) {
    Statement count(state.db.Handle(), "SELECT COUNT(*) FROM push_messages");
    std::int64_t seeded = count.Step() ? count.Int(0) : 0;
    Statement select(state.db.Handle(),
                     "SELECT id, msg_type, content, link_to, expire_type, expire_days FROM push_messages ORDER BY id "
                     "LIMIT 1 OFFSET ?");
    // Rotates through the seeded rows by id. Poll 30 takes offset 0 and poll 60 offset 1; with 3
    // rows, poll 120 wraps back to offset 0. With no rows, the select finds nothing.
    select.Bind(1, seeded > 0 ? (feed.pollCount / kPushEvery - 1) % seeded : 0);
    if (select.Step()) push.append(PushMessage(select, NowMillis()));
  }
  return push;
}

// Listings dealt since this user's last poll, as "12,15".
std::string ClinchViewIds(ServiceState& state, std::int64_t userID, const FeedFilter& filter, bool firstLoad) {
  ListingStore listings(state.db.Handle());
  auto cursor = state.feed.dealCursor.find(userID);
  // A first load, or a user with no cursor yet, only sets the cursor to the latest deal, so deals
  // from before are never reported.
  if (firstLoad || cursor == state.feed.dealCursor.end()) {
    state.feed.dealCursor[userID] = listings.LatestDealSeq();
    return {};
  }
  std::int64_t last = cursor->second;
  std::string text;
  // last is handed to DealtAfter along with the old cursor, and the cursor then takes whatever
  // value last holds after the call.
  for (std::int64_t id : listings.DealtAfter(cursor->second, filter, last)) {
    if (!text.empty()) text += ',';
    text += std::to_string(id);
  }
  cursor->second = last;
  return text;
}

Json::Value Page(ServiceState& state, const FeedQuery& query, int pageSize, std::int64_t& resultCount) {
  ListingStore listings(state.db.Handle());
  std::vector<Listing> page;
  // Without a position, this returns the newest page and the full count of matching listings; with
  // one, it returns the page beside that position, and resultCount is just the page's size.
  if (query.recordOrder <= 0) {
    page = listings.Newest(query.filter, pageSize);
    resultCount = listings.Count(query.filter);
  } else {
    page = query.newer ? listings.NewerThan(query.filter, query.recordOrder, pageSize)
                       : listings.OlderThan(query.filter, query.recordOrder, pageSize);
    resultCount = static_cast<std::int64_t>(page.size());
  }
  Json::Value result(Json::arrayValue);
  for (const Listing& listing : page) result.append(ListingToJson(listing));
  return result;
}

Json::Value FeedReply(ServiceState& state, const FeedQuery& query, std::string_view reqType, int pageSize) {
  Json::Value reply = AcceptReply(reqType);
  reply["newKey"] = "";
  Json::Value& msg = reply["msg"];
  std::int64_t resultCount = 0;
  msg["result"] = Page(state, query, pageSize, resultCount);
  msg["city"] = query.cityName;
  msg["resultCount"] = static_cast<Json::Int64>(resultCount);
  msg["pageSize"] = pageSize;
  msg["pageNo"] = query.pageNo;
  return reply;
}

}  // namespace

Json::Value FeedRefresh(ServiceState& state, const Account& account, const Json::Value& request) {
  FeedQuery query;
  if (std::string error = ReadQuery(request, query); !error.empty()) return RefusalReply(reqtype::kFeedRefresh, error);
  // A recordOrder of 0 or below asks for the newest page, newer or not.
  if (query.recordOrder <= 0) query.newer = true;
  std::int64_t now = NowMillis();
  // An empty code list is noted as the single code "", the whole country, so the generator
  // publishes for every city.
  state.feed.watched.Note(account.userID, query.filter.codes.empty() ? std::vector<std::string>{""} : query.filter.codes,
                          now);

  Json::Value reply = FeedReply(state, query, reqtype::kFeedRefresh, query.pageSize);
  // A refresh without a position counts as a first load and resets this user's deal cursor.
  reply["clinchViewIds"] = ClinchViewIds(state, account.userID, query.filter, query.recordOrder <= 0);
  reply["msg"]["pushMsg"] = PushMessages(state);
  reply["msg"]["topMsg"] = Json::Value(Json::arrayValue);
  return reply;
}

Json::Value FeedFirstLoad(ServiceState& state, const Account&, const Json::Value& request) {
  FeedQuery query;
  if (std::string error = ReadQuery(request, query); !error.empty()) return RefusalReply(reqtype::kFeedFirstLoad, error);
  // Always answers with kBacklogPage rows, whatever pageSize asks, and touches no watch list, deal
  // cursor or poll count.
  return FeedReply(state, query, reqtype::kFeedFirstLoad, kBacklogPage);
}

Json::Value ListingFromId(ServiceState& state, const Account&, const Json::Value& request) {
  std::optional<std::int64_t> id = IntegerMember(request, "currentId");
  if (!id) return RefusalReply(reqtype::kListingsFromId, "信息编号错误");
  std::optional<Listing> listing = ListingStore(state.db.Handle()).Find(*id);
  // A listing that is gone is an answer, not a refusal: the client then
  // tells the user it could not get it.
  Json::Value reply = AcceptReply(reqtype::kListingsFromId);
  // With no listing, the reply is accepted but has no "result" member.
  if (listing) reply["result"] = ListingToJson(*listing);
  return reply;
}

}  // namespace ygz::service
