/*
 * Reads one t_history row by local ID and user id; no match or an unreadable database gives
 * nothing.
 */
#include "publish/history_pick.h"

#include "store/listing_tables.h"

namespace ygz {

std::optional<HistoryPick> ReadHistoryPick(const std::string& mainDbPath, std::int64_t userId, std::int64_t id) {
  HistoryTable row;
  row.SetFilter("ID = ? and Userid = ?", {id, userId});
  if (!row.Open(mainDbPath) || row.IsEOF()) return std::nullopt;
  return HistoryPick{static_cast<const HistoryRow&>(row)};
}

}  // namespace ygz
