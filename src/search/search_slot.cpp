#include "search/search_slot.h"

#include <vector>

#include "board/feed_requests.h"
#include "board/repost_fold.h"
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
  std::lock_guard guard(shownLock_);
  shown_.clear();
}

void SearchSlot::Restart() {
  newestId_ = -1;
  oldestId_ = -1;
  {
    std::lock_guard guard(shownLock_);
    shown_.clear();
  }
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
    sink.ShowSearchCount(tab_, countBase_ - FoldedAway());
    return;
  }
  sink.ShowSearchCount(tab_, countBase_ + ResultCount(ReplyReader(reply)) - FoldedAway());
}

int SearchSlot::FoldedAway() {
  std::lock_guard guard(shownLock_);
  int away = 0;
  for (const ListingRecord& row : shown_) away += row.copies - 1;
  return away;
}

bool SearchSlot::HandOver(SearchSink& sink, const std::vector<ListingRecord>& rows, bool atTop) {
  if (rows.empty()) return false;
  if (!sink.FoldReposts()) {
    sink.InsertSearchRows(tab_, rows, atTop);
    return false;
  }
  std::lock_guard guard(shownLock_);
  std::vector<ListingRecord> merged;
  merged.reserve(shown_.size() + rows.size());
  if (atTop) merged.assign(rows.rbegin(), rows.rend());
  merged.insert(merged.end(), shown_.begin(), shown_.end());
  if (!atTop) merged.insert(merged.end(), rows.begin(), rows.end());
  std::vector<ListingRecord> folded = FoldReposts(merged);
  const bool replaced = folded.size() != merged.size();
  if (replaced) {
    sink.ReplaceSearchRows(tab_, folded);
  } else {
    sink.InsertSearchRows(tab_, rows, atTop);
  }
  shown_ = std::move(folded);
  return replaced;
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
  HandOver(sink, taken, true);
  // One sound for the batch, not one per row.
  SoundNewMatches(sink);
  if (!taken.empty()) sink.NudgeSearchList(tab_);
  sink.RefreshSearchList(tab_);
  sink.ShowSearchCount(tab_, matchCount_ - FoldedAway());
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
  // Older copies of loads shown: fewer loads than the count said.
  if (HandOver(sink, taken, false)) sink.ShowSearchCount(tab_, matchCount_ - FoldedAway());
  sink.RefreshSearchList(tab_);
  sink.ClearEndReached(tab_);
}

}  // namespace ygz
