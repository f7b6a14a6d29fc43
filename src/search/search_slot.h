#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include "search/search_request.h"
#include "search/search_sink.h"

namespace ygz {

// The state of one running search, fixed to one tab (its list and header).
// The search's thread polls (NextQuery) and applies replies; the
// user-interface thread switches fullResults when tabs are selected and
// resets the slot on restarts.
class SearchSlot {
 public:
  explicit SearchSlot(int tab) : tab_(tab) {}
  SearchSlot(const SearchSlot&) = delete;
  SearchSlot& operator=(const SearchSlot&) = delete;

  int Tab() const { return tab_; }

  // A new search in this slot: visible, nothing inserted, count 0.
  void Begin(std::string keywords, std::string cityCodes, std::string cityNames);
  // Restart (fonts, masks, display settings): the list was emptied, so the
  // next poll is a first one again and every count starts afresh.
  void Restart();

  const std::string& Keywords() const { return keywords_; }
  const std::string& CityCodes() const { return cityCodes_; }
  const std::string& CityNames() const { return cityNames_; }
  // "[" + cityNames + "]" + keywords.
  std::string Caption() const;
  // Nothing to ask: no keywords over the whole country.
  bool Idle() const { return keywords_.empty() && cityCodes_.empty(); }

  // The visible tab asks for rows; a background tab asks for counts only.
  // Going to the background remembers the count it had.
  void SetFullResults(bool full);
  bool FullResults() const { return fullResults_; }

  // The next poll: newer unless the list was scrolled to its end.
  SearchQuery NextQuery(bool endReached) const;

  // Handles the reply to query (sent by NextQuery). Rows of a "9" reply go
  // to the sink one by one; a "29" reply updates the header count.
  void ApplyReply(const SearchQuery& query, const Json::Value& reply, SearchSink& sink);

  int MatchCount() const { return matchCount_; }
  std::int32_t NewestId() const { return newestId_; }
  std::int32_t OldestId() const { return oldestId_; }

 private:
  void ApplyCount(const Json::Value& reply, SearchSink& sink);
  void ApplyNewer(const SearchQuery& query, const Json::Value& reply, SearchSink& sink);
  void ApplyOlder(const Json::Value& reply, SearchSink& sink);
  // The search sound once when the count grew since it last sounded.
  void SoundNewMatches(SearchSink& sink);
  // Rows to the tab's list, above (atTop, oldest first) or below (newest
  // first) those there; folded, a row that is a re-post of one shown merges
  // with it and the list is handed over whole (true).
  bool HandOver(SearchSink& sink, const std::vector<ListingRecord>& rows, bool atTop);
  // Matches the service counted that folding shows in another's row.
  int FoldedAway();

  const int tab_;
  std::string keywords_;
  std::string cityCodes_;
  std::string cityNames_;
  std::string msgType_ = "0";
  // Written by the user-interface thread, read by the search's thread.
  std::atomic<bool> fullResults_{true};
  std::atomic<bool> countReset_{true};
  std::atomic<int> countBase_{0};
  std::atomic<int> matchCount_{0};
  std::atomic<int> soundedCount_{0};
  std::atomic<std::int32_t> newestId_{-1};
  std::atomic<std::int32_t> oldestId_{-1};
  // The list's rows, top first, while re-posts are folded (few: a tab holds
  // what its polls brought).
  std::mutex shownLock_;
  std::vector<ListingRecord> shown_;
};

}  // namespace ygz
