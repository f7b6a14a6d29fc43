#include "board/live_feed.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/client_app.h"
#include "base/work_guard.h"
#include "board/feed_requests.h"
#include "board/repost_fold.h"
#include "net/reply_reader.h"
#include "net/request_client.h"

namespace ygz {

namespace {

// The longest a pumping wait lasts before it looks at the worker again: a
// worker's end wakes the condition, not the thread's message queue.
constexpr int kPumpSliceMs = 10;

}  // namespace

LiveFeed::LiveFeed(ClientApp& app, FeedSink& sink, std::string cachePath, LiveFeedTiming timing)
    : app_(app),
      sink_(sink),
      timing_(timing),
      feedCache_(cachePath, order_),
      backlogCache_(cachePath, order_),
      pageCache_(std::move(cachePath), order_) {}

LiveFeed::~LiveFeed() { Stop(); }

void LiveFeed::StartFeed() {
  if (feedRunning_) return;
  if (feedThread_.joinable()) feedThread_.join();
  // A new client per thread picks up the window's reconnect timer.
  feedClient_ = app_.NewRequestClient();
  feedAlive_ = true;
  feedRunning_ = true;
  feedThread_ = std::thread([this] {
    FeedLoop();
    Ended(feedRunning_);
  });
}

void LiveFeed::StartBacklog() {
  if (backlogRunning_) return;
  if (backlogThread_.joinable()) backlogThread_.join();
  backlogClient_ = app_.NewRequestClient();
  backlogAlive_ = true;
  backlogActive_ = true;
  backlogRunning_ = true;
  backlogThread_ = std::thread([this] {
    BacklogLoop();
    Ended(backlogRunning_);
  });
}

void LiveFeed::RequestStop() {
  {
    std::lock_guard guard(wakeLock_);
    backlogActive_ = false;
    backlogAlive_ = false;
    feedAlive_ = false;
  }
  wake_.notify_all();
}

bool LiveFeed::Joined() const { return !feedRunning_ && !backlogRunning_; }

void LiveFeed::Ended(std::atomic<bool>& running) {
  {
    std::lock_guard guard(wakeLock_);
    running = false;
  }
  wake_.notify_all();
}

void LiveFeed::WaitForEnd(const std::atomic<bool>& running, const WaitPump& pump) {
  if (!pump) {
    std::unique_lock lock(wakeLock_);
    wake_.wait(lock, [&running] { return !running; });
    return;
  }
  while (running) pump(kPumpSliceMs);
}

void LiveFeed::Stop(const WaitPump& pump) {
  RequestStop();
  WaitForEnd(feedRunning_, pump);
  WaitForEnd(backlogRunning_, pump);
  if (feedThread_.joinable()) feedThread_.join();
  if (backlogThread_.joinable()) backlogThread_.join();
}

void LiveFeed::StopFeedThread(const WaitPump& pump) {
  {
    std::lock_guard guard(wakeLock_);
    feedAlive_ = false;
  }
  wake_.notify_all();
  Pause(timing_.restartPauseMs, pump);
  WaitForEnd(feedRunning_, pump);
  if (feedThread_.joinable()) feedThread_.join();
}

// The pause is real time whatever clock the application reads: a restart
// gives the old worker this long to leave its request.
void LiveFeed::Pause(int ms, const WaitPump& pump) {
  if (!pump) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  using std::chrono::steady_clock;
  const auto end = steady_clock::now() + std::chrono::milliseconds(ms);
  for (auto now = steady_clock::now(); now < end; now = steady_clock::now()) {
    pump(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count()));
  }
}

void LiveFeed::RestartFeed(const WaitPump& pump) {
  StopFeedThread(pump);
  sink_.ClearFeedList();
  sink_.ResetFeedScroll();
  newestId_ = -1;
  StartFeed();
}

void LiveFeed::ChangeCity(const WaitPump& pump) {
  StopFeedThread(pump);
  sink_.ClearFeedList();
  newestId_ = -1;
  {
    std::lock_guard guard(backlogLock_);
    ++generation_;
    backlogPages_.clear();
    pageCache_.Clear();
    backlogOrder_ = -1;
    backlogActive_ = true;
  }
  wake_.notify_all();
  sink_.RedrawFeed();
  StartFeed();
}

bool LiveFeed::ClearCache() {
  std::lock_guard guard(backlogLock_);
  ++generation_;
  backlogPages_.clear();
  return pageCache_.Clear();
}

void LiveFeed::SetFeedMsgType(std::string msgType) {
  std::lock_guard guard(msgTypeLock_);
  feedMsgType_ = std::move(msgType);
}

std::string LiveFeed::FeedMsgType() const {
  std::lock_guard guard(msgTypeLock_);
  return feedMsgType_;
}

std::optional<ListingRecord> LiveFeed::FindShown(std::int32_t id) const {
  std::lock_guard guard(shownLock_);
  for (const ListingRecord& listing : shown_) {
    if (ListingIdToInt32(listing.ID) == id) return listing;
  }
  return std::nullopt;
}

std::vector<double> LiveFeed::EarlierTimes(std::int32_t id) {
  std::vector<double> times;
  for (const ListingRecord& copy : pageCache_.EarlierCopies(id)) times.push_back(copy.addTime);
  return times;
}

std::vector<ListingRecord> LiveFeed::ShownListings() const {
  std::lock_guard guard(shownLock_);
  return shown_;
}

bool LiveFeed::SleepFeed(int ms) {
  std::unique_lock lock(wakeLock_);
  return wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !feedAlive_; });
}

bool LiveFeed::SleepBacklog(int ms) {
  std::unique_lock lock(wakeLock_);
  return wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !backlogAlive_; });
}

// ---- FeedThread ----

void LiveFeed::FeedLoop() {
  WorkGuard guard("feed (3)", &app_.Log());
  while (feedAlive_) {
    guard.Run([this] { FeedCycle(); });
    if (SleepFeed(timing_.pollIntervalMs)) break;
  }
}

void LiveFeed::FeedCycle() {
  if (app_.Online().Online()) {
    Poll();
  } else {
    ReadCacheOffline();
  }
}

void LiveFeed::Poll() {
  if (!feedAlive_) return;
  if (!feedClient_) feedClient_ = app_.NewRequestClient();
  std::int32_t recordOrder = newestId_;
  Json::Value reply;
  const int sent = feedClient_->SendRequest(FeedRefreshRequest(app_.Session().Snapshot(), FeedMsgType(), recordOrder),
                                            reply);
  if (sent != 0 || !feedAlive_) return;
  if (recordOrder == 0) recordOrder = -1;
  ApplyPollReply(reply, recordOrder);
}

void LiveFeed::ApplyPollReply(const Json::Value& reply, std::int32_t recordOrder) {
  const ReplyReader read(reply);
  const ReplyReader msg = read["msg"];
  const bool firstLoad = recordOrder == -1 || recordOrder == 0;

  const std::vector<std::int32_t> dealt = SplitClinchViewIds(read.String("clinchViewIds"));
  if (msg["pushMsg"].Size() > 0) sink_.StorePushMessages(msg["pushMsg"].Value());

  const int resultCount = ResultCount(msg);
  if (firstLoad) {
    feedCount_ = resultCount;
    std::lock_guard guard(shownLock_);
    shown_.clear();
  }

  // Oldest first, so the newest ends on top; all of them or, while the
  // window holds insertion back, none: leaving NewestId as it is makes the
  // next poll ask again for the listings not taken.
  const std::vector<ListingRecord> listings = ListingsFromReply(msg["result"]);
  FeedPollHandOver poll;
  std::vector<ListingRecord> taken;
  if (!listings.empty() && feedAlive_ && (firstLoad || sink_.MayInsertRows())) {
    taken.assign(listings.rbegin(), listings.rend());
    newestId_ = ListingIdToInt32(listings.front().ID);
  }
  const bool fold = foldReposts_;
  poll.listings = fold ? ygz::FoldReposts(taken) : taken;
  if (firstLoad) {
    std::lock_guard guard(shownLock_);
    shown_ = poll.listings;
  } else {
    poll.inserted = static_cast<int>(poll.listings.size());
    feedCount_ += static_cast<int>(taken.size());
  }

  // One commit: the dealt marks and, unless this is a first load (the
  // backlog caches those listings), the new listings.
  feedCache_.ApplyPoll(dealt, firstLoad ? std::vector<ListingRecord>{} : taken);
  // Folded, the count is of the loads the cache holds (the service counts
  // copies), at least those the first load shows.
  int shownCount = feedCount_;
  if (fold) {
    // The service counts copies: those known to fold away come off, from
    // the cache (kept by its order) or, before the backlog wrote, the first page.
    const std::string msgType = FeedMsgType();
    const int cachedAway = feedCache_.Count(msgType) - feedCache_.Count(msgType, true);
    const int pageAway = static_cast<int>(taken.size() - poll.listings.size());
    shownCount = std::max(shownCount - std::max(cachedAway, pageAway), static_cast<int>(poll.listings.size()));
  }
  if (!dealt.empty()) MarkShownDealt(dealt);
  poll.dealt = dealt;
  poll.countText = std::to_string(shownCount);
  poll.range = shownCount;
  poll.reportsNew = !firstLoad;
  sink_.HandOverPoll(poll);
}

void LiveFeed::MarkShownDealt(const std::vector<std::int32_t>& ids) {
  std::lock_guard guard(shownLock_);
  for (ListingRecord& listing : shown_) {
    if (std::find(ids.begin(), ids.end(), ListingIdToInt32(listing.ID)) != ids.end()) listing.state = 2;
  }
}

void LiveFeed::ReadCacheOffline() {
  const std::int32_t newest = newestId_;
  const std::string msgType = FeedMsgType();
  const std::vector<ListingRecord> rows =
      newest == -1 ? feedCache_.ReadPage(0, msgType, foldReposts_) : feedCache_.ReadNewer(newest);
  if (!rows.empty()) {
    if (!feedAlive_) return;
    newestId_ = ListingIdToInt32(rows[0].ID);
    sink_.InsertListings(std::vector<ListingRecord>(rows.rbegin(), rows.rend()), true);
  }
  sink_.SetFeedCountText(std::to_string(feedCache_.Count(msgType, foldReposts_)));
  sink_.RedrawFeed();
}

// ---- BacklogThread ----

void LiveFeed::BacklogLoop() {
  WorkGuard guard("backlog (17)", &app_.Log());
  while (backlogAlive_) {
    while (backlogAlive_ && backlogActive_) {
      guard.Run([this] { BacklogCycle(); });
      if (SleepBacklog(timing_.backlogPauseMs)) return;
    }
    if (SleepBacklog(timing_.backlogPauseMs)) return;
  }
}

void LiveFeed::BacklogCycle() {
  if (!backlogClient_) backlogClient_ = app_.NewRequestClient();
  std::uint64_t generation = 0;
  {
    std::lock_guard guard(backlogLock_);
    generation = generation_;
  }
  const std::int32_t order = backlogOrder_;
  Json::Value reply;
  if (backlogClient_->SendRequest(FeedFirstLoadRequest(app_.Session().Snapshot(), FeedMsgType(), order), reply) != 0) {
    // Nothing fetched stays unwritten while the service is away.
    FlushBacklog();
    return;
  }
  std::vector<ListingRecord> page = ListingsFromReply(ReplyReader(reply)["msg"]["result"]);
  bool due = false;
  {
    std::lock_guard guard(backlogLock_);
    // The city changed while this page was on its way.
    if (generation != generation_) return;
    // A page that does not reach below the previous one would be asked for
    // again and again: the service has nothing older to give.
    const bool stalled = !page.empty() && order > 0 && ListingIdToInt32(page.back().ID) >= order;
    if (page.empty() || stalled) {
      backlogActive_ = false;
      due = !backlogPages_.empty();
    } else {
      backlogOrder_ = ListingIdToInt32(page.back().ID);
      backlogPages_.push_back(std::move(page));
      due = static_cast<int>(backlogPages_.size()) >= std::max(timing_.backlogPagesPerCommit, 1);
    }
  }
  if (due) FlushBacklog();
}

void LiveFeed::FlushBacklog() {
  for (;;) {
    // The page reader has the cache: wait for it.
    while (cacheBusy_) {
      if (SleepBacklog(timing_.cacheBusyCheckMs)) return;
    }
    {
      std::lock_guard guard(backlogLock_);
      if (backlogPages_.empty()) return;
      if (backlogCache_.InsertPages(backlogPages_)) {
        backlogPages_.clear();
        return;
      }
    }
    if (SleepBacklog(timing_.cacheBusyCheckMs)) return;
  }
}

// ---- user-interface thread ----

void LiveFeed::ReloadPage(int limit, int position) {
  if (position < 0) position = 0;
  // Folded, a short list is read again all the same: a poll's new copy of a
  // load on screen would otherwise show beside its older row.
  if (limit <= 5 && !foldReposts_) {
    // The rows a poll added stay; they are drawn here all the same.
    sink_.RedrawFeed();
    return;
  }
  const int offset = std::max(0, position < limit - 5 ? position : limit - 5);
  pageOffset_ = offset;

  sink_.ClearFeedList();
  cacheBusy_ = true;
  const std::vector<ListingRecord> rows = pageCache_.ReadPage(offset, FeedMsgType(), foldReposts_);
  cacheBusy_ = false;

  std::vector<ListingRecord> shown;
  if (feedAlive_) {
    sink_.InsertListings(rows, false);
    shown.assign(rows.rbegin(), rows.rend());
  }
  {
    std::lock_guard guard(shownLock_);
    shown_ = std::move(shown);
  }
  sink_.RedrawFeed();
}

void LiveFeed::Rebuild() {
  const std::vector<ListingRecord> shown = ShownListings();
  sink_.ClearFeedList();
  sink_.InsertListings(shown, true);
  sink_.RedrawFeed();
}

}  // namespace ygz
