#pragma once

#include <string>
#include <vector>

#include "board/tool_bar_plan.h"

namespace ygz {

// The ToolsSet rows of the main database with a non-zero sort, in
// "sort ASC" order, names trimmed; false when the table cannot be read.
[[nodiscard]] bool ReadToolsSetRows(const std::string& mainDbPath, std::vector<ToolsSetRow>& rows);

}  // namespace ygz
