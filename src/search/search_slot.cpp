#include "search/search_slot.h"

#include <vector>

#include "board/feed_requests.h"
#include "net/reply_reader.h"

namespace ygz {

void SearchSlot::Begin(std::string keywords, std::string cityCodes, std::string cityNames) {
  keywords_ = std::move(keywords);
  cityCodes_ = std::move(cityCodes);
  cityNames_ = std::move(cityNames);
  fullResults_ = true;
  countReset_ = true;
  countBase_ = 0;
  matchCount_ = 0;
  soundedCount_ = 0;
  newestId_ = -1;
  oldestId_ = -1;
}

void SearchSlot::Restart() {
  newestId_ = -1;
  oldestId_ = -1;
  // The first reply counts every match again: a background tab shows that
  // total instead of adding it to the count it had.
  matchCount_ = 0;
  soundedCount_ = 0;
  countBase_ = 0;
  countReset_ = false;
}

std::string SearchSlot::Caption() const { return "[" + cityNames_ + "]" + keywords_; }

void SearchSlot::SetFullResults(bool full) { fullResults_ = full; }

SearchQuery SearchSlot::NextQuery(bool endReached) const {
  SearchQuery query;
  query.fullResults = fullResults_;
  // A background tab only counts what is newer than its newest row.
  query.newer = !endReached || !query.fullResults;
  query.msgType = msgType_;
  query.keywords = keywords_;
  query.cityCodes = cityCodes_;
  query.orderId = query.newer ? newestId_.load() : oldestId_.load();
  return query;
}

void SearchSlot::ApplyReply(const SearchQuery& query, const Json::Value& reply, SearchSink& sink) {
  if (!sink.SearchRun()) return;
  if (!query.fullResults) {
    ApplyCount(reply, sink);
  } else if (AsksNewer(query)) {
    ApplyNewer(query, reply, sink);
  } else {
    ApplyOlder(reply, sink);
  }
}

void SearchSlot::ApplyCount(const Json::Value& reply, SearchSink& sink) {
  if (countReset_.exchange(false)) {
    countBase_ = matchCount_.load();
    sink.ShowSearchCount(tab_, countBase_);
    return;
  }
  sink.ShowSearchCount(tab_, countBase_ + ResultCount(ReplyReader(reply)));
}

void SearchSlot::SoundNewMatches(SearchSink& sink) {
  const int count = matchCount_;
  if (soundedCount_.exchange(count) != count) sink.NewMatchSound(tab_);
}

void SearchSlot::ApplyNewer(const SearchQuery& query, const Json::Value& reply, SearchSink& sink) {
  countReset_ = true;
  const ReplyReader reader(reply);
  const bool firstPage = query.orderId == -1;
  if (firstPage) matchCount_ = ResultCount(reader);
  const std::vector<ListingRecord> rows = ListingsFromReply(reader["result"]);
  std::vector<ListingRecord> taken;
  taken.reserve(rows.size());
  // Oldest first, so each row goes above the one before it; newestId moves
  // with every row, so rows left out now come with the next poll, once.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (!sink.SearchRun()) return;
    if (!firstPage && !sink.MayInsertNewer()) break;
    const std::int32_t id = ListingIdToInt32(row->ID);
    if (oldestId_ == -1) oldestId_ = id;
    taken.push_back(*row);
    newestId_ = id;
    if (!firstPage) ++matchCount_;
  }
  // The window takes the poll's rows in one message and lays them out once.
  if (!taken.empty()) sink.InsertSearchRows(tab_, taken, true);
  // One sound for the batch, not one per row.
  SoundNewMatches(sink);
  if (!taken.empty()) sink.NudgeSearchList(tab_);
  sink.RefreshSearchList(tab_);
  sink.ShowSearchCount(tab_, matchCount_);
}

void SearchSlot::ApplyOlder(const Json::Value& reply, SearchSink& sink) {
  countReset_ = true;
  const std::vector<ListingRecord> rows = ListingsFromReply(ReplyReader(reply)["result"]);
  std::vector<ListingRecord> taken;
  taken.reserve(rows.size());
  // Newest first: each row goes below the one before it.
  for (const ListingRecord& row : rows) {
    if (oldestId_ == -1) break;
    if (!sink.SearchRun()) return;
    if (!sink.PanelOpen() || !sink.MayAppendOlder()) break;
    oldestId_ = ListingIdToInt32(row.ID);
    taken.push_back(row);
  }
  if (!taken.empty()) sink.InsertSearchRows(tab_, taken, false);
  sink.RefreshSearchList(tab_);
  sink.ClearEndReached(tab_);
}

}  // namespace ygz
