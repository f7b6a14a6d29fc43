// The live feed against the real ygz-service on 127.0.0.1, with a real cache
// file and a recording sink in place of the main window.
#include <gtest/gtest.h>

#include <set>
#include <sqlite3.h>

#include "board/feed_requests.h"
#include "board/listing_cache.h"
#include "board/live_feed.h"
#include "feed_test_support.h"
#include "net/json_text.h"
#include "service_client.h"
#include "service_suite.h"
#include "store/sqlite_db.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"

namespace ygz {
namespace {

using test::RecordingSink;
using test::ServiceClient;
using test::WaitUntil;

constexpr LiveFeedTiming kFast{20, 5, 20, 5, 10};

std::vector<std::int32_t> Descending(std::vector<std::int32_t> ids) {
  std::sort(ids.begin(), ids.end(), std::greater<>());
  return ids;
}

class LiveFeedTest : public test::ServiceSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    cache_ = (dir_ / "ygz1.db3").string();
    test::CopyFile(test::SecondTemplate(), cache_);
    app_ = test::LoggedInApp(service_->BaseUrl(), log_);
    ASSERT_NE(app_, nullptr) << service_->Log();
    feed_ = std::make_unique<LiveFeed>(*app_, sink_, cache_, kFast);
    service_->Control("DELETE", "requests", "");
  }
  void TearDown() override { feed_.reset(); }

  // Listings added at the service for a city, oldest first.
  std::vector<std::int32_t> AddListings(int count, const std::string& city = "4101") {
    Json::Value body;
    body["cityCode"] = city;
    body["count"] = count;
    const Json::Value reply = service_->Control("POST", "listings", WriteStyledJson(body));
    std::vector<std::int32_t> ids;
    for (const Json::Value& id : reply["ids"]) ids.push_back(id.asInt());
    return ids;
  }
  std::vector<Json::Value> Requests(const std::string& reqType) {
    std::vector<Json::Value> found;
    const Json::Value journal = service_->Control("GET", "requests", "");
    for (const Json::Value& request : journal["requests"]) {
      if (request["reqType"] == reqType) found.push_back(request);
    }
    return found;
  }
  std::vector<std::int32_t> CacheIds(const std::string& where = "1=1") {
    // A connection of its own, which waits for the feed's writers.
    SqliteDb db;
    std::vector<std::int32_t> ids;
    if (!db.Open(cache_, SqliteDb::Mode::ReadOnly)) return ids;
    SqliteStatement select;
    EXPECT_TRUE(select.Prepare(db.Handle(), "select ID from T_ALLINFO where " + where + " order by ID desc"));
    while (select.Step() == SQLITE_ROW) ids.push_back(static_cast<std::int32_t>(select.ColumnInt(0)));
    return ids;
  }
  // Every listing id of a city's feed, newest first, paged as the backlog does.
  std::vector<std::int32_t> ServiceIds(const std::string& city) {
    ServiceClient client(service_->BaseUrl());
    EXPECT_TRUE(client.Login("demo", "demo123"));
    std::vector<std::int32_t> ids;
    long long order = -1;
    for (int page = 0; page < 100; ++page) {
      Json::Value reply;
      EXPECT_EQ(client.Send(client.FeedRequest("17", city, order, "0"), reply), 0);
      if (reply["msg"]["result"].empty()) break;
      for (const Json::Value& item : reply["msg"]["result"]) ids.push_back(item["id"].asInt());
      order = ids.back();
    }
    return ids;
  }
  void RunBacklogToTheEnd() {
    for (int i = 0; i < 100 && feed_->BacklogActive(); ++i) feed_->BacklogCycle();
    ASSERT_FALSE(feed_->BacklogActive());
  }

  test::TempDir dir_;
  std::string cache_;
  ClientLog log_;
  std::unique_ptr<ClientApp> app_;
  RecordingSink sink_;
  std::unique_ptr<LiveFeed> feed_;
};

TEST_F(LiveFeedTest, FirstLoadShowsTheNewestPageOnTopAndCachesNothing) {
  const std::vector<std::int32_t> all = ServiceIds("4101");
  ASSERT_GT(all.size(), 50u);

  feed_->FeedCycle();

  const std::vector<std::int32_t> newest(all.begin(), all.begin() + 50);
  EXPECT_EQ(sink_.Rows(), newest);
  EXPECT_EQ(feed_->NewestId(), all.front());
  EXPECT_EQ(feed_->FeedCount(), static_cast<int>(all.size()));
  EXPECT_EQ(sink_.Label(), std::to_string(all.size()));
  EXPECT_EQ(sink_.Range(), static_cast<int>(all.size()));
  EXPECT_TRUE(sink_.NewListings().empty());
  EXPECT_TRUE(CacheIds().empty());
  // ShownListings runs from the oldest to the newest.
  const std::vector<ListingRecord> shown = feed_->ShownListings();
  ASSERT_EQ(shown.size(), 50u);
  EXPECT_EQ(ListingIdToInt32(shown.front().ID), newest.back());
  EXPECT_EQ(ListingIdToInt32(shown.back().ID), newest.front());
  ASSERT_TRUE(feed_->FindShown(newest[7]));
  EXPECT_FALSE(feed_->FindShown(all.back()));

  const std::vector<Json::Value> polls = Requests("3");
  ASSERT_EQ(polls.size(), 1u);
  Json::Value refresh;
  refresh["cityCode"] = "4101";
  refresh["msgType"] = "0";
  refresh["filter"] = "00";
  refresh["pageSize"] = "50";
  refresh["pageNo"] = "1";
  refresh["curentId"] = "11";
  refresh["recordOrder"] = "-1";
  refresh["requerDir"] = "1";
  EXPECT_EQ(polls[0]["msgRefresh"], refresh);
  EXPECT_EQ(polls[0]["userID"], 10001);
  EXPECT_EQ(polls[0]["clientType"], "0");

  // The listing request of searches (reqType "15") finds a listing by id.
  Json::Value reply;
  ASSERT_EQ(app_->NewRequestClient()->SendRequest(ListingByIdRequest(app_->Session().Snapshot(), newest[3]), reply), 0);
  EXPECT_EQ(ListingIdToInt32(ListingFromReply(ReplyReader(reply)["result"]).ID), newest[3]);
}

TEST_F(LiveFeedTest, NewListingsArriveOnTopAndWaitWhileInsertionIsHeldBack) {
  feed_->FeedCycle();
  const int count = feed_->FeedCount();

  const std::vector<std::int32_t> added = AddListings(3);
  feed_->FeedCycle();
  std::vector<std::int32_t> rows = sink_.Rows();
  ASSERT_EQ(rows.size(), 53u);
  EXPECT_EQ(std::vector<std::int32_t>(rows.begin(), rows.begin() + 3), Descending(added));
  EXPECT_EQ(feed_->NewestId(), added.back());
  EXPECT_EQ(feed_->FeedCount(), count + 3);
  EXPECT_EQ(sink_.Label(), std::to_string(count + 3));
  EXPECT_EQ(sink_.Range(), count + 3);
  EXPECT_EQ(sink_.NewListings(), std::vector<int>{3});
  EXPECT_EQ(CacheIds(), Descending(added));
  EXPECT_EQ(Requests("3").back()["msgRefresh"]["recordOrder"], std::to_string(rows[3]));

  // Scrolling off (or a dialog open): the feed stands still ...
  sink_.mayInsert = false;
  const std::vector<std::int32_t> later = AddListings(3);
  feed_->FeedCycle();
  feed_->FeedCycle();
  EXPECT_EQ(sink_.Rows().size(), 53u);
  EXPECT_EQ(feed_->NewestId(), added.back());
  EXPECT_EQ(feed_->FeedCount(), count + 3);
  EXPECT_EQ(sink_.NewListings(), std::vector<int>{3});
  EXPECT_EQ(CacheIds().size(), 3u);

  // ... and catches up with the next poll once it may insert again.
  sink_.mayInsert = true;
  feed_->FeedCycle();
  rows = sink_.Rows();
  EXPECT_EQ(std::vector<std::int32_t>(rows.begin(), rows.begin() + 3), Descending(later));
  EXPECT_EQ(feed_->NewestId(), later.back());
  EXPECT_EQ(feed_->FeedCount(), count + 6);
  EXPECT_EQ(CacheIds().size(), 6u);
}

TEST_F(LiveFeedTest, DealtMarksUpdateCacheShownListingsAndLists) {
  feed_->FeedCycle();
  const std::vector<std::int32_t> added = AddListings(2);
  feed_->FeedCycle();
  const std::int32_t shownId = ListingIdToInt32(feed_->ShownListings()[10].ID);

  Json::Value body;
  body["ids"].append(added[0]);
  body["ids"].append(shownId);
  service_->Control("POST", "deal", WriteStyledJson(body));
  feed_->FeedCycle();

  const std::vector<std::int32_t> dealt = sink_.Dealt();
  EXPECT_EQ(std::set<std::int32_t>(dealt.begin(), dealt.end()), (std::set<std::int32_t>{added[0], shownId}));
  EXPECT_EQ(CacheIds("state=2"), std::vector<std::int32_t>{added[0]});
  EXPECT_EQ(CacheIds("state<>2"), std::vector<std::int32_t>{added[1]});
  EXPECT_EQ(feed_->FindShown(shownId)->state, 2);

  // A poll without news marks nothing.
  feed_->FeedCycle();
  EXPECT_EQ(sink_.Dealt().size(), 2u);
}

TEST_F(LiveFeedTest, BacklogFillsTheCacheAndPagesReloadFromIt) {
  feed_->FeedCycle();
  // Listings the poll caches first: the backlog's first page repeats them,
  // so that batch fails and goes in row by row.
  AddListings(3);
  feed_->FeedCycle();
  ASSERT_EQ(CacheIds().size(), 3u);

  feed_->BacklogCycle();
  const std::int32_t oldestOfFirstPage = feed_->BacklogOrder();
  RunBacklogToTheEnd();
  const std::vector<std::int32_t> all = ServiceIds("4101");
  EXPECT_EQ(CacheIds(), all);

  const std::vector<Json::Value> pages = Requests("17");
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages[0]["msgRefresh"]["recordOrder"], "-1");
  EXPECT_EQ(pages[0]["msgRefresh"]["requerDir"], "0");
  EXPECT_EQ(pages[0]["msgRefresh"]["pageSize"], "1");
  EXPECT_EQ(pages[1]["msgRefresh"]["recordOrder"], std::to_string(oldestOfFirstPage));
  EXPECT_EQ(oldestOfFirstPage, all[49]);

  // The scroll bar's position is an offset into the cache.
  struct Case {
    int limit, position, offset;
  };
  for (const Case& c : {Case{static_cast<int>(all.size()), 10, 10}, Case{42, 40, 37}, Case{42, -4, 0}, Case{6, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << c.limit << "," << c.position);
    feed_->ReloadPage(c.limit, c.position);
    EXPECT_EQ(feed_->PageOffset(), c.offset);
    const std::size_t end = std::min(all.size(), static_cast<std::size_t>(c.offset) + 30);
    EXPECT_EQ(sink_.Rows(), std::vector<std::int32_t>(all.begin() + c.offset, all.begin() + end));
    const std::vector<ListingRecord> shown = feed_->ShownListings();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(ListingIdToInt32(shown.back().ID), all[c.offset]);
    EXPECT_FALSE(feed_->CacheBusy());
  }
  // A limit of 5 or less never reloads.
  const int clears = sink_.Clears();
  feed_->ReloadPage(5, 2);
  feed_->ReloadPage(0, 0);
  EXPECT_EQ(sink_.Clears(), clears);

  // The feed filter applies to page reads.
  feed_->SetFeedMsgType("2");
  feed_->ReloadPage(static_cast<int>(all.size()), 0);
  const std::vector<std::int32_t> cargo = CacheIds("msgType=2");
  EXPECT_EQ(sink_.Rows(), std::vector<std::int32_t>(cargo.begin(), cargo.begin() + std::min<std::size_t>(30, cargo.size())));

  // A rebuild shows the same listings again, newest on top.
  const std::vector<std::int32_t> before = sink_.Rows();
  feed_->Rebuild();
  EXPECT_EQ(sink_.Rows(), before);
}

// Re-posts published at the service, folded: the first load, the count and
// a page reload after a poll show one row per load, its newest copy, with
// its copies counted; off, every copy has its row as before.
TEST_F(LiveFeedTest, FoldedFeedShowsEachLoadOnceAndCountsLoads) {
  ServiceClient publisher(service_->BaseUrl());
  ASSERT_TRUE(publisher.Login("demo", "demo123"));
  auto publish = [&publisher](const std::string& content) {
    Json::Value reply;
    ASSERT_EQ(publisher.Send(publisher.PublishRequest(content), reply), 0);
  };
  publish("冷藏车 回上海 ");
  AddListings(2);
  publish("冷藏车　回上海");
  publish("整车 钢材");
  publish(" 冷藏车  回上海");
  const std::vector<std::int32_t> copies = ServiceIds("4101");
  const std::int32_t newestCopy = copies[0];
  const std::size_t loads = copies.size() - 2;

  feed_->SetFoldReposts(true);
  feed_->FeedCycle();
  std::vector<std::int32_t> expected(copies.begin(), copies.begin() + 50);
  for (std::int32_t older : {copies[2], copies[5]}) std::erase(expected, older);
  EXPECT_EQ(sink_.Rows(), expected);
  EXPECT_EQ(sink_.Label(), std::to_string(loads));
  EXPECT_EQ(sink_.Range(), static_cast<int>(loads));
  EXPECT_EQ(feed_->FindShown(newestCopy)->copies, 3);

  // The backlog caches every copy; one more arrives with a poll.
  RunBacklogToTheEnd();
  publish("冷藏车 回上海");
  feed_->FeedCycle();
  EXPECT_EQ(sink_.Label(), std::to_string(loads));
  feed_->ReloadPage(sink_.Range(), 0);
  const std::vector<std::int32_t> rows = sink_.Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], feed_->NewestId());
  EXPECT_EQ(feed_->FindShown(rows[0])->copies, 4);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), newestCopy), 0);
  // Folded, a list of 5 loads or fewer is read again too, so that a poll's
  // new copy of a load on screen never shows beside its older row.
  const int clears = sink_.Clears();
  feed_->ReloadPage(5, 2);
  EXPECT_EQ(sink_.Clears(), clears + 1);
  EXPECT_EQ(sink_.Rows(), rows);

  // Off: every copy again.
  feed_->SetFoldReposts(false);
  feed_->ReloadPage(sink_.Range(), 0);
  const std::vector<std::int32_t> all = ServiceIds("4101");
  EXPECT_EQ(sink_.Rows(), std::vector<std::int32_t>(all.begin(), all.begin() + 30));
  EXPECT_EQ(feed_->FindShown(all[0])->copies, 1);
}

TEST_F(LiveFeedTest, BacklogStopsWhenAPageBringsNothingOlder) {
  // The service's next "17" reply is a page of these ids, whatever was asked.
  const auto script = [this](std::vector<int> ids) {
    Json::Value fault;
    fault["kind"] = "reply";
    fault["count"] = 1;
    fault["reply"]["responseState"] = 0;
    Json::Value& page = fault["reply"]["msg"]["result"];
    page = Json::Value(Json::arrayValue);
    for (int id : ids) {
      Json::Value listing;
      listing["id"] = id;
      listing["content"] = "货";
      page.append(listing);
    }
    service_->Control("POST", "faults", WriteStyledJson(fault));
  };

  script({900, 899, 898});
  feed_->BacklogCycle();
  EXPECT_EQ(feed_->BacklogOrder(), 898);
  EXPECT_TRUE(feed_->BacklogActive());
  script({900, 899, 898});  // the same page again
  feed_->BacklogCycle();
  EXPECT_FALSE(feed_->BacklogActive());
  EXPECT_EQ(feed_->BacklogOrder(), 898);
  EXPECT_EQ(CacheIds(), (std::vector<std::int32_t>{900, 899, 898}));

  LiveFeed other(*app_, sink_, cache_, kFast);
  script({800, 790});
  other.BacklogCycle();
  script({850, 790, 780});  // its oldest is older: progress
  other.BacklogCycle();
  EXPECT_TRUE(other.BacklogActive());
  EXPECT_EQ(other.BacklogOrder(), 780);
  script({850, 840});  // newer than the last page
  other.BacklogCycle();
  EXPECT_FALSE(other.BacklogActive());
  EXPECT_EQ(other.BacklogOrder(), 780);
}

TEST_F(LiveFeedTest, OfflineFeedShowsCachedListingsNewerThanTheLastShown) {
  feed_->FeedCycle();
  const std::int32_t lastShown = feed_->NewestId();
  // Held back on the feed, but the backlog caches them.
  sink_.mayInsert = false;
  const std::vector<std::int32_t> added = AddListings(3);
  feed_->FeedCycle();
  RunBacklogToTheEnd();
  sink_.mayInsert = true;

  ASSERT_EQ(service_->Stop(), 0);
  feed_->FeedCycle();  // the poll fails: offline from now on
  EXPECT_FALSE(app_->Online().Online());
  EXPECT_EQ(feed_->NewestId(), lastShown);
  feed_->FeedCycle();

  const std::vector<std::int32_t> rows = sink_.Rows();
  ASSERT_EQ(rows.size(), 53u);
  EXPECT_EQ(std::vector<std::int32_t>(rows.begin(), rows.begin() + 3), Descending(added));
  EXPECT_EQ(feed_->NewestId(), added.back());
  EXPECT_EQ(sink_.Label(), std::to_string(CacheIds().size()));
  feed_->FeedCycle();
  EXPECT_EQ(sink_.Rows().size(), 53u);

  // After a restart the offline feed starts from the newest cached page.
  feed_->RestartFeed();
  EXPECT_EQ(sink_.ScrollResets(), 1);
  EXPECT_TRUE(WaitUntil([&] { return sink_.Rows().size() == 30; }));
  feed_->Stop();
  const std::vector<std::int32_t> cached = CacheIds();
  EXPECT_EQ(sink_.Rows(), std::vector<std::int32_t>(cached.begin(), cached.begin() + 30));
  EXPECT_EQ(feed_->NewestId(), cached.front());

  ASSERT_TRUE(service_->Start()) << service_->Log();
}

TEST_F(LiveFeedTest, ThreadsRestartOnFilterAndCityChanges) {
  feed_->Start();
  ASSERT_TRUE(WaitUntil([&] { return !feed_->BacklogActive() && sink_.Rows().size() == 50; }));
  const std::vector<std::int32_t> home = ServiceIds("4101");
  EXPECT_TRUE(WaitUntil([&] { return CacheIds() == home; }));

  // A filter change: the next poll is a first load of that type; the cache
  // stays.
  feed_->SetFeedMsgType("1");
  service_->Control("DELETE", "requests", "");
  feed_->RestartFeed();
  // (The old thread may still have polled once with its NewestId.)
  auto firstLoadOfVehicles = [&] {
    for (const Json::Value& poll : Requests("3")) {
      if (poll["msgRefresh"]["recordOrder"] == "-1") return poll["msgRefresh"]["msgType"].asString() == "1";
    }
    return false;
  };
  ASSERT_TRUE(WaitUntil([&] { return firstLoadOfVehicles() && !sink_.Rows().empty(); }));
  EXPECT_EQ(CacheIds(), home);
  EXPECT_TRUE(feed_->FeedRunning());

  // A city change empties the cache; the backlog and the feed start again
  // with the new city.
  feed_->SetFeedMsgType("0");
  app_->Session().SetCurrentCity("洛阳", "4103");
  feed_->ChangeCity();
  const std::vector<std::int32_t> other = ServiceIds("4103");
  ASSERT_FALSE(other.empty());
  ASSERT_TRUE(WaitUntil([&] { return !feed_->BacklogActive() && CacheIds() == other; })) << CacheIds().size();
  ASSERT_TRUE(WaitUntil([&] { return sink_.Rows().size() == std::min<std::size_t>(50, other.size()); }));
  EXPECT_EQ(sink_.Rows(), std::vector<std::int32_t>(other.begin(), other.begin() + sink_.Rows().size()));

  feed_->Stop();
  EXPECT_TRUE(feed_->Joined());
  EXPECT_FALSE(feed_->FeedAlive());
}

// A sink that behaves like a window: calls from other threads wait until the
// owner thread handles them, which it does only while it pumps.
class WindowLikeSink : public RecordingSink {
 public:
  void InsertListing(const ListingRecord& listing, bool atTop) override {
    Send([&] { RecordingSink::InsertListing(listing, atTop); });
  }
  void RedrawFeed() override {
    Send([&] { RecordingSink::RedrawFeed(); });
  }
  // Handles the calls waiting, after waiting up to waitMs for one.
  void Pump(int waitMs = 0) {
    std::unique_lock lock(lock_);
    arrived_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !queue_.empty(); });
    while (!queue_.empty()) {
      auto call = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      call();
      lock.lock();
    }
  }
  std::thread::id owner = std::this_thread::get_id();

 private:
  void Send(const std::function<void()>& call) {
    if (std::this_thread::get_id() == owner) return call();
    bool done = false;
    std::unique_lock lock(lock_);
    queue_.push_back([&] {
      call();
      std::lock_guard guard(lock_);
      done = true;
      handled_.notify_all();
    });
    arrived_.notify_all();
    handled_.wait(lock, [&] { return done; });
  }
  std::mutex lock_;
  std::condition_variable handled_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> queue_;
};

TEST_F(LiveFeedTest, StoppingWhileAWorkerWaitsInASentCallPumps) {
  WindowLikeSink window;
  LiveFeed feed(*app_, window, cache_, kFast);
  feed.Start();
  // The worker now waits inside its first sent call, which only the pump
  // answers.
  ASSERT_TRUE(WaitUntil([&] {
    window.Pump();
    return window.Rows().size() == 50;
  }));
  AddListings(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  feed.RestartFeed([&](int waitMs) { window.Pump(waitMs); });
  feed.Stop([&](int waitMs) { window.Pump(waitMs); });
  EXPECT_TRUE(feed.Joined());
}

// ---- without the service ----

class LiveFeedReplyTest : public testing::Test {
 protected:
  void SetUp() override {
    cache_ = (dir_ / "ygz1.db3").string();
    test::CopyFile(test::SecondTemplate(), cache_);
  }
  test::TempDir dir_;
  std::string cache_;
  ClientLog log_;
  ClientApp app_{test::ServiceConfig("http://127.0.0.1:9"), [this] {
                   return std::make_unique<CurlHttpTransport>(test::ServiceConfig("").http, log_);
                 }, log_};
  RecordingSink sink_;
};

TEST_F(LiveFeedReplyTest, MalformedRepliesChangeNothingAndNeverCrash) {
  LiveFeed feed(app_, sink_, cache_, kFast);
  Json::Value first;
  ASSERT_TRUE(ParseJson(R"({"msg": {"result": [{"id": 120, "content": "货"}]}})", first));
  feed.ApplyPollReply(first, 100);
  ASSERT_EQ(feed.NewestId(), 120);
  for (const char* text : {"null", "[]", R"({"msg": 5})", R"({"msg": {"result": {"id": 3}}})",
                           R"({"clinchViewIds": 7, "msg": {"result": [5, "x", null], "pushMsg": {}}})",
                           R"({"clinchViewIds": ",,x,-3", "msg": {"result": [{"id": "9"}]}})",
                           R"({"msg": {"result": [{"id": 0}, {"id": -4}, {"id": 1e300}, {}, [121]]}})"}) {
    SCOPED_TRACE(text);
    Json::Value reply;
    ASSERT_TRUE(ParseJson(text, reply));
    feed.ApplyPollReply(reply, 120);
    // Items that are not listings are skipped: no blank rows, and the next
    // poll still asks for what is newer than the last real listing.
    EXPECT_EQ(sink_.Rows(), std::vector<std::int32_t>{120});
    EXPECT_EQ(feed.NewestId(), 120);
  }
  EXPECT_TRUE(sink_.Dealt().empty());
  EXPECT_EQ(sink_.Pushed(), 0u);

  // Among real listings they are skipped one by one.
  Json::Value mixed;
  ASSERT_TRUE(ParseJson(R"({"msg": {"result": [{"id": 123}, 7, {"id": "x"}, {"id": 121}]}})", mixed));
  feed.ApplyPollReply(mixed, 120);
  EXPECT_EQ(sink_.Rows(), (std::vector<std::int32_t>{123, 121, 120}));
  EXPECT_EQ(feed.NewestId(), 123);
}

TEST_F(LiveFeedReplyTest, CacheKeepsTextsAndSkipsRowsAlreadyPresent) {
  ListingCache cache(cache_);
  ListingRecord quoted;
  quoted.ID = 7;
  quoted.msgType = 2;
  quoted.content = R"(货 "急"; drop table T_ALLINFO; -- ')";
  quoted.contact = "王'五";
  quoted.addTime = 1718000000123.0;
  ASSERT_TRUE(cache.InsertPages({{quoted}}));
  ListingRecord other = quoted;
  other.ID = 6;
  other.msgType = 1;
  // Id 7 is cached already: the page goes in row by row.
  ASSERT_TRUE(cache.InsertPages({{quoted, other}}));
  EXPECT_EQ(cache.Count("0"), 2);
  EXPECT_EQ(cache.Count("1"), 1);
  const std::optional<ListingRecord> back = cache.Find(7);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->content, quoted.content);
  EXPECT_EQ(back->contact, quoted.contact);
  EXPECT_EQ(back->addTime, quoted.addTime);
  EXPECT_EQ(back->state, 1);
  EXPECT_TRUE(cache.MarkDealt(7));
  EXPECT_EQ(cache.Find(7)->state, 2);
  EXPECT_EQ(cache.ReadNewer(6).size(), 1u);
  EXPECT_TRUE(cache.Clear());
  EXPECT_EQ(cache.Count("0"), 0);
}

TEST(FeedRequests, ClinchViewIdsSplitAtCommas) {
  struct Case {
    const char* text;
    std::vector<std::int32_t> ids;
  };
  for (const Case& c : {Case{"12,15", {12, 15}}, Case{"", {}}, Case{"7", {7}}, Case{" 7,,x,9,0,-2", {7, 9}}}) {
    EXPECT_EQ(SplitClinchViewIds(c.text), c.ids) << c.text;
  }
}

}  // namespace
}  // namespace ygz
