/*
 * Turns saved conditions that carry an alert tick into searchable conditions, and watches each one
 * for new listings. LaneWatcher keeps one Watch per condition id across Poll calls. The first pass
 * records the newest match; later passes ask for a count above it and fetch rows only when the
 * count is positive. Alerts are held back to one per kAlertGapMs. stop_ is checked before each
 * condition and before each row fetch, and RequestStop wakes WaitForNextPass under wakeLock_.
 */
#include "search/lane_watcher.h"

#include <algorithm>
#include <chrono>

#include "board/feed_requests.h"
#include "board/line_breaking.h"
#include "board/listing_record.h"
#include "net/reply_reader.h"
#include "net/request_client.h"
#include "search/search_request.h"
#include "search/search_start.h"

namespace ygz {
namespace {

// A listing's text on one line, as the detail shows it: no line ends, no
// markup breaks.
std::string OneLine(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return StripBreaks(text);
}

}  // namespace

std::vector<LaneCondition> AlertingConditions(const std::vector<SearchHistoryRow>& saved) {
  std::vector<LaneCondition> conditions;
  for (const SearchHistoryRow& row : saved) {
    if (!row.alert) continue;
    RouteSearch route{row.startCity, row.startCode, SplitNames(row.endCity), row.keyWords};
    const SearchRequestText text{row.keyWords, route.destinations, true};
    if (CheckSearchStart(true, true, text) != SearchRefusal::kNone) continue;
    if (!StartCitiesKnown(route.startNames, route.startCodes)) continue;
    const std::string keywords = SearchKeywords(text);
    if (keywords.empty() && route.startCodes.empty()) continue;
    // For start names A and keywords b, the name is [A]b.
    conditions.push_back({row.id, "[" + route.startNames + "]" + keywords, keywords, route.startCodes,
                          std::move(route)});
  }
  return conditions;
}

std::vector<LaneAlert> LaneWatcher::Poll(RequestClient& client, const UserSessionData& session,
                                         const std::vector<LaneCondition>& conditions) {
  // Drops the watches of conditions that are no longer given, so a condition added again starts
  // afresh.
  std::erase_if(watches_, [&conditions](const auto& entry) {
    return std::none_of(conditions.begin(), conditions.end(),
                        [&entry](const LaneCondition& condition) { return condition.id == entry.first; });
  });
  std::vector<LaneAlert> alerts;
  for (const LaneCondition& condition : conditions) {
    if (stop_) break;
    Watch& watch = watches_[condition.id];
    const std::string key = condition.cityCodes + "|" + condition.keywords;
    // A changed search resets its Watch, which then primes again and counts nothing from before
    // the change.
    if (watch.key != key) {
      watch = Watch{};
      watch.key = key;
    }
    PollOne(client, session, condition, watch);
    if (watch.pending == 0) continue;
    const std::int64_t now = clock_.NowMs();
    // A clock set back does not hold alerts back for the time it went back.
    if (watch.alerted && now >= watch.lastAlertMs && now - watch.lastAlertMs < kAlertGapMs) continue;
    // Loads held back by the gap build up in pending and are told together here, then cleared.
    alerts.push_back({condition.id, condition.name, watch.pending, watch.firstText, condition.route});
    watch.alerted = true;
    watch.lastAlertMs = now;
    watch.pending = 0;
    watch.firstText.clear();
  }
  return alerts;
}

void LaneWatcher::Prime(RequestClient& client, const UserSessionData& session, const LaneCondition& condition,
                        Watch& watch) {
  SearchQuery query;
  query.keywords = condition.keywords;
  query.cityCodes = condition.cityCodes;
  Json::Value reply;
  // A failed request leaves primed false, so the next pass tries to prime again.
  if (client.SendRequest(KeywordSearchRequest(session, query), reply) != 0) return;
  // Newest first: the first row is the newest match there is.
  const std::vector<ListingRecord> rows = ListingsFromReply(ReplyReader(reply)["result"]);
  // No match gives 0, so any later match counts as new; negative ids also become 0.
  watch.newestId = rows.empty() ? 0 : std::max(0, ListingIdToInt32(rows.front().ID));
  watch.primed = true;
}

void LaneWatcher::PollOne(RequestClient& client, const UserSessionData& session, const LaneCondition& condition,
                          Watch& watch) {
  if (!watch.primed) {
    Prime(client, session, condition, watch);
    // A priming pass never counts or alerts.
    return;
  }
  SearchQuery query;
  query.fullResults = false;
  query.keywords = condition.keywords;
  query.cityCodes = condition.cityCodes;
  query.orderId = watch.newestId;
  Json::Value count;
  if (client.SendRequest(KeywordSearchRequest(session, query), count) != 0) return;
  if (ResultCount(ReplyReader(count)) <= 0 || stop_) return;
  // The count cannot tell whose they are: the rows can.
  query.fullResults = true;
  Json::Value reply;
  if (client.SendRequest(KeywordSearchRequest(session, query), reply) != 0) return;
  const std::int32_t own = ListingIdToInt32(session.userID);
  std::int32_t newest = watch.newestId;
  int fresh = 0;
  for (const ListingRecord& row : ListingsFromReply(ReplyReader(reply)["result"])) {
    const std::int32_t id = ListingIdToInt32(row.ID);
    if (id <= watch.newestId) continue;
    // newest also moves past the user's own rows, so they are not fetched again as new.
    newest = std::max(newest, id);
    if (own != 0 && ListingIdToInt32(row.userID) == own) continue;
    // Rows come newest first: the first new one is the newest.
    if (fresh++ == 0) watch.firstText = OneLine(row.content);
  }
  watch.newestId = newest;
  watch.pending += fresh;
}

bool LaneWatcher::WaitForNextPass(int ms) {
  std::unique_lock lock(wakeLock_);
  // wait_for checks the predicate before waiting, so a stop that came first returns false at once;
  // a timeout without a stop returns true.
  return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void LaneWatcher::RequestStop() {
  {
    std::lock_guard guard(wakeLock_);
    // Setting stop_ under the lock keeps a waiter from missing the wake between its check and its
    // wait.
    stop_ = true;
  }
  wake_.notify_all();
}

}  // namespace ygz
