#include "board/listing_cache.h"

#include <algorithm>
#include <cstdlib>

namespace ygz {

namespace {

constexpr const char* kInsertHead =
    "insert into [T_ALLINFO](ID,userID,msgType,startCity,endCity,contact,phone,content,state,userLevel,addTime) ";
constexpr const char* kRowParams = "?,?,?,?,?,?,?,?,?,?,?";
// SQLite allows 500 terms in a compound select; pages are cut well below.
constexpr std::size_t kRowsPerStatement = 50;

void AppendValues(SqlParams& params, const ListingRecord& listing) {
  params.emplace_back(std::int64_t{ListingIdToInt32(listing.ID)});
  params.emplace_back(std::int64_t{ListingIdToInt32(listing.userID)});
  params.emplace_back(std::int64_t{listing.msgType});
  params.emplace_back(listing.startCity);
  params.emplace_back(listing.endCity);
  params.emplace_back(listing.contact);
  params.emplace_back(listing.phone);
  params.emplace_back(listing.content);
  params.emplace_back(std::int64_t{listing.state});
  params.emplace_back(std::int64_t{listing.userLevel});
  params.emplace_back(listing.addTime);
}

// " msgType=%d" for a filter other than "0", otherwise every row (no
// condition at all, so that counting them is SQLite's quick count).
void TypeFilter(const std::string& msgType, std::string& filter, SqlParams& params) {
  filter.clear();
  params.clear();
  if (msgType != "0" && !msgType.empty()) {
    filter = "msgType=?";
    params.emplace_back(std::int64_t{std::atoi(msgType.c_str())});
  }
}

}  // namespace

bool ListingCache::Ready() {
  if (table_.IsOpen()) return true;
  // Opening loads the ids the filter matches: none yet.
  table_.SetFilter("1=0");
  table_.SetSort("");
  return table_.Open(path_);
}

bool ListingCache::InsertPages(const std::vector<std::vector<ListingRecord>>& pages) {
  if (!Ready()) return false;
  const bool batched = table_.RunInTransaction([&] {
    for (const std::vector<ListingRecord>& page : pages) {
      for (std::size_t first = 0; first < page.size(); first += kRowsPerStatement) {
        const std::size_t last = std::min(page.size(), first + kRowsPerStatement);
        std::string sql = std::string(kInsertHead) + "select " + kRowParams;
        SqlParams params;
        params.reserve((last - first) * 11);
        AppendValues(params, page[first]);
        for (std::size_t i = first + 1; i < last; ++i) {
          sql += " union all select ";
          sql += kRowParams;
          AppendValues(params, page[i]);
        }
        if (!table_.ExeSQL(sql, params)) return false;
      }
    }
    return true;
  });
  if (batched) return true;
  // A page that fails for a reason other than a busy database (an id that
  // is cached already) goes in row by row; when the database is busy this
  // transaction cannot start or commit either, and the caller tries again.
  return table_.RunInTransaction([&] {
    const std::string sql = std::string(kInsertHead) + "values(" + kRowParams + ")";
    for (const std::vector<ListingRecord>& page : pages) {
      for (const ListingRecord& listing : page) {
        SqlParams params;
        AppendValues(params, listing);
        (void)table_.ExeSQL(sql, params);  // an id cached already keeps its row
      }
    }
    return true;
  });
}

void ListingCache::ApplyPoll(const std::vector<std::int32_t>& dealt, const std::vector<ListingRecord>& listings) {
  if ((dealt.empty() && listings.empty()) || !Ready()) return;
  const std::string sql = std::string(kInsertHead) + "values(" + kRowParams + ")";
  auto insertAll = [&] {
    for (std::int32_t id : dealt) MarkDealt(id);
    for (const ListingRecord& listing : listings) {
      SqlParams params;
      AppendValues(params, listing);
      (void)table_.ExeSQL(sql, params);  // an id cached already keeps its row
    }
    return true;
  };
  // One commit for the whole poll; without a transaction (busy) each
  // statement commits on its own.
  if (!table_.RunInTransaction(insertAll)) insertAll();
}

bool ListingCache::MarkDealt(std::int32_t id) {
  return Ready() && table_.ExeSQL("update [T_ALLINFO] set state = ? where ID = ?", {std::int64_t{2}, std::int64_t{id}});
}

bool ListingCache::Clear() { return Ready() && table_.ExeSQL("delete from [T_ALLINFO]"); }

ListingRecord ListingCache::Current() const {
  ListingRecord listing;
  listing.ID = static_cast<double>(table_.ID);
  listing.userID = static_cast<double>(table_.userID);
  listing.msgType = static_cast<int>(table_.msgType);
  listing.startCity = table_.startCity;
  listing.endCity = table_.endCity;
  listing.contact = table_.contact;
  listing.phone = table_.phone;
  listing.content = table_.content;
  listing.state = static_cast<int>(table_.state);
  listing.userLevel = static_cast<int>(table_.userLevel);
  listing.addTime = table_.addTime;
  return listing;
}

std::vector<ListingRecord> ListingCache::Read(std::string filter, SqlParams params, std::string sort) {
  std::vector<ListingRecord> rows;
  if (!Ready()) return rows;
  table_.SetFilter(std::move(filter), std::move(params));
  table_.SetSort(std::move(sort));
  if (!table_.Requery()) return rows;
  rows.reserve(static_cast<std::size_t>(table_.RowCount()));
  while (!table_.IsEOF()) {
    rows.push_back(Current());
    table_.MoveNext();
  }
  return rows;
}

std::vector<ListingRecord> ListingCache::ReadPage(int offset, const std::string& msgType) {
  std::string filter;
  SqlParams params;
  TypeFilter(msgType, filter, params);
  return Read(std::move(filter), std::move(params),
              "ID DESC limit " + std::to_string(std::max(offset, 0)) + "," + std::to_string(kPageRows));
}

std::vector<ListingRecord> ListingCache::ReadNewer(std::int32_t newestId) {
  return Read("ID>?", {std::int64_t{newestId}}, "ID DESC limit 0," + std::to_string(kPageRows));
}

int ListingCache::Count(const std::string& msgType) {
  if (!Ready()) return 0;
  std::string filter;
  SqlParams params;
  TypeFilter(msgType, filter, params);
  table_.SetFilter(std::move(filter), std::move(params));
  return table_.GetRecordCount();
}

std::optional<ListingRecord> ListingCache::Find(std::int32_t id) {
  std::vector<ListingRecord> rows = Read("ID=?", {std::int64_t{id}}, "");
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace ygz
