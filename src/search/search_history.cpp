/*
 * Stores two kinds of rows in the SearchHistory table: recent searches, whose Sort is a recency
 * stamp of 1 or more, and saved conditions, whose Sort is 0. Every statement carries kRecent or
 * kSaved, so a method on one kind leaves the other alone. Each method opens the table at path_
 * afresh. Ids come from MAX(Id)+1 over both kinds.
 */
#include "search/search_history.h"

#include <ctime>

#include "base/local_time.h"
#include "cities/city_directory.h"
#include "store/listing_tables.h"

namespace ygz {
namespace {

constexpr const char* kRecent = "[Sort]>=1";
constexpr const char* kSaved = "[Sort]=0";

// IFNULL gives 1 on an empty table; ids are unique across both kinds.
std::int64_t NextId(SearchHistoryTable& table) {
  return SqlValueToInt(table.QueryScalar("SELECT IFNULL(MAX([Id]),0)+1 FROM [SearchHistory]").value_or(SqlValue{})) ;
}

}  // namespace

bool SearchHistory::RecordSearch(const std::string& keywordText) {
  SearchHistoryTable table;
  if (!table.Open(path_)) return false;
  return table.RunInTransaction([&] {
    // One above the highest stamp, so this search sorts as the newest.
    const std::int64_t stamp = SqlValueToInt(
        table.QueryScalar(std::string("SELECT IFNULL(MAX([Sort]),0)+1 FROM [SearchHistory] WHERE ") + kRecent)
            .value_or(SqlValue{}));
    const std::optional<SqlValue> known = table.QueryScalar(
        std::string("SELECT [Id] FROM [SearchHistory] WHERE [KeyWords]=? AND ") + kRecent + " LIMIT 1", {keywordText});
    // A repeated keyword text is only restamped, which moves it to the top without adding a
    // duplicate row.
    if (known) {
      return table.ExeSQL("UPDATE [SearchHistory] SET [Sort]=? WHERE [Id]=? AND " + std::string(kRecent),
                          {stamp, SqlValueToInt(*known)});
    }
    const std::int64_t recent = SqlValueToInt(
        table.QueryScalar(std::string("SELECT COUNT(*) FROM [SearchHistory] WHERE ") + kRecent).value_or(SqlValue{}));
    // Trims the oldest rows by Sort, then Id, so the insert leaves kRecentLimit rows: with a limit
    // of 10 and 10 present, one is deleted and then one is added.
    if (recent >= kRecentLimit &&
        !table.ExeSQL(std::string("DELETE FROM [SearchHistory] WHERE [Id] IN (SELECT [Id] FROM [SearchHistory] WHERE ") +
                          kRecent + " ORDER BY [Sort],[Id] LIMIT ?)",
                      {recent - kRecentLimit + 1})) {
      return false;
    }
    return table.ExeSQL(
        "INSERT INTO [SearchHistory] ([Id],[startCity],[endCity],[KeyWords],[Sort],[addtime]) VALUES (?,'','',?,?,'')",
        {NextId(table), keywordText, stamp});
  });
}

std::vector<SearchHistoryRow> SearchHistory::Rows(const std::string& filter, const std::string& order) const {
  std::vector<SearchHistoryRow> rows;
  SearchHistoryTable table;
  // Filter and sort must be set before Open.
  table.SetFilter(filter);
  table.SetSort(order);
  if (!table.Open(path_)) return rows;
  for (; !table.IsEOF(); table.MoveNext()) {
    rows.push_back({table.Id, table.startCity, table.startCode, table.endCity, table.KeyWords, table.Sort,
                    table.addtime, table.Alert != 0});
  }
  return rows;
}

// Newest stamp first; equal stamps are ordered by descending Id.
std::vector<SearchHistoryRow> SearchHistory::Recent() const { return Rows(kRecent, "[Sort] DESC,[Id] DESC"); }

std::vector<SearchHistoryRow> SearchHistory::SavedConditions() const {
  std::vector<SearchHistoryRow> rows = Rows(kSaved, "[Id]");
  // Rows written before startCode existed, or carried over by an upgrade,
  // get their codes from their names; an unknown name leaves them empty.
  for (SearchHistoryRow& row : rows) {
    if (row.startCode.empty()) row.startCode = CityCodesForNames(path_, row.startCity).value_or("");
  }
  return rows;
}

std::optional<std::int64_t> SearchHistory::SaveCondition(const SearchCondition& condition, const std::string& date) {
  SearchHistoryTable table;
  if (!table.Open(path_)) return std::nullopt;
  std::int64_t id = 0;
  const bool saved = table.RunInTransaction([&] {
    // The id is taken inside the same transaction as the insert that uses it.
    id = NextId(table);
    return table.ExeSQL(
        "INSERT INTO [SearchHistory] ([Id],[startCity],[endCity],[KeyWords],[Sort],[addtime],[startCode]) "
        "VALUES (?,?,?,?,0,?,?)",
        {id, condition.startCity, condition.endCity, condition.keyWords, date, condition.startCode});
  });
  if (!saved) return std::nullopt;
  return id;
}

bool SearchHistory::UpdateCondition(std::int64_t id, const SearchCondition& condition) {
  SearchHistoryTable table;
  if (!table.Open(path_)) return false;
  // Only saved rows match; the id of a recent search changes nothing.
  return table.ExeSQL(
      std::string("UPDATE [SearchHistory] SET [startCity]=?,[endCity]=?,[KeyWords]=?,[startCode]=? WHERE [Id]=? AND ") +
          kSaved,
      {condition.startCity, condition.endCity, condition.keyWords, condition.startCode, id});
}

bool SearchHistory::DeleteConditions(const std::vector<std::int64_t>& ids) {
  SearchHistoryTable table;
  if (!table.Open(path_)) return false;
  return table.RunInTransaction([&] {
    for (std::int64_t id : ids) {
      // The first failed delete stops the loop, and the transaction reports false.
      if (!table.ExeSQL(std::string("DELETE FROM [SearchHistory] WHERE [Id]=? AND ") + kSaved, {id})) return false;
    }
    return true;
  });
}

bool SearchHistory::SetConditionAlert(std::int64_t id, bool alert) {
  SearchHistoryTable table;
  if (!table.Open(path_)) return false;
  // Alert is stored as 1 or 0; Rows reads any non-zero value as set.
  return table.ExeSQL(std::string("UPDATE [SearchHistory] SET [Alert]=? WHERE [Id]=? AND ") + kSaved,
                      {std::int64_t{alert ? 1 : 0}, id});
}

std::string TodayText(std::int64_t nowMs) {
  // A failed conversion formats a zeroed std::tm instead of failing.
  const std::tm local = LocalTime(nowMs).value_or(std::tm{});
  char text[16] = {};
  // Formats the date as YYYY-MM-DD.
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace ygz
