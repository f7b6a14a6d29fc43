#include "publish/history_pick.h"

#include "store/listing_tables.h"

namespace ygz {

std::optional<HistoryPick> ReadHistoryPick(const std::string& mainDbPath, std::int64_t userId, std::int64_t id) {
  HistoryTable row;
  row.SetFilter("ID = ? and Userid = ?", {id, userId});
  if (!row.Open(mainDbPath) || row.IsEOF()) return std::nullopt;
  return HistoryPick{row.ID,        row.MsgType,    row.releaseType,   row.startCity,    row.endCity,
                     row.goodsLC,   row.goodsHPLX,  row.goodsHSL,      row.goodsDW,      row.goodsCSL,
                     row.goodsCC,   row.goodsCX,    row.goodsCYXX,     row.carCC,        row.carCLLX,
                     row.carCSL,    row.carHSL,     row.carHWDW,       row.carHWLX,      row.carCYXX,
                     row.Content,   row.AddTime,    row.Userid,        row.InfoId,       row.Contact1,
                     row.Contact2,  row.Phone1,     row.Phone2,        row.Phone3,       row.Phone4,
                     row.isAutoRelease, row.AutoReleaseTime, row.AutoReleaseCount, row.DealState};
}

}  // namespace ygz
