/*
 * Handles publishing, batch republishing, and deleting or dealing a user's own listings. Each
 * handler checks the whole request first through ReadListing and ReadOriginal, refusing on the
 * first error, and writes only after that. Copies point at the root of their chain through RootOf,
 * so a copy's originId names a first publication, and MarkDealt or Delete on that root reaches
 * every copy. The daily limit of 1000 counts from local midnight; going over it gives an accepted
 * reply with state 2, not a refusal.
 */
#include <algorithm>
#include <ctime>

#include "listing_store.h"
#include "net/operations.h"
#include "operations.h"
#include "region_table.h"
#include "request_values.h"
#include "sqlite_statement.h"
#include "text/code_page.h"
#include "text_rules.h"

namespace ygz::service {
namespace {

constexpr std::int64_t kDailyLimit = 1000;
constexpr std::size_t kMaxContentWidth = 2000;
constexpr std::size_t kMaxFieldWidth = 200;
constexpr std::size_t kMaxOperatedIds = 100;
constexpr Json::ArrayIndex kMaxRepublishedRecords = 10;

// Midnight of the current local day, in milliseconds since 1970.
std::int64_t StartOfToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

// The listing a publish request describes, or an error text.
std::string ReadListing(const Account& account, const Json::Value& request, Listing& listing) {
  std::optional<std::int64_t> msgType = IntegerMember(request, "msgType");
  if (!msgType || (*msgType != 1 && *msgType != 2)) return "信息类型错误";
  const std::optional<std::string> content = TextMember(request, "content");
  if (!content || !HasVisibleCharacter(*content)) return "信息内容不能为空";
  if (GbkWidth(*content) > kMaxContentWidth) return "信息内容过长";
  // The start is a region of the directory; nothing stands in for it.
  const std::optional<std::string> startCode = TextMember(request, "startCity");
  if (!startCode || startCode->empty()) return "出发地不能为空";
  if (!IsRegionCode(*startCode)) return "出发地错误";
  // No destination ("") is the whole country.
  const std::optional<std::string> endCodes = TextMember(request, "endCity");
  if (!endCodes || (!endCodes->empty() && !AreRegionCodes(*endCodes))) return "目的地错误";
  const std::optional<std::string> contacts = TextMember(request, "contacts");
  const std::optional<std::string> phone = TextMember(request, "phone");
  if (!contacts || !phone) return "联系方式错误";
  if (GbkWidth(*contacts) > kMaxFieldWidth || GbkWidth(*phone) > kMaxFieldWidth) return "联系方式过长";

  listing.userID = account.userID;
  listing.userLevel = account.userLevel;
  listing.msgType = static_cast<int>(*msgType);
  listing.startCode = *startCode;
  // The city names are looked up from the codes and stored alongside startCode, which the feed
  // filters on.
  listing.startCity = RegionNameForCode(*startCode);
  listing.endCity = RegionNamesForCodes(*endCodes);
  listing.content = *content;
  listing.contact = *contacts;
  listing.phone = *phone;
  listing.addTime = NowMillis();
  return {};
}

// The first publication a listing id belongs to (itself for an original).
std::int64_t RootOf(const Listing& listing) { return listing.originId != 0 ? listing.originId : listing.id; }

// The original a copy names: the user's own, open and not deleted; its
// root in root, or an error text.
std::string ReadOriginal(ListingStore& listings, const Account& account, std::int64_t originalId,
                         std::int64_t& root) {
  // Find hides deleted listings, so a deleted original is refused here.
  std::optional<Listing> original = listings.Find(originalId);
  if (!original) return "原信息不存在或已删除";
  if (original->userID != account.userID) return "不能重发他人的信息";
  if (original->state == 2) return "已成交的信息不能再次发布";
  root = RootOf(*original);
  return {};
}

}  // namespace

Json::Value Publish(ServiceState& state, const Account& account, const Json::Value& request) {
  Listing listing;
  if (std::string error = ReadListing(account, request, listing); !error.empty())
    return RefusalReply(reqtype::kPublish, error);

  ListingStore listings(state.db.Handle());
  // The id of the reply that published the original, as the client got it
  // (an integer) or as text; none for a first publication.
  const std::optional<std::int64_t> copyOf = IdOrEmptyMember(request, "copyOfID");
  if (!copyOf) return RefusalReply(reqtype::kPublish, "信息编号错误");
  if (*copyOf != 0) {
    // The root goes straight into listing.originId.
    if (std::string error = ReadOriginal(listings, account, *copyOf, listing.originId); !error.empty())
      return RefusalReply(reqtype::kPublish, error);
  }

  Json::Value reply = AcceptReply(reqtype::kPublish);
  // The limit is only checked once the request is known to be valid, and before the insert.
  if (listings.CountPublishedSince(account.userID, StartOfToday()) >= kDailyLimit) {
    reply["state"] = 2;
    return reply;
  }
  std::int64_t id = listings.Insert(listing);
  if (id == 0) return RefusalReply(reqtype::kPublish, "发布失败，请重试");
  reply["state"] = 1;
  reply["msgID"] = static_cast<Json::Int64>(id);
  return reply;
}

// "operate" 1 deletes, 2 marks dealt; every listing named must be the
// user's own, or nothing changes.
Json::Value OperateOwnListings(ServiceState& state, const Account& account, const Json::Value& request) {
  auto refuse = [](std::string_view message) {
    Json::Value reply = RefusalReply(reqtype::kOwnListingOperation, message);
    reply["isSucceed"] = 0;
    return reply;
  };
  std::optional<std::int64_t> operate = IntegerMember(request, "operate");
  if (!operate || (*operate != 1 && *operate != 2)) return refuse("操作类型错误");
  std::optional<std::vector<std::int64_t>> ids;
  // msgID is either text holding a list parsed by IdList, with at most 100 ids, or a single
  // positive integer.
  if (std::optional<std::string> text = TextMember(request, "msgID"))
    ids = IdList(*text, kMaxOperatedIds);
  else if (std::optional<std::int64_t> single = IntegerMember(request, "msgID"); single && *single > 0)
    ids = std::vector<std::int64_t>{*single};
  if (!ids) return refuse("信息编号错误");

  ListingStore listings(state.db.Handle());
  std::vector<std::int64_t> roots;
  // Every id is checked before any write, so one foreign or missing id refuses the whole request.
  for (std::int64_t id : *ids) {
    std::optional<Listing> listing = listings.Find(id);
    if (!listing) return refuse("信息不存在或已删除");
    if (listing->userID != account.userID) return refuse("不能操作他人的信息");
    // Acting on roots means naming a copy also changes the original and all its copies. Repeated
    // roots do no harm: a second MarkDealt pass finds nothing open, and a second Delete sets the
    // same flag.
    roots.push_back(RootOf(*listing));
  }
  sqlite3* db = state.db.Handle();
  // One transaction covers every root, so a failure part way through is rolled back as a whole.
  bool ok = Exec(db, "BEGIN IMMEDIATE");
  ok = ok && (*operate == 2 ? listings.MarkDealt(roots) : listings.Delete(roots));
  if (!ok || !Exec(db, "COMMIT")) {
    Exec(db, "ROLLBACK");
    return refuse("操作失败，请重试");
  }
  Json::Value reply = AcceptReply(reqtype::kOwnListingOperation);
  reply["isSucceed"] = 1;
  return reply;
}

// "record": up to ten copies of the user's own listings, published in one
// go; one bad record refuses them all, so nothing is half done.
Json::Value RepublishRecords(ServiceState& state, const Account& account, const Json::Value& request) {
  const std::string_view type = reqtype::kRepublishFromHistory;
  const Json::Value& records = request["record"];
  // Between one and ten records are accepted.
  if (!records.isArray() || records.empty() || records.size() > kMaxRepublishedRecords)
    return RefusalReply(type, "重发记录错误");
  ListingStore listings(state.db.Handle());
  std::vector<Listing> copies;
  for (const Json::Value& record : records) {
    if (!record.isObject()) return RefusalReply(type, "重发记录错误");
    Listing copy;
    if (std::string error = ReadListing(account, record, copy); !error.empty()) return RefusalReply(type, error);
    const std::optional<std::int64_t> original = IdOrEmptyMember(record, "copyOfID");
    // Every record must name a nonzero original.
    if (!original || *original == 0) return RefusalReply(type, "信息编号错误");
    if (std::string error = ReadOriginal(listings, account, *original, copy.originId); !error.empty())
      return RefusalReply(type, error);
    copies.push_back(std::move(copy));
  }
  Json::Value reply = AcceptReply(type);
  const auto today = listings.CountPublishedSince(account.userID, StartOfToday());
  // The whole batch must fit under the limit. For example, 995 listings today plus 6 copies makes
  // 1001, which is over 1000, so the reply is state 2 and nothing is inserted.
  if (today + static_cast<std::int64_t>(copies.size()) > kDailyLimit) {
    reply["state"] = 2;
    return reply;
  }
  sqlite3* db = state.db.Handle();
  bool ok = Exec(db, "BEGIN IMMEDIATE");
  Json::Value ids(Json::arrayValue);
  for (const Listing& copy : copies) {
    // Stops after the first failed insert; its 0 id is appended, but the reply is dropped when the
    // transaction rolls back.
    if (!ok) break;
    const std::int64_t id = listings.Insert(copy);
    ok = id != 0;
    ids.append(static_cast<Json::Int64>(id));
  }
  if (!ok || !Exec(db, "COMMIT")) {
    Exec(db, "ROLLBACK");
    return RefusalReply(type, "发布失败，请重试");
  }
  reply["state"] = 1;
  reply["msgIDs"] = ids;
  return reply;
}

}  // namespace ygz::service
