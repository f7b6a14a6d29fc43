/*
 * Builds a CSV of search results with a fixed header and one row per listing, in the order given.
 */
#include "search/search_export.h"

#include <string>

#include "base/local_time.h"

namespace ygz {

CsvWriter SearchResultsCsv(const std::vector<ListingRecord>& listings) {
  CsvWriter csv({"发布时间", "类型", "出发地", "目的地", "内容", "联系人", "电话", "状态", "信息编号"});
  for (const ListingRecord& listing : listings) {
    // msgType 1 and 2 are named, and any other leaves the kind empty; only state 2 writes the
    // first status text.
    const char* kind = listing.msgType == 1 ? "有车求货" : listing.msgType == 2 ? "有货求车" : "";
    csv.AddRow({LocalMinuteText(static_cast<std::int64_t>(listing.addTime)), kind, listing.startCity, listing.endCity,
                listing.content, listing.contact, listing.phone, listing.state == 2 ? "成交" : "未成交",
                std::to_string(ListingIdToInt32(listing.ID))});
  }
  return csv;
}

}  // namespace ygz
