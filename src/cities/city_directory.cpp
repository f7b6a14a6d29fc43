/*
 * Turns region names into codes and back using the CityList table of the main database, and lists
 * the direct children of a region. Each public function opens its own read-only connection and
 * runs single-row queries ordered by rowid, so a repeated name or code resolves to the earliest
 * row. Each function returns nothing or an empty value when the database cannot be opened or no
 * row matches. Codes go out as decimal text, and the names it reads back are trimmed.
 */
#include "cities/city_directory.h"

#include <algorithm>
#include <charconv>

#include <sqlite3.h>

#include "base/trim.h"
#include "store/sqlite_db.h"

namespace ygz {

namespace {

// Accepts only a whole decimal integer after trimming, because from_chars must consume every
// character and report no error. For example, " 4101 " gives 4101, while "41a", an empty text or a
// value beyond int64 give nothing.
std::optional<std::int64_t> ParseCode(const std::string& code) {
  const std::string text = Trim(code);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> CityCodeForName(const std::string& mainDbPath, const std::string& name) {
  const std::string wanted = Trim(name);
  // The whole-country test runs before the empty test and before the database is opened, so "全国"
  // gives the empty text even when the table cannot be read.
  if (wanted == kWholeCountry) return std::string();
  if (wanted.empty()) return std::nullopt;
  SqliteDb db;
  if (!db.Open(mainDbPath, SqliteDb::Mode::ReadOnly)) return std::nullopt;
  const auto id = db.QueryScalar("SELECT [Id] FROM [CityList] WHERE [Name] = ? ORDER BY rowid LIMIT 1", {SqlValue(wanted)});
  if (!id) return std::nullopt;
  return std::to_string(SqlValueToInt(*id));
}

std::optional<std::string> CityCodesForNames(const std::string& mainDbPath, const std::string& names) {
  std::vector<std::string> parts;
  // Splits on single blanks, keeping a part only when blank > start. Runs of blanks and blanks at
  // either end therefore add no empty names: "郑州  洛阳" gives two parts.
  for (std::size_t start = 0; start < names.size();) {
    const std::size_t blank = std::min(names.find(' ', start), names.size());
    if (blank > start) parts.push_back(names.substr(start, blank - start));
    start = blank + 1;
  }
  // A text made only of blanks falls here, as does an empty text.
  if (parts.empty()) return std::nullopt;
  if (parts.size() == 1 && parts[0] == kWholeCountry) return std::string();
  SqliteDb db;
  if (!db.Open(mainDbPath, SqliteDb::Mode::ReadOnly)) return std::nullopt;
  std::string codes;
  for (const std::string& name : parts) {
    if (name == kWholeCountry) return std::nullopt;  // the whole country among cities is no route
    auto id = db.QueryScalar("SELECT [Id] FROM [CityList] WHERE [Name] = ? ORDER BY rowid LIMIT 1", {SqlValue(name)});
    if (!id) {
      // This is the fallback for county entries written as city + county: the parent and child
      // names are joined and compared, so 郑州金水区 matches the child 金水区 under 郑州.
      id = db.QueryScalar(
          "SELECT c.[Id] FROM [CityList] c JOIN [CityList] p ON c.[Pid] = p.[Id] "
          "WHERE p.[Name] || c.[Name] = ? ORDER BY c.rowid LIMIT 1",
          {SqlValue(name)});
    }
    // A single unknown name fails the whole text; no partial code list is returned.
    if (!id) return std::nullopt;
    if (!codes.empty()) codes += ',';
    codes += std::to_string(SqlValueToInt(*id));
  }
  return codes;
}

std::string CityNameForCode(const std::string& mainDbPath, const std::string& code) {
  const auto id = ParseCode(code);
  if (!id) return {};
  SqliteDb db;
  if (!db.Open(mainDbPath, SqliteDb::Mode::ReadOnly)) return {};
  const auto name = db.QueryScalar("SELECT [Name] FROM [CityList] WHERE [Id] = ? ORDER BY rowid LIMIT 1", {SqlValue(*id)});
  return name ? Trim(SqlValueToText(*name)) : std::string();
}

std::vector<CityEntry> CityChildren(const std::string& mainDbPath, std::int64_t parentCode) {
  std::vector<CityEntry> children;
  SqliteDb db;
  if (!db.Open(mainDbPath, SqliteDb::Mode::ReadOnly)) return children;
  SqliteStatement rows;
  if (!rows.Prepare(db.Handle(), "SELECT [Id], [Name] FROM [CityList] WHERE [Pid] = ? ORDER BY rowid") ||
      !rows.Bind({SqlValue(parentCode)})) {
    return children;
  }
  // The loop ends at the first step that yields no row.
  while (rows.Step() == SQLITE_ROW) {
    std::string name = Trim(rows.ColumnText(1));
    if (!name.empty()) children.push_back({rows.ColumnInt(0), std::move(name)});
  }
  return children;
}

}  // namespace ygz
