// The market figures (re-posts folded, destinations placed by the region
// directory) from a cache of 1 000 000 listings, for the last day and the
// last week, beside a plain SQLite grouping of the same span that folds
// nothing and places nothing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "board/repost_key.h"
#include "market/market_figures.h"
#include "store/sqlite_db.h"
#include "support/bench_dir.h"
#include "support/require.h"

namespace {

using ygz::bench::Dir;
using ygz::bench::Require;

constexpr std::int64_t kCached = 1000000;
constexpr std::int64_t kNewest = 1718000000000;

// Ids 1 .. kCached, one listing every spacingMs up to kNewest, as the
// backlog gathers them. Every three ids are one load published three times
// (same publisher, kind, route and text); destinations cycle through 40
// names: cities, a county, a province, a name with 市 and two unknown ones.
// With keys: each row's re-post key stored as the feed stores it; without,
// as in a cache written before it did (the figures make them).
void StoreKey(sqlite3_context* context, int, sqlite3_value** values) {
  auto text = [values](int i) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[i]));
    return std::string_view(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(values[i])));
  };
  sqlite3_result_int64(context, static_cast<sqlite3_int64>(ygz::RepostKeyHash(
                                    static_cast<std::int32_t>(sqlite3_value_int64(values[0])),
                                    sqlite3_value_int(values[1]), text(2), text(3), text(4))));
}

std::string FillCache(const char* name, std::int64_t spacingMs, bool keys) {
  std::string file = Dir().Fresh(name, "ygz1.db3");
  ygz::SqliteDb db;
  Require(db.Open(file));
  Require(sqlite3_create_function(db.Handle(), "repost_key", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                  StoreKey, nullptr, nullptr) == SQLITE_OK);
  Require(db.Execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
      "d(k, name) AS (VALUES (0,'北京'),(1,'上海'),(2,'广州'),(3,'深圳'),(4,'洛阳'),(5,'南阳'),(6,'开封'),"
      "(7,'新乡'),(8,'武汉'),(9,'长沙'),(10,'西安'),(11,'成都'),(12,'重庆'),(13,'天津'),(14,'石家庄'),"
      "(15,'太原'),(16,'济南'),(17,'青岛'),(18,'南京'),(19,'苏州'),(20,'杭州'),(21,'宁波'),(22,'合肥'),"
      "(23,'福州'),(24,'厦门'),(25,'南昌'),(26,'昆明'),(27,'贵阳'),(28,'南宁'),(29,'兰州'),(30,'乌鲁木齐'),"
      "(31,'哈尔滨'),(32,'长春'),(33,'沈阳'),(34,'大连'),(35,'金水区'),(36,'河南'),(37,'东莞市'),"
      "(38,'港区仓库'),(39,'老地方')) "
      "INSERT INTO T_ALLINFO (ID,userID,msgType,startCity,endCity,contact,phone,content,state,userLevel,addTime) "
      "SELECT i, 20000 + (i / 3) % 7000, 1 + (i / 3) % 2, '郑州', d.name, '张先生', '13800138000 13903710000', "
      "'郑州->' || d.name || ' 有日用百货12吨 求9.6米厢式货车一辆 明天上午装车 价格面议 ' || (i / 3), 1, i % 3, "
      "? - (? - i) * ? FROM n JOIN d ON d.k = (i / 3) % 40",
      {kCached, kNewest, kCached, spacingMs}));
  if (keys) Require(db.Execute("UPDATE T_ALLINFO SET foldKey = repost_key(userID, msgType, startCity, endCity, content)"));
  return file;
}

// A month of listings (one every 2.6 s): a day holds 33 000 of them, a
// week 233 000.
const std::string& MonthCache() {
  static const std::string path = FillCache("month.db3", 2592, true);
  return path;
}
const std::string& UnkeyedMonthCache() {
  static const std::string path = FillCache("month-unkeyed.db3", 2592, false);
  return path;
}
// The same million within one week (one every 0.6 s): the most a week's
// figures can have to read.
const std::string& WeekCache() {
  static const std::string path = FillCache("week.db3", 600, true);
  return path;
}

const std::string& MainDb() {
  static const std::string path = Dir().Fresh("ygz.db3", "ygz.db3");
  return path;
}

// 0: a month, 1: a week, 2: a month without stored keys.
const std::string& CacheOf(std::int64_t which) {
  return which == 0 ? MonthCache() : which == 1 ? WeekCache() : UnkeyedMonthCache();
}

ygz::MarketSpan SpanOf(std::int64_t span) { return span == 0 ? ygz::MarketSpan::kDay : ygz::MarketSpan::kWeek; }

void BM_MarketFigures(benchmark::State& state) {
  const ygz::MarketFigures figures(CacheOf(state.range(0)), MainDb());
  const ygz::MarketSpan span = SpanOf(state.range(1));
  int copies = 0;
  for (auto _ : state) {
    const ygz::MarketReport report = figures.Compute(span, kNewest + 1);
    if (!report.read || report.provinces.empty()) state.SkipWithError("no figures");
    copies = report.copies;
    benchmark::DoNotOptimize(report.total.cargo);
  }
  state.counters["listings"] = copies;
}

// The reference: one grouping statement over the span (a full scan, as
// addTime has no index), no re-post folding, no places.
void BM_PlainGrouping(benchmark::State& state) {
  ygz::SqliteDb db;
  Require(db.Open(CacheOf(state.range(0)), ygz::SqliteDb::Mode::ReadOnly));
  const std::int64_t since = kNewest + 1 - ygz::MarketSpanMillis(SpanOf(state.range(1)));
  ygz::SqliteStatement groups;
  Require(groups.Prepare(db.Handle(),
                         "SELECT endCity, msgType, count(*) FROM T_ALLINFO WHERE addTime >= ? GROUP BY endCity, msgType"));
  std::int64_t listings = 0;
  for (auto _ : state) {
    groups.Reset();
    Require(groups.Bind({since}));
    listings = 0;
    while (groups.Step() == SQLITE_ROW) listings += groups.ColumnInt(2);
  }
  state.counters["listings"] = static_cast<double>(listings);
}

// Arguments: cache (0: a month, 1: a week, 2: a month without stored keys), span (0: a day, 1: a week).
BENCHMARK(BM_MarketFigures)
    ->Args({0, 0})->Args({2, 0})->Args({0, 1})->Args({2, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlainGrouping)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
