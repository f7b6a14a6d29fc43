#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <json/value.h>

#include "board/feed_sink.h"
#include "board/listing_cache.h"
#include "board/listing_record.h"

namespace ygz {

class ClientApp;
class RequestClient;

// Periods of the feed's workers; tests shorten them.
struct LiveFeedTiming {
  int pollIntervalMs = 2800;   // FeedThread: between two cycles
  int backlogPauseMs = 100;    // BacklogThread: after each page, and while idle
  int restartPauseMs = 200;    // after clearing the alive flag, before the new thread
  int cacheBusyCheckMs = 100;  // the backlog writer re-checks CacheBusy / retries a write
  // Backlog pages written in one transaction (one commit per page is slow);
  // fewer are written when the service has no more, a request fails or the
  // backlog stops.
  int backlogPagesPerCommit = 10;
};

// The live feed of the main window: FeedThread polls the service for newer
// listings (or reads the cache while offline) and hands them to the window;
// BacklogThread pages backwards through the service's listings into the
// cache table T_ALLINFO until a page is empty or brings nothing older than
// the one before; page reloads fill the list from that cache at the scroll
// offset. The window owns one and implements its FeedSink.
//
// Threads: Start, Stop, RestartFeed, ChangeCity, ClearCache, ReloadPage and
// Rebuild are called on the user-interface thread; the getters from any
// thread.
class LiveFeed {
 public:
  // Called repeatedly while the user-interface thread waits for a worker to
  // end or for a pause to pass: waits up to waitMs for a message and handles
  // what is waiting (a worker may be waiting inside a sent message). Empty:
  // the caller's thread is not the one the sink sends to (tests), and the
  // wait blocks until the worker's end wakes it.
  using WaitPump = std::function<void(int waitMs)>;

  // cachePath: the cache database (StoreSettings::SecondDatabasePath()).
  LiveFeed(ClientApp& app, FeedSink& sink, std::string cachePath, LiveFeedTiming timing = {});
  // Stops the workers without a pump: the window calls Stop(pump) first,
  // or a worker waiting in a sent call would never return.
  ~LiveFeed();
  LiveFeed(const LiveFeed&) = delete;
  LiveFeed& operator=(const LiveFeed&) = delete;

  // Start-up of the window: FeedThread (NewestId -1, so its first poll is a
  // first load) and BacklogThread (active). A running thread is kept.
  void StartFeed();
  void StartBacklog();
  void Start() {
    StartFeed();
    StartBacklog();
  }

  // Exit: clears the backlog's active and alive flags and feedAlive, then
  // waits for both workers to end, calling pump meanwhile.
  void Stop(const WaitPump& pump = {});
  // The flags only (returns at once); Joined() tells when both have ended.
  void RequestStop();
  bool Joined() const;

  // Feed filter and hide dealt: stop FeedThread (alive flag cleared, 200 ms,
  // joined), empty the feed list, scroll position 0, NewestId := -1, start
  // it again. The cache and the backlog are not touched.
  void RestartFeed(const WaitPump& pump = {});
  // City change, after the session's CurrentCityCode was set: stop
  // FeedThread, empty the feed list, NewestId := -1, empty T_ALLINFO,
  // BacklogOrder := -1, backlog active again, start FeedThread. A backlog
  // page of the old city that is still on its way is dropped.
  void ChangeCity(const WaitPump& pump = {});
  // Exit: "delete from [T_ALLINFO]". False when the cache could not be
  // cleared.
  bool ClearCache();

  // WM_USER+2 from the feed list (scroll limit, scroll position): empties
  // the list and fills it with the 30 cached listings at the offset.
  void ReloadPage(int limit, int position);
  // Mask and display changes: the feed list again from ShownListings.
  void Rebuild();

  // The first listing of ShownListings with this id (the feed list's item
  // data): the listing detail of a double-click.
  std::optional<ListingRecord> FindShown(std::int32_t id) const;
  // The times of the cached copies folded into this listing's row, older
  // than it, newest first (user-interface thread).
  std::vector<double> EarlierTimes(std::int32_t id);
  // Oldest first.
  std::vector<ListingRecord> ShownListings() const;

  // Feed filter: "0" all, "1" vehicle listings, "2" cargo listings. Takes
  // effect with the next request and page read; the window restarts the
  // feed after changing it.
  void SetFeedMsgType(std::string msgType);
  std::string FeedMsgType() const;
  // Re-posts of one load as one row (its newest) in pages, first loads and
  // the count, which then counts loads; takes effect like SetFeedMsgType.
  void SetFoldReposts(bool fold) { foldReposts_ = fold; }
  bool FoldReposts() const { return foldReposts_; }

  // Listings the service has for the feed, copies of re-posts included.
  int FeedCount() const { return feedCount_; }
  std::int32_t NewestId() const { return newestId_; }
  std::int32_t BacklogOrder() const { return backlogOrder_; }
  bool BacklogActive() const { return backlogActive_; }
  // Row insertions are ignored while it is false (during a restart).
  bool FeedAlive() const { return feedAlive_; }
  bool FeedRunning() const { return feedRunning_; }
  bool CacheBusy() const { return cacheBusy_; }
  int PageOffset() const { return pageOffset_; }

  // One cycle of a worker on the caller's thread, for callers that drive
  // the feed themselves while its threads are not running (tests,
  // benchmarks). FeedCycle polls while Online and reads the cache
  // otherwise; BacklogCycle fetches one page and writes what is due.
  void FeedCycle();
  void BacklogCycle();
  // Writes the backlog pages fetched but not yet written.
  void FlushBacklog();
  // The poll's handling of one reqType "3" reply for the given recordOrder
  // (-1: a first load).
  void ApplyPollReply(const Json::Value& reply, std::int32_t recordOrder);

 private:
  void FeedLoop();
  void BacklogLoop();
  void Poll();
  void ReadCacheOffline();
  void StopFeedThread(const WaitPump& pump);
  void Pause(int ms, const WaitPump& pump);
  // Until the running flag of a worker clears; the worker's end notifies wake_.
  void WaitForEnd(const std::atomic<bool>& running, const WaitPump& pump);
  void Ended(std::atomic<bool>& running);
  void MarkShownDealt(const std::vector<std::int32_t>& ids);
  // Waits on the workers' wake-up condition; true when the thread must stop.
  bool SleepFeed(int ms);
  bool SleepBacklog(int ms);

  ClientApp& app_;
  FeedSink& sink_;
  LiveFeedTiming timing_;
  // Shared by the three cache connections below.
  std::shared_ptr<ListingOrder> order_ = std::make_shared<ListingOrder>();

  mutable std::mutex msgTypeLock_;
  std::string feedMsgType_ = "0";

  // The board turns it on from its settings.
  std::atomic<bool> foldReposts_{false};
  std::atomic<bool> feedAlive_{true};
  std::atomic<bool> feedRunning_{false};
  std::atomic<std::int32_t> newestId_{-1};
  std::atomic<int> feedCount_{0};
  std::thread feedThread_;
  std::unique_ptr<RequestClient> feedClient_;
  ListingCache feedCache_;

  std::atomic<bool> backlogAlive_{true};
  std::atomic<bool> backlogActive_{true};
  std::atomic<bool> backlogRunning_{false};
  std::thread backlogThread_;
  std::unique_ptr<RequestClient> backlogClient_;
  ListingCache backlogCache_;
  // Guards generation_ and the pages not yet written, and changes of
  // backlogOrder_; held while those pages are written and while the cache is
  // cleared, so a page of the old city never lands after a city change.
  std::mutex backlogLock_;
  std::atomic<std::int32_t> backlogOrder_{-1};
  std::uint64_t generation_ = 0;
  std::vector<std::vector<ListingRecord>> backlogPages_;

  // Wakes the workers when they must stop, and a wait without a pump when a
  // worker has ended.
  std::mutex wakeLock_;
  std::condition_variable wake_;

  std::atomic<bool> cacheBusy_{false};
  std::atomic<int> pageOffset_{0};
  ListingCache pageCache_;  // user-interface thread

  mutable std::mutex shownLock_;
  std::vector<ListingRecord> shown_;
};

}  // namespace ygz
