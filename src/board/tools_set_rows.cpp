/*
 * Reads the ToolsSet table into rows for PlanToolBar, setting the filter and sort before Open.
 */
#include "board/tools_set_rows.h"

#include "base/trim.h"
#include "store/settings_tables.h"

namespace ygz {

bool ReadToolsSetRows(const std::string& mainDbPath, std::vector<ToolsSetRow>& rows) {
  // Cleared first, so a failed open leaves rows empty.
  rows.clear();
  ToolsSetTable tools;
  tools.SetFilter("sort <> 0");
  tools.SetSort("sort ASC");
  if (!tools.Open(mainDbPath)) return false;
  for (; !tools.IsEOF(); tools.MoveNext()) {
    rows.push_back({Trim(tools.name), static_cast<int>(tools.isUse), static_cast<int>(tools.isMainmenu)});
  }
  return true;
}

}  // namespace ygz
