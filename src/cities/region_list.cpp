/*
 * Reads CityList into rows, builds the two-level region tree from them, renumbers siblings after a
 * drag, and writes visibility, sort keys and the hot-region table CityListMy. Reading goes through
 * a read-only connection or CityListMyTable. Every write runs inside one RunInTransaction call,
 * whose lambda returns false at the first failed statement. The RegionOrder that MoveAmongSiblings
 * fills is the form in which SaveRegionList takes the changed sort keys.
 */
#include "cities/region_list.h"

#include <algorithm>

#include <sqlite3.h>

#include "base/trim.h"
#include "store/city_tables.h"
#include "store/sqlite_db.h"

namespace ygz {

namespace {

// A stable sort keeps rows of equal Index in the order they arrived.
void SortByIndex(std::vector<RegionRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const RegionRow& a, const RegionRow& b) { return a.index < b.index; });
}

}  // namespace

std::optional<std::vector<RegionRow>> LoadRegions(const std::string& mainDbPath) {
  SqliteDb db;
  if (!db.Open(mainDbPath, SqliteDb::Mode::ReadOnly)) return std::nullopt;
  SqliteStatement rows;
  if (!rows.Prepare(db.Handle(), "SELECT [Id], [Pid], [Name], [IsDisplaying], [Index] FROM [CityList] ORDER BY rowid")) {
    return std::nullopt;
  }
  std::vector<RegionRow> regions;
  int rc = SQLITE_ROW;
  // rc is kept so that the end of the rows can be told apart from a step error once the loop
  // stops.
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::string name = Trim(rows.ColumnText(2));
    if (name.empty()) continue;
    // IsDisplaying counts as shown only when it is exactly 1.
    regions.push_back({rows.ColumnInt(0), rows.ColumnInt(1), std::move(name), rows.ColumnInt(3) == 1, rows.ColumnInt(4)});
  }
  // A step error discards the whole read instead of returning a partial list.
  if (rc != SQLITE_DONE) return std::nullopt;
  return regions;
}

std::vector<RegionNode> BuildRegionModel(const std::vector<RegionRow>& rows, bool showAll) {
  std::vector<RegionNode> tops;
  std::map<std::int64_t, std::size_t> topAt;
  for (const auto& row : rows) {
    // The first pass collects only top-level rows, keeping the first of any repeated code. The
    // children need a second pass because a city may come before its region in table order.
    if (row.parent != 0 || !(showAll || row.shown) || topAt.count(row.code)) continue;
    topAt[row.code] = tops.size();
    tops.push_back({row, {}});
  }
  for (const auto& row : rows) {
    // A child whose parent is hidden or is not a top-level row finds no entry in topAt and is
    // dropped, so the tree never holds grandchildren.
    if (row.parent == 0 || !(showAll || row.shown)) continue;
    const auto top = topAt.find(row.parent);
    if (top != topAt.end()) tops[top->second].cities.push_back(row);
  }
  for (auto& top : tops) SortByIndex(top.cities);
  std::stable_sort(tops.begin(), tops.end(),
                   [](const RegionNode& a, const RegionNode& b) { return a.region.index < b.region.index; });
  return tops;
}

bool MoveAmongSiblings(RegionOrder& order, std::vector<std::int64_t>& siblings, std::int64_t dragged,
                       std::int64_t target) {
  if (dragged == target) return false;
  const auto from = std::find(siblings.begin(), siblings.end(), dragged);
  const auto to = std::find(siblings.begin(), siblings.end(), target);
  if (from == siblings.end() || to == siblings.end()) return false;
  // The target's position is taken before the erase. For example, with [A,B,C,D], dragging D onto
  // B erases D and inserts it at 1, giving [A,D,B,C]. Dragging A onto C gives [B,C,A,D].
  const auto toIndex = to - siblings.begin();
  siblings.erase(from);
  // The dragged region takes the target's place; the target moves one step
  // towards where the dragged region came from.
  siblings.insert(siblings.begin() + toIndex, dragged);
  // Every sibling is renumbered, not only the two that moved, so order gains an entry for each
  // sibling.
  for (std::size_t i = 0; i < siblings.size(); ++i) order[siblings[i]] = static_cast<std::int64_t>(i + 1);
  return true;
}

bool SetRegionsShown(const std::string& mainDbPath, const std::vector<std::int64_t>& codes, bool shown) {
  CityListTable table;
  table.SetFilter("0");
  if (!table.Open(mainDbPath)) return false;
  return table.RunInTransaction([&] {
    for (std::int64_t code : codes) {
      if (!table.ExeSQL("UPDATE [CityList] SET [IsDisplaying] = ? WHERE [Id] = ?",
                        {SqlValue(std::int64_t{shown ? 1 : 0}), SqlValue(code)})) {
        return false;
      }
    }
    return true;
  });
}

std::optional<std::vector<HotRegion>> LoadHotRegions(const std::string& mainDbPath) {
  CityListMyTable table;
  // Ties in Index fall back to rowid, so equal Index values keep table order.
  table.SetSort("[Index], rowid");
  if (!table.Open(mainDbPath)) return std::nullopt;
  std::vector<HotRegion> hot;
  for (; !table.IsEOF(); table.MoveNext()) {
    std::string name = Trim(table.Name);
    if (!name.empty()) hot.push_back({std::move(name), table.Id});
  }
  return hot;
}

bool SaveRegionList(const std::string& mainDbPath, const RegionOrder& changedOrder, const std::vector<HotRegion>& hot) {
  CityListMyTable table;
  table.SetFilter("0");
  if (!table.Open(mainDbPath)) return false;
  return table.RunInTransaction([&] {
    // The sort-key updates run before the hot table is replaced, both inside the same transaction.
    for (const auto& [code, index] : changedOrder) {
      if (!table.ExeSQL("UPDATE [CityList] SET [Index] = ? WHERE [Id] = ?", {SqlValue(index), SqlValue(code)})) return false;
    }
    // The hot table is emptied and refilled, so each saved Index equals the row's position in hot.
    if (!table.ExeSQL("DELETE FROM [CityListMy]")) return false;
    for (std::size_t i = 0; i < hot.size(); ++i) {
      if (!table.ExeSQL("INSERT INTO [CityListMy] ([Name], [Id], [Index]) VALUES (?, ?, ?)",
                        {SqlValue(hot[i].name), SqlValue(hot[i].code), SqlValue(static_cast<std::int64_t>(i))})) {
        return false;
      }
    }
    return true;
  });
}

}  // namespace ygz
