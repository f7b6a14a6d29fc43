#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/user_session.h"
#include "base/clock.h"
#include "search/route_search.h"
#include "search/search_history.h"

namespace ygz {

class RequestClient;

// A saved condition with its "提醒" tick, as the watcher asks for it.
struct LaneCondition {
  std::int64_t id = 0;
  std::string name;       // the caption its search tab shows: "[" + start cities + "]" + keywords
  std::string keywords;   // normalised, as a search sends them
  std::string cityCodes;  // "" for the whole country
  RouteSearch route;      // what a click on its alert searches
};

// New loads on a watched lane, for the tray's balloon.
struct LaneAlert {
  std::int64_t conditionId = 0;
  std::string name;
  int newCount = 0;        // new loads since the last alert of the condition
  std::string firstText;   // the newest of them, line breaks removed
  RouteSearch route;
};

// The ticked conditions that can be searched: a condition a search would
// refuse (too many keywords or destinations, unknown start cities) or one
// with nothing to search (no keywords over the whole country) is left out.
std::vector<LaneCondition> AlertingConditions(const std::vector<SearchHistoryRow>& saved);

// Watches the alerting conditions for loads that are new since it began, with
// the count request ("29") above the newest match it has seen; only when
// that counts some it fetches them ("9") to leave out the user's own
// listings and to read the first one's text. A condition alerts at most once
// a minute (on the clock it is given); loads that arrive meanwhile are kept
// and told with its next alert. A changed condition starts afresh.
// Poll runs on one thread at a time; RequestStop may come from any.
class LaneWatcher {
 public:
  static constexpr std::int64_t kAlertGapMs = 60000;
  static constexpr int kPollIntervalMs = 2800;  // the pace of a search

  explicit LaneWatcher(const Clock& clock) : clock_(clock) {}

  // One pass over the conditions; the alerts due now. Conditions no longer
  // given are forgotten. A failed request changes nothing (the next pass
  // asks again).
  std::vector<LaneAlert> Poll(RequestClient& client, const UserSessionData& session,
                              const std::vector<LaneCondition>& conditions);

  // Pauses before the next pass; false at once when stopped (also when the
  // stop came first).
  bool WaitForNextPass(int ms);
  // Ends the pause and the pass in progress after its current request.
  void RequestStop();
  bool Stopping() const { return stop_; }

 private:
  struct Watch {
    std::string key;               // the condition's search, to notice a change
    bool primed = false;           // newestId holds the newest match at the start
    std::int32_t newestId = 0;     // newest match seen (0: none)
    int pending = 0;               // new loads not yet told
    std::string firstText;         // the newest of them
    bool alerted = false;
    std::int64_t lastAlertMs = 0;
  };

  void PollOne(RequestClient& client, const UserSessionData& session, const LaneCondition& condition,
               Watch& watch);
  void Prime(RequestClient& client, const UserSessionData& session, const LaneCondition& condition, Watch& watch);

  const Clock& clock_;
  std::map<std::int64_t, Watch> watches_;
  std::atomic<bool> stop_{false};
  std::mutex wakeLock_;
  std::condition_variable wake_;
};

}  // namespace ygz
