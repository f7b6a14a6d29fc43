#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The region pane's data: the two-level tree of top-level regions and their
// cities (CityList: IsDisplaying, Index) and the user's hot regions
// (CityListMy), read and written for the main window and the region-list
// dialog alike.
namespace ygz {

struct RegionRow {
  std::int64_t code = 0;
  std::int64_t parent = 0;
  std::string name;
  bool shown = true;
  std::int64_t index = 0;
};

struct RegionNode {
  RegionRow region;
  std::vector<RegionRow> cities;
};

// Every named row of CityList in table order; nothing when it cannot be read.
std::optional<std::vector<RegionRow>> LoadRegions(const std::string& mainDbPath);

// The tree: top-level regions (parent 0) with their direct children, each
// level ordered by Index (rows of equal Index keep table order). Without
// showAll only shown regions and shown cities are in it. Any number of
// top-level regions.
std::vector<RegionNode> BuildRegionModel(const std::vector<RegionRow>& rows, bool showAll);

// Region code → Index, as the tree is ordered.
using RegionOrder = std::map<std::int64_t, std::int64_t>;

// Moves dragged onto target's place among siblings (codes in their present
// order): the siblings are numbered 1..n in their new order, in order. False
// (nothing changed) when either is no sibling or they are the same.
bool MoveAmongSiblings(RegionOrder& order, std::vector<std::int64_t>& siblings, std::int64_t dragged,
                       std::int64_t target);

// Shows or hides regions (one transaction); false when it failed.
bool SetRegionsShown(const std::string& mainDbPath, const std::vector<std::int64_t>& codes, bool shown);

struct HotRegion {
  std::string name;
  std::int64_t code = 0;
};

// The hot regions in the order of their Index (gaps and repeats of Index
// never drop a row); nothing when the table cannot be read.
std::optional<std::vector<HotRegion>> LoadHotRegions(const std::string& mainDbPath);

// Saves the changed sort keys (may be empty) and replaces the hot regions by
// hot (positions 0..n-1), all in one transaction; false when it failed and
// nothing was changed.
bool SaveRegionList(const std::string& mainDbPath, const RegionOrder& changedOrder, const std::vector<HotRegion>& hot);

}  // namespace ygz
