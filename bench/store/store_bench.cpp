// Local store: a cursor walk over the region directory, caching 100 000
// listings in backlog batches, and reading a 30-row page of the feed cache,
// each beside the same work done with raw SQLite statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "store/city_tables.h"
#include "store/listing_tables.h"
#include "store/sqlite_db.h"
#include "support/bench_dir.h"
#include "support/require.h"

namespace {

using ygz::bench::Require;

constexpr int kListings = 100000;
constexpr int kBatch = 50;  // one backlog page

using ygz::bench::Dir;

const char* const kBacklogHead =
    "insert into [T_ALLINFO](ID,userID,msgType,startCity,endCity,contact,phone,content,state,userLevel,addTime) "
    "select ";
const char* const kBacklogGroup = "?,?,?,?,?,?,?,?,?,?,?";

std::string BacklogStatement(int rows) {
  std::string sql = kBacklogHead;
  for (int i = 0; i < rows; ++i) {
    if (i > 0) sql += " union all select ";
    sql += kBacklogGroup;
  }
  return sql;
}

void AppendListing(ygz::SqlParams& values, std::int64_t id) {
  values.insert(values.end(), {id, std::int64_t{1000 + id % 97}, std::int64_t{1 + id % 2}, std::string("郑州"),
                               std::string("广州"), std::string("王师傅"), std::string("13800000000"),
                               std::string("郑州到广州，钢材 30 吨，求 13 米平板车，价格面议。"), std::int64_t{1},
                               std::int64_t{2}, 1714521600000.0 + static_cast<double>(id)});
}

// Every listing through the wrapper, one backlog batch per statement, as the
// backlog thread caches them.
void FillWithStore(const std::string& path, int listings) {
  ygz::AllInfoTable feed;
  feed.SetFilter("0");  // open without loading any row ids
  Require(feed.Open(path));
  const std::string batch = BacklogStatement(kBatch);
  ygz::SqlParams values;
  for (int first = 1; first <= listings; first += kBatch) {
    values.clear();
    for (int i = 0; i < kBatch; ++i) AppendListing(values, first + i);
    Require(feed.ExeSQL(batch, values));
  }
}

void BM_CityListCursorWalk(benchmark::State& state) {
  const std::string path = Dir().Fresh("walk.db3", "ygz.db3");
  for (auto _ : state) {
    ygz::CityListTable cities;
    Require(cities.Open(path));
    std::int64_t sum = 0;
    for (; !cities.IsEOF(); cities.MoveNext()) sum += cities.Id + static_cast<std::int64_t>(cities.Name.size());
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = cities.RowCount();
  }
}
BENCHMARK(BM_CityListCursorWalk)->Unit(benchmark::kMillisecond);

void BM_CityListRawSelect(benchmark::State& state) {
  const std::string path = Dir().Fresh("walk-raw.db3", "ygz.db3");
  for (auto _ : state) {
    ygz::SqliteDb db;
    Require(db.Open(path));
    ygz::SqliteStatement rows;
    Require(rows.Prepare(db.Handle(), "SELECT * FROM CityList"));
    std::int64_t sum = 0;
    int count = 0;
    while (rows.Step() == SQLITE_ROW) {
      sum += rows.ColumnInt(0) + static_cast<std::int64_t>(rows.ColumnText(2).size());
      ++count;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = count;
  }
}
BENCHMARK(BM_CityListRawSelect)->Unit(benchmark::kMillisecond);

void BM_BacklogInsert100k(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = Dir().Fresh("backlog.db3", "ygz1.db3");
    state.ResumeTiming();
    FillWithStore(path, kListings);
  }
  state.SetItemsProcessed(state.iterations() * kListings);
}
BENCHMARK(BM_BacklogInsert100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference: one prepared single-row insert in one transaction.
void BM_RawInsert100k(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = Dir().Fresh("backlog-raw.db3", "ygz1.db3");
    state.ResumeTiming();
    ygz::SqliteDb db;
    Require(db.Open(path));
    Require(db.Execute("BEGIN"));
    ygz::SqliteStatement insert;
    Require(insert.Prepare(db.Handle(), std::string("insert into [T_ALLINFO](ID,userID,msgType,startCity,endCity,contact,"
                                            "phone,content,state,userLevel,addTime) values(") +
                                    kBacklogGroup + ")"));
    ygz::SqlParams values;
    for (int id = 1; id <= kListings; ++id) {
      values.clear();
      AppendListing(values, id);
      Require(insert.Bind(values));
      insert.Step();
      insert.Reset();
    }
    Require(db.Execute("COMMIT"));
  }
  state.SetItemsProcessed(state.iterations() * kListings);
}
BENCHMARK(BM_RawInsert100k)->Unit(benchmark::kMillisecond)->Iterations(1);

const std::string& PageDatabase() {
  // 100 030 listings, so that the page at offset 100 000 is full.
  static const std::string path = [] {
    const std::string made = Dir().Fresh("pages.db3", "ygz1.db3");
    FillWithStore(made, kListings + 30 + kBatch);
    return made;
  }();
  return path;
}

void BM_FeedPage(benchmark::State& state) {
  const std::string& path = PageDatabase();
  const std::string sort = "ID DESC limit " + std::to_string(state.range(0)) + ",30";
  ygz::AllInfoTable feed;
  feed.SetSort(sort);
  Require(feed.Open(path));
  for (auto _ : state) {
    Require(feed.Requery());
    int rows = 0;
    for (; !feed.IsEOF(); feed.MoveNext()) {
      benchmark::DoNotOptimize(feed.content.data());
      ++rows;
    }
    state.counters["rows"] = rows;
  }
}
BENCHMARK(BM_FeedPage)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RawFeedPage(benchmark::State& state) {
  const std::string& path = PageDatabase();
  ygz::SqliteDb db;
  Require(db.Open(path));
  for (auto _ : state) {
    ygz::SqliteStatement page;
    Require(page.Prepare(db.Handle(), "SELECT * FROM [T_ALLINFO] ORDER BY ID DESC LIMIT 30 OFFSET ?"));
    Require(page.Bind({static_cast<std::int64_t>(state.range(0))}));
    int rows = 0;
    while (page.Step() == SQLITE_ROW) {
      benchmark::DoNotOptimize(page.ColumnText(7));
      ++rows;
    }
    state.counters["rows"] = rows;
  }
}
BENCHMARK(BM_RawFeedPage)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
