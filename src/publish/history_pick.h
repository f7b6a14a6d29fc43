#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/history_row.h"

// One whole t_history row taken back into a publishing window ("历史使用"
// or a window's history button). Texts are as stored (UTF-8); the window
// that takes the pick fills its form from them.
namespace ygz {

struct HistoryPick : HistoryRow {
  bool IsListing() const { return MsgType == 1 || MsgType == 2; }
};

// The row with this local id if it belongs to userId; nothing otherwise (or
// when the database cannot be read), so one user never takes another's row.
std::optional<HistoryPick> ReadHistoryPick(const std::string& mainDbPath, std::int64_t userId, std::int64_t id);

}  // namespace ygz
