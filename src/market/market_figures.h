#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ygz {

// How far back the market figures look from now.
enum class MarketSpan { kDay, kWeek };

std::int64_t MarketSpanMillis(MarketSpan span);

// Listings of one destination, re-posts counted once.
struct MarketCount {
  int cargo = 0;    // 有货求车 (msgType 2)
  int vehicle = 0;  // 有车求货 (msgType 1)
};

// Cargo listings per vehicle listing; nothing when there is no vehicle
// listing to divide by.
std::optional<double> CargoPerVehicle(const MarketCount& count);
// The same with one decimal ("2.5"); "—" when there is nothing to divide by.
std::string CargoPerVehicleText(const MarketCount& count);

struct MarketCity {
  std::string name;
  MarketCount count;
};

struct MarketProvince {
  std::string name;
  MarketCount count;
  std::vector<MarketCity> cities;  // most cargo listings first
};

struct MarketReport {
  bool read = false;  // the cache could be read
  int copies = 0;     // listings in the span, re-posts included
  MarketCount total;  // re-posts counted once
  // Most cargo listings first (then most vehicle listings, then name);
  // 其他, the destinations the directory does not know, last.
  std::vector<MarketProvince> provinces;
};

// The market of the current city at a glance: for each destination
// province, and each city in it, the cargo and vehicle listings of the
// live-feed cache (which holds the current city's board) published within
// the span. Reads the cache through its own read-only connection, in
// batches, so that the feed's writers wait at most one batch; meant for a
// worker thread.
class MarketFigures {
 public:
  MarketFigures(std::string cachePath, std::string mainDbPath)
      : cachePath_(std::move(cachePath)), mainDbPath_(std::move(mainDbPath)) {}

  MarketReport Compute(MarketSpan span, std::int64_t nowMillis) const;

 private:
  std::string cachePath_;
  std::string mainDbPath_;
};

}  // namespace ygz
