// Page reloads of the live feed from a cache of 1 000 050 listings, at the
// top and at the bottom, beside the plain "ORDER BY ID DESC LIMIT 30 OFFSET n"
// that gives the same rows; the same with re-posts folded (one listing in
// 16 is a copy of one of 500 loads) beside the plain query over the folded
// view; and the one-time learning of the page order.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "base/client_log.h"
#include "board/feed_sink.h"
#include "board/listing_cache.h"
#include "board/listing_order.h"
#include "board/live_feed.h"
#include "store/sqlite_db.h"
#include "support/bench_dir.h"
#include "support/require.h"

namespace {

using ygz::bench::Dir;
using ygz::bench::Require;

constexpr int kCached = 1000050;
// Loads once the re-posts are folded: every id but the copies (ids that are
// multiples of 16), plus one row per group of copies (id % 8000).
constexpr int kLoads = kCached - kCached / 16 + 500;

// Ids 1 .. kCached, written by one statement (the feed's own writes are
// measured in feed_bench). A copy's fold key stands for the one its text
// would give: the same for the same text.
const std::string& BigCache() {
  static const std::string path = [] {
    std::string file = Dir().Fresh("big.db3", "ygz1.db3");
    ygz::SqliteDb db;
    Require(db.Open(file));
    Require(db.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO T_ALLINFO (ID,userID,msgType,startCity,endCity,contact,phone,content,state,userLevel,addTime,"
        "foldKey) "
        "SELECT i, 10000 + i % 50, 1 + i % 2, '郑州', '广州', '张先生', '13800138000', "
        "'郑州到广州，求9.6米厢式货车一辆，货物为日用百货12吨，明天上午装车，价格面议 ' || "
        "(CASE WHEN i % 16 = 0 THEN i % 8000 ELSE i END), 1, i % 3, "
        "1718000000000 + i * 1000, CASE WHEN i % 16 = 0 THEN i % 8000 ELSE 8000 + i END FROM n",
        {std::int64_t{kCached}}));
    return file;
  }();
  return path;
}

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

struct OfflineApp {
  ygz::ClientLog log;
  ygz::ClientApp app{ygz::ClientConfig{}, [] { return std::unique_ptr<ygz::HttpTransport>(); }, log};
};

// ReloadPage as the feed list's scroll report runs it (the order learned
// before the first round); arguments: offset, folded. Folded, the last page
// starts at kLoads - 30.
void BM_ReloadPage(benchmark::State& state) {
  OfflineApp offline;
  CountingSink sink;
  ygz::LiveFeed feed(offline.app, sink, BigCache());
  const bool folded = state.range(1) != 0;
  feed.SetFoldReposts(folded);
  const int limit = folded ? kLoads : kCached;
  const int offset = std::min(static_cast<int>(state.range(0)), limit - 30);
  feed.ReloadPage(limit + 5, offset);
  for (auto _ : state) {
    feed.ReloadPage(limit + 5, offset);
    if (sink.rows != 30) state.SkipWithError("page not read");
  }
}
BENCHMARK(BM_ReloadPage)
    ->Args({0, 0})->Args({500000, 0})->Args({1000000, 0})
    ->Args({0, 1})->Args({500000, 1})->Args({1000000, 1})
    ->Unit(benchmark::kMicrosecond);

// Reference: the plain query over the folded view, prepared once.
void BM_RawFoldedPage(benchmark::State& state) {
  ygz::SqliteDb db;
  Require(db.Open(BigCache()));
  ygz::SqliteStatement select;
  Require(select.Prepare(db.Handle(),
                         "SELECT t.*, g.copies FROM (SELECT MAX(ID) AS ID, COUNT(*) AS copies FROM T_ALLINFO "
                         "GROUP BY msgType, foldKey ORDER BY 1 DESC LIMIT 30 OFFSET ?) g JOIN T_ALLINFO t ON t.ID = g.ID"));
  for (auto _ : state) {
    Require(select.Bind({std::int64_t{std::min(static_cast<int>(state.range(0)), kLoads - 30)}}));
    int rows = 0;
    while (select.Step() == SQLITE_ROW) {
      ++rows;
      benchmark::DoNotOptimize(select.ColumnText(7));
    }
    select.Reset();
    if (rows != 30) state.SkipWithError("page not read");
  }
}
BENCHMARK(BM_RawFoldedPage)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Reference: the plain query, prepared once.
void BM_RawPage(benchmark::State& state) {
  ygz::SqliteDb db;
  Require(db.Open(BigCache()));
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
BENCHMARK(BM_RawPage)->Arg(0)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The first page read of a connection group, on the reading thread (the
// window's): the order is not known yet, so the page comes from the plain
// query while the order of every cached id (a feed filter, msgType 1, learns
// its own) is learned on the order's thread; the timing stops before that
// learning is waited for. CPU time is the reading thread's.
void BM_FirstPage(benchmark::State& state) {
  const std::string msgType = state.range(0) == 0 ? "0" : "1";
  const bool folded = state.range(1) != 0;
  for (auto _ : state) {
    auto order = std::make_shared<ygz::ListingOrder>();
    ygz::ListingCache cache(BigCache(), order);
    if (cache.ReadPage(0, msgType, folded).size() != 30) state.SkipWithError("page not read");
    state.PauseTiming();
    order->AwaitLearning();
    if (!order->Known(
            ygz::ListingOrder::Filter{msgType == "0" ? std::nullopt : std::optional<std::int64_t>{1}, folded})) {
      state.SkipWithError("order not learned");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstPage)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Iterations(5)->Unit(benchmark::kMillisecond);

// The learning itself, on the order's thread: wall time from the ask to the
// order known.
void BM_LearnOrder(benchmark::State& state) {
  const std::string msgType = state.range(0) == 0 ? "0" : "1";
  for (auto _ : state) {
    auto order = std::make_shared<ygz::ListingOrder>();
    ygz::ListingCache cache(BigCache(), order);
    (void)cache.ReadPage(0, msgType, state.range(1) != 0);
    order->AwaitLearning();
  }
}
BENCHMARK(BM_LearnOrder)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
