#include "board/listing_cache.h"

#include <algorithm>
#include <cstdlib>

#include <sqlite3.h>

#include "board/repost_key.h"
#include "store/sqlite_db.h"

namespace ygz {

namespace {

constexpr const char* kInsertHead =
    "insert into [T_ALLINFO](ID,userID,msgType,startCity,endCity,contact,phone,content,state,userLevel,addTime,"
    "foldKey) ";
// Also in the cache's template.
constexpr const char* kOrderIndex = "CREATE INDEX IF NOT EXISTS T_ALLINFO_msgType ON T_ALLINFO(msgType, ID)";
constexpr const char* kFoldIndex = "CREATE INDEX IF NOT EXISTS T_ALLINFO_fold ON T_ALLINFO(msgType, foldKey, ID)";
constexpr const char* kRowParams = "?,?,?,?,?,?,?,?,?,?,?,?";
// The newest copy of its re-post group (of the table's outer row).
constexpr const char* kGroupNewest =
    "NOT EXISTS (SELECT 1 FROM T_ALLINFO copy WHERE copy.msgType = T_ALLINFO.msgType AND "
    "copy.foldKey = T_ALLINFO.foldKey AND copy.ID > T_ALLINFO.ID)";

// The key of the listing's re-post group, as SQLite's signed integer.
std::int64_t FoldKey(const ListingRecord& listing) {
  return static_cast<std::int64_t>(RepostKeyHash(ListingIdToInt32(listing.userID), listing.msgType, listing.startCity,
                                                 listing.endCity, listing.content));
}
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
  params.emplace_back(FoldKey(listing));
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

ListingOrder::Filter OrderFilter(const std::string& msgType, bool folded) {
  if (msgType == "0" || msgType.empty()) return {std::nullopt, folded};
  return {std::int64_t{std::atoi(msgType.c_str())}, folded};
}

ListingOrder::Added OrderEntry(const ListingRecord& listing) {
  return {std::int64_t{ListingIdToInt32(listing.ID)}, std::int64_t{listing.msgType}, FoldKey(listing)};
}

// The learning of an order, on a connection of its own: one statement, so
// one read transaction. The indexes on (msgType, ID) and (msgType, foldKey,
// ID) hand what it needs without touching the rows.
std::optional<std::vector<ListingOrder::Added>> ReadOrderRows(const std::string& path,
                                                              const ListingOrder::Filter& filter,
                                                              const std::function<bool()>& stopped) {
  SqliteDb db;
  SqliteStatement statement;
  const std::string sql = std::string(filter.folded ? "SELECT ID, msgType, foldKey FROM [T_ALLINFO]"
                                                    : "SELECT ID, msgType, 0 FROM [T_ALLINFO]") +
                          (filter.msgType ? " WHERE msgType=?" : "") + (filter.folded ? "" : " ORDER BY ID");
  if (!db.Open(path, SqliteDb::Mode::ReadOnly) || !statement.Prepare(db.Handle(), sql) ||
      !statement.Bind(filter.msgType ? SqlParams{*filter.msgType} : SqlParams{})) {
    return std::nullopt;
  }
  std::vector<ListingOrder::Added> rows;
  int rc = SQLITE_ROW;
  while ((rc = statement.Step()) == SQLITE_ROW) {
    rows.push_back({statement.ColumnInt(0), statement.ColumnInt(1), statement.ColumnInt(2)});
    if (rows.size() % 4096 == 0 && stopped()) return std::nullopt;
  }
  if (rc != SQLITE_DONE) return std::nullopt;
  return rows;
}

std::string IdList(std::size_t count) {
  std::string list = "ID IN (";
  for (std::size_t i = 0; i < count; ++i) list += i == 0 ? "?" : ",?";
  return list + ")";
}

}  // namespace

bool ListingCache::Write(const std::function<bool()>& work) {
  order_->NoteWrite();
  const bool done = table_.RunInTransaction(work);
  order_->NoteWrite();
  return done;
}

bool ListingCache::Ready() {
  if (table_.IsOpen()) return true;
  // Opening loads the ids the filter matches: none yet.
  table_.SetFilter("1=0");
  table_.SetSort("");
  if (!table_.Open(path_)) return false;
  AddFoldKeys();
  return true;
}

void ListingCache::AddFoldKeys() {
  const std::optional<SqlValue> has =
      table_.QueryScalar("SELECT COUNT(*) FROM pragma_table_info('T_ALLINFO') WHERE name = 'foldKey'");
  if (!has || SqlValueToInt(*has) != 0) return;
  // A cache written before re-posts were folded: its rows have no key, and
  // making them would hold up whichever thread opened it first. It is
  // emptied instead, as at every exit: the backlog fetches its listings again.
  const bool done = Write([this] {
    return table_.ExeSQL("ALTER TABLE [T_ALLINFO] ADD COLUMN foldKey INTEGER") &&
           table_.ExeSQL("delete from [T_ALLINFO]") && table_.ExeSQL(kFoldIndex);
  });
  if (done) order_->Forget();
}

bool ListingCache::InsertPages(const std::vector<std::vector<ListingRecord>>& pages) {
  if (!Ready()) return false;
  const bool batched = Write([&] {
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
  std::vector<ListingOrder::Added> added;
  if (batched) {
    for (const std::vector<ListingRecord>& page : pages) {
      for (const ListingRecord& listing : page) added.push_back(OrderEntry(listing));
    }
    order_->Add(added);
    return true;
  }
  // A page that fails for a reason other than a busy database (an id that
  // is cached already) goes in row by row; when the database is busy this
  // transaction cannot start or commit either, and the caller tries again.
  const bool written = Write([&] {
    added.clear();
    const std::string sql = std::string(kInsertHead) + "values(" + kRowParams + ")";
    for (const std::vector<ListingRecord>& page : pages) {
      for (const ListingRecord& listing : page) {
        SqlParams params;
        AppendValues(params, listing);
        // An id cached already keeps its row.
        if (table_.ExeSQL(sql, params)) added.push_back(OrderEntry(listing));
      }
    }
    return true;
  });
  if (written) order_->Add(added);
  return written;
}

void ListingCache::ApplyPoll(const std::vector<std::int32_t>& dealt, const std::vector<ListingRecord>& listings) {
  if ((dealt.empty() && listings.empty()) || !Ready()) return;
  const std::string sql = std::string(kInsertHead) + "values(" + kRowParams + ")";
  std::vector<ListingOrder::Added> added;
  auto insertAll = [&] {
    added.clear();
    for (std::int32_t id : dealt) MarkDealt(id);
    for (const ListingRecord& listing : listings) {
      SqlParams params;
      AppendValues(params, listing);
      // An id cached already keeps its row.
      if (table_.ExeSQL(sql, params)) added.push_back(OrderEntry(listing));
    }
    return true;
  };
  // One commit for the whole poll; without a transaction (busy) each
  // statement commits on its own.
  if (!Write(insertAll)) {
    order_->NoteWrite();
    insertAll();
    order_->NoteWrite();
  }
  order_->Add(added);
}

bool ListingCache::MarkDealt(std::int32_t id) {
  if (!Ready()) return false;
  order_->NoteWrite();
  const bool done = table_.ExeSQL("update [T_ALLINFO] set state = ? where ID = ?", {std::int64_t{2}, std::int64_t{id}});
  order_->NoteWrite();
  return done;
}

bool ListingCache::Clear() {
  if (!Ready()) return false;
  order_->NoteWrite();
  const bool done = table_.ExeSQL("delete from [T_ALLINFO]");
  // A cache made before the indexes had them: on the empty table they are made at once.
  if (done) (void)(table_.ExeSQL(kOrderIndex) && table_.ExeSQL(kFoldIndex));
  order_->NoteWrite();
  if (done) order_->Clear();
  return done;
}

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
  // One lock for the id walk and every row read, not one per row.
  (void)table_.RunInReadTransaction([&] {
    if (!table_.Requery()) return false;
    rows.reserve(static_cast<std::size_t>(table_.RowCount()));
    while (!table_.IsEOF()) {
      rows.push_back(Current());
      table_.MoveNext();
    }
    return true;
  });
  return rows;
}

void ListingCache::CountCopies(std::vector<ListingRecord>& rows) {
  for (ListingRecord& row : rows) {
    // Twice the copies, plus one when any of them is dealt: one look at the group.
    const std::optional<SqlValue> copies = table_.QueryScalar(
        "SELECT COUNT(*) * 2 + MAX(state = 2) FROM [T_ALLINFO] WHERE msgType = ? AND "
        "foldKey = (SELECT foldKey FROM [T_ALLINFO] WHERE ID = ?)",
        {std::int64_t{row.msgType}, std::int64_t{ListingIdToInt32(row.ID)}});
    const std::int64_t value = copies ? SqlValueToInt(*copies) : 2;
    row.copies = static_cast<int>(std::max<std::int64_t>(value / 2, 1));
    if (value % 2 != 0) row.state = 2;
  }
}

std::vector<ListingRecord> ListingCache::ReadIds(const std::vector<std::int64_t>& ids) {
  if (ids.empty()) return {};
  SqlParams params(ids.begin(), ids.end());
  std::vector<ListingRecord> rows = Read(IdList(ids.size()), std::move(params), "ID DESC");
  CountCopies(rows);
  return rows;
}

bool ListingCache::KnowOrder(const ListingOrder::Filter& filter) {
  // The file's version moves with every commit of another connection; when
  // none of the feed's own wrote meanwhile, somebody else changed the table.
  const std::optional<SqlValue> version = table_.QueryScalar("PRAGMA data_version");
  const std::uint64_t writes = order_->Writes();
  const std::optional<std::int64_t> now = version ? std::optional(SqlValueToInt(*version)) : std::nullopt;
  if (now && dataVersion_ && *now != *dataVersion_ && writes == writesSeen_) order_->Forget();
  dataVersion_ = now;
  writesSeen_ = writes;
  if (order_->Known(filter)) return true;
  order_->LearnAside(filter, [path = path_](const ListingOrder::Filter& which, const std::function<bool()>& stopped) {
    return ReadOrderRows(path, which, stopped);
  });
  return false;
}

std::vector<ListingRecord> ListingCache::ReadKnownPage(const ListingOrder::Filter& filter, int offset) {
  const std::optional<std::vector<std::int64_t>> ids = order_->Ids(filter, offset, kPageRows);
  if (!ids || ids->empty()) return {};
  if (filter.folded) return ReadIds(*ids);
  // The page starts at its first id: the index finds it at once.
  std::string condition = "ID<=?";
  SqlParams params{ids->front()};
  if (filter.msgType) {
    condition += " and msgType=?";
    params.emplace_back(*filter.msgType);
  }
  return Read(std::move(condition), std::move(params), "ID DESC limit 0," + std::to_string(kPageRows));
}

std::vector<ListingRecord> ListingCache::ReadPage(int offset, const std::string& msgType, bool folded) {
  std::vector<ListingRecord> rows;
  if (!Ready()) return rows;
  offset = std::max(offset, 0);
  const ListingOrder::Filter filter = OrderFilter(msgType, folded);
  (void)table_.RunInReadTransaction([&] {
    auto matches = [&] {
      const std::optional<std::vector<std::int64_t>> ids = order_->Ids(filter, offset, kPageRows);
      if (!ids || ids->size() != rows.size()) return false;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (std::int64_t{ListingIdToInt32(rows[i].ID)} != (*ids)[i]) return false;
      }
      return true;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!KnowOrder(filter)) break;
      rows = ReadKnownPage(filter, offset);
      if (matches()) return true;
      // The order missed a change of the table: learn it again.
      order_->Forget();
    }
    std::string condition;
    SqlParams params;
    TypeFilter(msgType, condition, params);
    if (folded) condition = condition.empty() ? kGroupNewest : condition + " AND " + kGroupNewest;
    rows = Read(std::move(condition), std::move(params),
                "ID DESC limit " + std::to_string(offset) + "," + std::to_string(kPageRows));
    if (folded) CountCopies(rows);
    return true;
  });
  return rows;
}

std::vector<ListingRecord> ListingCache::ReadNewer(std::int32_t newestId) {
  return Read("ID>?", {std::int64_t{newestId}}, "ID DESC limit 0," + std::to_string(kPageRows));
}

int ListingCache::Count(const std::string& msgType, bool folded) {
  if (!Ready()) return 0;
  const ListingOrder::Filter filter = OrderFilter(msgType, folded);
  std::optional<int> count;
  (void)table_.RunInReadTransaction([&] {
    if (KnowOrder(filter)) count = order_->Count(filter);
    return true;
  });
  if (count) return *count;
  std::string condition;
  SqlParams params;
  TypeFilter(msgType, condition, params);
  if (folded) {
    const std::optional<SqlValue> groups = table_.QueryScalar(
        "SELECT COUNT(*) FROM (SELECT 1 FROM [T_ALLINFO]" + (condition.empty() ? "" : " WHERE " + condition) +
            " GROUP BY msgType, foldKey)",
        params);
    return groups ? static_cast<int>(SqlValueToInt(*groups)) : 0;
  }
  table_.SetFilter(std::move(condition), std::move(params));
  return table_.GetRecordCount();
}

std::vector<ListingRecord> ListingCache::EarlierCopies(std::int32_t id) {
  return Read("msgType = (SELECT msgType FROM [T_ALLINFO] WHERE ID = ?) AND "
              "foldKey = (SELECT foldKey FROM [T_ALLINFO] WHERE ID = ?) AND ID < ?",
              {std::int64_t{id}, std::int64_t{id}, std::int64_t{id}}, "ID DESC");
}

std::optional<ListingRecord> ListingCache::Find(std::int32_t id) {
  std::vector<ListingRecord> rows = Read("ID=?", {std::int64_t{id}}, "");
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace ygz
