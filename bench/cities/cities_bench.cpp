// The region directory as the choosers use it: the province list a picker
// fills when it opens, and the name → code lookup over every row, each with
// a raw-SQLite reference on one open connection.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "cities/city_directory.h"
#include "store/sqlite_db.h"
#include "support/bench_dir.h"
#include "support/require.h"

namespace {

// The path is set on the first call and kept for the process, so every benchmark below reads the
// same database file.
const std::string& Db() {
  static const std::string path = ygz::bench::Dir().Fresh("ygz.db3", "ygz.db3");
  return path;
}

// Opens its own read-only connection and collects each Name in rowid order, so the lookup
// benchmarks ask for every row's name once, repeated names included.
std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  ygz::SqliteDb db;
  ygz::bench::Require(db.Open(Db(), ygz::SqliteDb::Mode::ReadOnly));
  ygz::SqliteStatement rows;
  ygz::bench::Require(rows.Prepare(db.Handle(), "SELECT Name FROM CityList ORDER BY rowid"));
  while (rows.Step() == SQLITE_ROW) names.push_back(rows.ColumnText(0));
  return names;
}

// The directory call takes only the path, so whatever it does per call beyond the query is inside
// each timed iteration; the raw reference below keeps one connection open across iterations
// instead.
void PickerProvinces(benchmark::State& state) {
  for (auto _ : state) {
    auto provinces = ygz::CityChildren(Db(), 0);
    benchmark::DoNotOptimize(provinces);
  }
}
BENCHMARK(PickerProvinces)->Unit(benchmark::kMicrosecond);

void PickerProvincesRawReference(benchmark::State& state) {
  ygz::SqliteDb db;
  ygz::bench::Require(db.Open(Db(), ygz::SqliteDb::Mode::ReadOnly));
  for (auto _ : state) {
    ygz::SqliteStatement rows;
    // The statement is prepared anew each iteration, so preparation is timed, while the connection
    // stays open for the whole run.
    ygz::bench::Require(rows.Prepare(db.Handle(), "SELECT Id, Name FROM CityList WHERE Pid = ? ORDER BY rowid"));
    ygz::bench::Require(rows.Bind({ygz::SqlValue(std::int64_t{0})}));
    std::vector<std::pair<std::int64_t, std::string>> provinces;
    while (rows.Step() == SQLITE_ROW) provinces.emplace_back(rows.ColumnInt(0), rows.ColumnText(1));
    benchmark::DoNotOptimize(provinces);
  }
}
BENCHMARK(PickerProvincesRawReference)->Unit(benchmark::kMicrosecond);

void CodeForEveryName(benchmark::State& state) {
  const std::vector<std::string> names = AllNames();
  for (auto _ : state) {
    std::size_t found = 0;
    for (const auto& name : names) found += ygz::CityCodeForName(Db(), name).has_value();
    benchmark::DoNotOptimize(found);
  }
  // Reported so the per-iteration time can be divided by the number of lookups it covers.
  state.counters["rows"] = static_cast<double>(names.size());
}
BENCHMARK(CodeForEveryName)->Unit(benchmark::kMillisecond);

void CodeForEveryNameRawReference(benchmark::State& state) {
  const std::vector<std::string> names = AllNames();
  ygz::SqliteDb db;
  ygz::bench::Require(db.Open(Db(), ygz::SqliteDb::Mode::ReadOnly));
  ygz::SqliteStatement lookup;
  // ORDER BY rowid with LIMIT 1 returns the earliest row for a name, so a repeated name resolves
  // to the first Id, as a single answer per name requires.
  ygz::bench::Require(lookup.Prepare(db.Handle(), "SELECT Id FROM CityList WHERE Name = ? ORDER BY rowid LIMIT 1"));
  for (auto _ : state) {
    std::size_t found = 0;
    for (const auto& name : names) {
      // The previous Step left the statement inside its result, so it must be reset before the
      // next name can be bound.
      lookup.Reset();
      ygz::bench::Require(lookup.Bind({ygz::SqlValue(name)}));
      // A hit is counted only when a row comes back; a name with no row adds zero.
      found += lookup.Step() == SQLITE_ROW;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(CodeForEveryNameRawReference)->Unit(benchmark::kMillisecond);

}  // namespace
