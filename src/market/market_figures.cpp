#include "market/market_figures.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <unordered_map>

#include "board/repost_key.h"
#include "market/destination_places.h"
#include "store/sqlite_db.h"

namespace ygz {

namespace {

constexpr std::int64_t kHourMillis = 60LL * 60 * 1000;
// Rows one statement reads; between batches the cache is free for writers.
constexpr std::int64_t kBatchRows = 20000;
// Ids grow with publication, so the walk from the newest id down may stop
// at the first listing this much older than the span's start (slack for
// publishers' clocks).
constexpr std::int64_t kStopSlackMillis = kHourMillis;

// Re-post keys seen so far, by their 64-bit hash (open addressing). Two
// different listings sharing a hash would count once: at a million keys
// the chance is below one in ten million.
class SeenKeys {
 public:
  SeenKeys() : slots_(1 << 16, 0) {}
  // True when the hash was not there yet.
  bool Insert(std::uint64_t hash) {
    if (hash == 0) hash = 1;  // 0 marks an empty slot
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    if (!Place(slots_, hash)) return false;
    ++size_;
    return true;
  }

 private:
  static bool Place(std::vector<std::uint64_t>& slots, std::uint64_t hash) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;; i = (i + 1) & mask) {
      if (slots[i] == hash) return false;
      if (slots[i] == 0) {
        slots[i] = hash;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<std::uint64_t> larger(slots_.size() * 2, 0);
    for (std::uint64_t hash : slots_) {
      if (hash != 0) Place(larger, hash);
    }
    slots_.swap(larger);
  }

  std::vector<std::uint64_t> slots_;
  std::size_t size_ = 0;
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Counts of each destination text as the listings wrote it.
using DestinationTally = std::unordered_map<std::string, MarketCount, TextHash, std::equal_to<>>;

void Add(MarketCount& to, const MarketCount& count) {
  to.cargo += count.cargo;
  to.vehicle += count.vehicle;
}

template <typename Entry>
void SortByCargo(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.count.cargo != b.count.cargo) return a.count.cargo > b.count.cargo;
    if (a.count.vehicle != b.count.vehicle) return a.count.vehicle > b.count.vehicle;
    return a.name < b.name;
  });
}

MarketReport Group(const DestinationTally& tally, const DestinationPlaces& places) {
  std::map<std::string, std::map<std::string, MarketCount>> byProvince;
  for (const auto& [destination, count] : tally) {
    const DestinationPlace place = places.Find(destination);
    Add(byProvince[place.province][place.city], count);
  }
  MarketReport report;
  report.read = true;
  for (auto& [name, cities] : byProvince) {
    MarketProvince province{name, {}, {}};
    for (auto& [cityName, count] : cities) {
      province.cities.push_back({cityName, count});
      Add(province.count, count);
    }
    SortByCargo(province.cities);
    Add(report.total, province.count);
    report.provinces.push_back(std::move(province));
  }
  SortByCargo(report.provinces);
  // The unknown destinations go last, whatever their counts.
  std::stable_partition(report.provinces.begin(), report.provinces.end(),
                        [](const MarketProvince& province) { return province.name != kOtherProvince; });
  return report;
}

}  // namespace

std::int64_t MarketSpanMillis(MarketSpan span) { return (span == MarketSpan::kWeek ? 7 : 1) * 24 * kHourMillis; }

std::optional<double> CargoPerVehicle(const MarketCount& count) {
  if (count.vehicle == 0) return std::nullopt;
  return static_cast<double>(count.cargo) / count.vehicle;
}

std::string CargoPerVehicleText(const MarketCount& count) {
  const std::optional<double> ratio = CargoPerVehicle(count);
  if (!ratio) return "—";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *ratio);
  return text;
}

MarketReport MarketFigures::Compute(MarketSpan span, std::int64_t nowMillis) const {
  const std::int64_t since = nowMillis - MarketSpanMillis(span);
  SqliteDb db;
  if (!db.Open(cachePath_, SqliteDb::Mode::ReadOnly)) return {};
  SqliteStatement rows;
  // The feed stores each listing's re-post key; a cache written before it
  // did has no such column, and its keys are made here.
  auto prepare = [&](const char* foldKey) {
    return rows.Prepare(db.Handle(), std::string("SELECT ID, userID, msgType, startCity, endCity, content, addTime, ") +
                                         foldKey + " FROM [T_ALLINFO] WHERE ID < ? ORDER BY ID DESC LIMIT ?");
  };
  if (!prepare("foldKey") && !prepare("NULL")) return {};
  DestinationTally tally;
  SeenKeys seen;
  int copies = 0;
  std::int64_t below = std::numeric_limits<std::int64_t>::max();
  for (bool more = true; more;) {
    rows.Reset();
    if (!rows.Bind({SqlValue(below), SqlValue(kBatchRows)})) return {};
    std::int64_t read = 0;
    int step = SQLITE_ROW;
    while (more && (step = rows.Step()) == SQLITE_ROW) {
      ++read;
      below = rows.ColumnInt(0);
      const std::int64_t addTime = rows.ColumnInt(6);
      if (addTime < since) {
        more = addTime >= since - kStopSlackMillis;
        continue;
      }
      const int msgType = static_cast<int>(rows.ColumnInt(2));
      if (msgType != 1 && msgType != 2) continue;
      ++copies;
      const std::string_view endCity = rows.ColumnTextView(4);
      const SqlValue stored = rows.ColumnValue(7);
      const std::uint64_t key =
          std::holds_alternative<std::int64_t>(stored)
              ? static_cast<std::uint64_t>(std::get<std::int64_t>(stored))
              : RepostKeyHash(static_cast<std::int32_t>(rows.ColumnInt(1)), msgType, rows.ColumnTextView(3), endCity,
                              rows.ColumnTextView(5));
      if (!seen.Insert(key)) continue;
      auto destination = tally.find(endCity);
      if (destination == tally.end()) destination = tally.emplace(std::string(endCity), MarketCount{}).first;
      (msgType == 2 ? destination->second.cargo : destination->second.vehicle) += 1;
    }
    if (step != SQLITE_ROW && step != SQLITE_DONE) return {};
    if (read < kBatchRows) more = false;
  }
  rows.Finalize();
  db.Close();

  DestinationPlaces places;
  (void)places.Load(mainDbPath_);  // without the directory every destination is 其他
  MarketReport report = Group(tally, places);
  report.copies = copies;
  return report;
}

}  // namespace ygz
