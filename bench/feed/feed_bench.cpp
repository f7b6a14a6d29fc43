// Live feed: a page reload at offsets 0 and 100 000 of a cache of 100 050
// listings, and the core of one poll that brings 50 new listings (reply read,
// rows handed to the sink, dealt marks, the 50 written to the cache), each
// beside the same work done with raw SQLite statements; and the backlog's
// write with one or ten pages per commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "base/client_log.h"
#include "board/feed_sink.h"
#include "board/listing_cache.h"
#include "board/live_feed.h"
#include "store/sqlite_db.h"
#include "support/bench_dir.h"
#include "support/require.h"

namespace {

using ygz::bench::Require;

constexpr int kCached = 100050;
constexpr int kPage = 50;

using ygz::bench::Dir;

ygz::ListingRecord Listing(int id) {
  ygz::ListingRecord listing;
  listing.ID = id;
  listing.userID = 10000 + id % 50;
  listing.msgType = 1 + id % 2;
  listing.startCity = "郑州";
  listing.endCity = "广州";
  listing.contact = "张先生";
  listing.phone = "13800138000";
  listing.content = "郑州到广州，求9.6米厢式货车一辆，货物为日用百货12吨，明天上午装车，价格面议 " + std::to_string(id);
  listing.state = 1;
  listing.userLevel = id % 3;
  listing.addTime = 1718000000000.0 + id * 1000.0;
  return listing;
}

// A cache of kCached listings with ids 1 .. kCached, made once.
const std::string& FilledCache() {
  static const std::string path = [] {
    std::string file = Dir().Fresh("filled.db3", "ygz1.db3");
    std::vector<std::vector<ygz::ListingRecord>> pages;
    for (int first = 1; first <= kCached; first += kPage) {
      std::vector<ygz::ListingRecord> page;
      for (int id = first; id < first + kPage && id <= kCached; ++id) page.push_back(Listing(id));
      pages.push_back(std::move(page));
    }
    ygz::ListingCache cache(file);
    cache.InsertPages(pages);
    return file;
  }();
  return path;
}

// The window's part reduced to counting.
class CountingSink final : public ygz::FeedSink {
 public:
  void InsertListing(const ygz::ListingRecord& listing, bool) override {
    ++rows;
    benchmark::DoNotOptimize(listing.ID);
  }
  void RedrawFeed() override {}
  void ClearFeedList() override { rows = 0; }
  void ResetFeedScroll() override {}
  void SetFeedCountText(const std::string&) override {}
  void PostFeedRange(int) override {}
  void PostNewListings(int) override {}
  int FeedRowCount() override { return rows; }
  bool MayInsertRows() override { return true; }
  void MarkDealt(const std::vector<std::int32_t>&) override {}
  void StorePushMessages(const Json::Value&) override {}
  int rows = 0;
};

// A client application that never reaches a service: the benchmarks drive
// the feed's handling directly.
struct OfflineApp {
  ygz::ClientLog log;
  ygz::ClientApp app{ygz::ClientConfig{}, [] { return std::unique_ptr<ygz::HttpTransport>(); }, log};
};

void BM_ReloadPage(benchmark::State& state) {
  OfflineApp offline;
  CountingSink sink;
  ygz::LiveFeed feed(offline.app, sink, FilledCache());
  const int offset = static_cast<int>(state.range(0));
  for (auto _ : state) {
    feed.ReloadPage(kCached, offset);
    if (sink.rows != 30) state.SkipWithError("page not read");
  }
}
BENCHMARK(BM_ReloadPage)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RawPage(benchmark::State& state) {
  ygz::SqliteDb db;
  Require(db.Open(FilledCache()));
  ygz::SqliteStatement select;
  Require(select.Prepare(db.Handle(), "SELECT * FROM T_ALLINFO ORDER BY ID DESC LIMIT 30 OFFSET ?"));
  for (auto _ : state) {
    Require(select.Bind({std::int64_t{state.range(0)}}));
    int rows = 0;
    while (select.Step() == SQLITE_ROW) {
      ++rows;
      benchmark::DoNotOptimize(select.ColumnText(7));
    }
    select.Reset();
    if (rows != 30) state.SkipWithError("page not read");
  }
}
BENCHMARK(BM_RawPage)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

Json::Value ListingJson(const ygz::ListingRecord& listing) {
  Json::Value item(Json::objectValue);
  item["id"] = static_cast<Json::Int64>(listing.ID);
  item["userID"] = static_cast<Json::Int64>(listing.userID);
  item["msgType"] = listing.msgType;
  item["startCity"] = listing.startCity;
  item["endCity"] = listing.endCity;
  item["contact"] = listing.contact;
  item["phone"] = listing.phone;
  item["content"] = listing.content;
  item["state"] = listing.state;
  item["userLevel"] = listing.userLevel;
  item["addTime"] = static_cast<Json::Int64>(listing.addTime);
  return item;
}

// A reqType "3" reply with 50 listings newer than `after`, newest first, and
// two dealt marks.
Json::Value PollReply(int after) {
  Json::Value reply(Json::objectValue);
  reply["responseType"] = "3";
  reply["clinchViewIds"] = std::to_string(after - 3) + "," + std::to_string(after - 7);
  Json::Value& msg = reply["msg"];
  msg["pushMsg"] = Json::Value(Json::arrayValue);
  msg["resultCount"] = kPage;
  for (int id = after + kPage; id > after; --id) msg["result"].append(ListingJson(Listing(id)));
  return reply;
}

void BM_PollOf50(benchmark::State& state) {
  OfflineApp offline;
  CountingSink sink;
  const std::string cache = Dir().Fresh("poll.db3", "ygz1.db3");
  ygz::LiveFeed feed(offline.app, sink, cache);
  int newest = 1000;
  feed.ApplyPollReply(PollReply(newest), -1);
  for (auto _ : state) {
    state.PauseTiming();
    const Json::Value reply = PollReply(newest);
    state.ResumeTiming();
    feed.ApplyPollReply(reply, newest);
    newest += kPage;
  }
  if (feed.NewestId() != newest) state.SkipWithError("poll not applied");
}
BENCHMARK(BM_PollOf50)->Unit(benchmark::kMicrosecond);

// Reference: the 50 rows inserted with one prepared statement in one
// transaction, and the two updates.
void BM_RawPollInsert(benchmark::State& state) {
  const std::string cache = Dir().Fresh("raw-poll.db3", "ygz1.db3");
  ygz::SqliteDb db;
  Require(db.Open(cache));
  ygz::SqliteStatement insert;
  Require(insert.Prepare(db.Handle(),
                 "INSERT INTO T_ALLINFO(ID,userID,msgType,startCity,endCity,contact,phone,content,state,userLevel,"
                 "addTime) VALUES(?,?,?,?,?,?,?,?,?,?,?)"));
  ygz::SqliteStatement update;
  Require(update.Prepare(db.Handle(), "UPDATE T_ALLINFO SET state = 2 WHERE ID = ?"));
  int newest = 1000;
  for (auto _ : state) {
    Require(db.Execute("BEGIN"));
    for (int id = newest + 1; id <= newest + kPage; ++id) {
      const ygz::ListingRecord listing = Listing(id);
      Require(insert.Bind({std::int64_t{id}, std::int64_t{ygz::ListingIdToInt32(listing.userID)}, std::int64_t{listing.msgType},
                   listing.startCity, listing.endCity, listing.contact, listing.phone, listing.content,
                   std::int64_t{listing.state}, std::int64_t{listing.userLevel}, listing.addTime}));
      insert.Step();
      insert.Reset();
    }
    for (int id : {newest - 3, newest - 7}) {
      Require(update.Bind({std::int64_t{id}}));
      update.Step();
      update.Reset();
    }
    Require(db.Execute("COMMIT"));
    newest += kPage;
  }
}
BENCHMARK(BM_RawPollInsert)->Unit(benchmark::kMicrosecond);

// The backlog's write: n pages of 50 in one transaction (one commit), per
// page, so 1 is the cost of committing every page on its own.
void BM_BacklogWrite(benchmark::State& state) {
  const std::string file = Dir().Fresh("backlog.db3", "ygz1.db3");
  ygz::ListingCache cache(file);
  const int pagesPerCommit = static_cast<int>(state.range(0));
  int next = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::vector<ygz::ListingRecord>> pages(static_cast<std::size_t>(pagesPerCommit));
    for (auto& page : pages) {
      for (int i = 0; i < kPage; ++i) page.push_back(Listing(next++));
    }
    state.ResumeTiming();
    if (!cache.InsertPages(pages)) state.SkipWithError("not written");
  }
  state.SetItemsProcessed(state.iterations() * pagesPerCommit);
}
BENCHMARK(BM_BacklogWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
