/*
 * Edits the ToolsSet table behind the tool-bar customisation. Loading reads the table twice: first
 * filtered to non-zero sort in sort order to collect the shown tools, then requeried by id for
 * every tool. Moving swaps two rows' sort values, adding puts a tool after the largest shown sort,
 * and removing clears its flags. Each write checks that exactly one row changed.
 */
#include "settings/tool_customisation.h"

#include <algorithm>

#include "settings/one_row_change.h"
#include "store/settings_tables.h"

namespace ygz {

namespace {

// A failed or empty query reads as sort 0.
std::int64_t SortOf(ToolsSetTable& tools, int id) {
  const auto sort = tools.QueryScalar("SELECT sort FROM [ToolsSet] WHERE id = ?", {std::int64_t{id}});
  return sort ? SqlValueToInt(*sort) : 0;
}

bool SetSort(ToolsSetTable& tools, int id, std::int64_t sort) {
  return tools.ExeSQL("UPDATE [ToolsSet] SET sort = ? WHERE id = ?", {sort, std::int64_t{id}}) &&
         ChangedExactlyOneRow(tools);
}

}  // namespace

ToolLists LoadToolLists(const std::string& mainDbPath) {
  ToolLists lists;
  ToolsSetTable tools;
  tools.SetFilter("sort <> 0");
  tools.SetSort("sort ASC");
  if (!tools.Open(mainDbPath)) return lists;
  for (; !tools.IsEOF(); tools.MoveNext()) {
    // The filter leaves out sort 0; isMainmenu is checked here row by row.
    if (tools.isMainmenu == 1) lists.shown.push_back({static_cast<int>(tools.id), tools.name});
  }
  // Clearing the filter before Requery makes the second pass list every tool, shown or not.
  tools.SetFilter("");
  tools.SetSort("id ASC");
  // On failure the shown list is returned with loaded still false.
  if (!tools.Requery()) return lists;
  for (; !tools.IsEOF(); tools.MoveNext()) lists.available.push_back({static_cast<int>(tools.id), tools.name});
  lists.loaded = true;
  return lists;
}

bool MoveTool(const std::string& mainDbPath, const std::vector<ToolIcon>& shown, int index, int direction) {
  const int other = index + direction;
  const int count = static_cast<int>(shown.size());
  // Index 0 with direction -1, for example, gives other -1 and is refused; a zero direction would
  // swap a tool with itself.
  if (direction == 0 || index < 0 || index >= count || other < 0 || other >= count) return false;
  const int id = shown[static_cast<std::size_t>(index)].id;
  const int neighbour = shown[static_cast<std::size_t>(other)].id;
  ToolsSetTable tools;
  if (!tools.Open(mainDbPath)) return false;
  return tools.RunInTransaction([&] {
    // Both sorts are read before either is written, so the second write does not use a value the
    // first one overwrote.
    const std::int64_t sort = SortOf(tools, id);
    const std::int64_t neighbourSort = SortOf(tools, neighbour);
    return SetSort(tools, id, neighbourSort) && SetSort(tools, neighbour, sort);
  });
}

ToolAdd AddTool(const std::string& mainDbPath, const std::vector<ToolIcon>& shown, const ToolIcon& tool) {
  const bool already =
      std::any_of(shown.begin(), shown.end(), [&](const ToolIcon& icon) { return icon.name == tool.name; });
  if (already) return ToolAdd::AlreadyShown;
  ToolsSetTable tools;
  if (!tools.Open(mainDbPath)) return ToolAdd::Failed;
  const bool added = tools.RunInTransaction([&] {
    const auto largest = tools.QueryScalar("SELECT MAX(sort) FROM [ToolsSet] WHERE isMainmenu = 1");
    // A largest shown sort of 4, for example, puts the tool at 5; a failed query starts at 1.
    const std::int64_t sort = (largest ? SqlValueToInt(*largest) : 0) + 1;
    return tools.ExeSQL("UPDATE [ToolsSet] SET isUse = 1, isMainmenu = 1, sort = ? WHERE id = ?",
                        {sort, std::int64_t{tool.id}}) &&
           ChangedExactlyOneRow(tools);
  });
  return added ? ToolAdd::Added : ToolAdd::Failed;
}

bool RemoveTool(const std::string& mainDbPath, int id) {
  ToolsSetTable tools;
  if (!tools.Open(mainDbPath)) return false;
  return tools.ExeSQL("UPDATE [ToolsSet] SET isUse = 0, isMainmenu = 0 WHERE id = ?", {std::int64_t{id}}) &&
         ChangedExactlyOneRow(tools);
}

}  // namespace ygz
