/*
 * Turns a destination text into a province and city using the CityList table. Load fills regions_
 * by code and codesByName_ by trimmed name. Find then tries the text's first name as it stands,
 * then without a trailing 市 or 省, then by its longest leading city name, before falling back to
 * 其他. A region's level comes from its parent chain, not from a stored column.
 */
#include "market/destination_places.h"

#include <sqlite3.h>

#include "base/trim.h"
#include "store/sqlite_db.h"

namespace ygz {

namespace {

// The first name of a destination text: up to the first blank (a space or
// the ideographic space).
std::string_view FirstName(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  text.remove_prefix(start);
  std::size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n' &&
         text.substr(end, 3) != "\xE3\x80\x80") {
    ++end;
  }
  return text.substr(0, end);
}

bool EndsWith(std::string_view text, std::string_view tail) {
  // Strictly longer, so a name that is only the suffix (市) is never cut down to an empty name.
  return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Byte length of the UTF-8 character that starts with this byte.
std::size_t CharLength(unsigned char lead) {
  // Continuation or invalid lead bytes count as one byte, so the scan always moves forward.
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

bool DestinationPlaces::Load(const std::string& mainDbPath) {
  regions_.clear();
  codesByName_.clear();
  SqliteDb db;
  if (!db.Open(mainDbPath, SqliteDb::Mode::ReadOnly)) return false;
  SqliteStatement rows;
  if (!rows.Prepare(db.Handle(), "SELECT [Id], [Pid], [Name] FROM [CityList] ORDER BY rowid")) return false;
  while (rows.Step() == SQLITE_ROW) {
    const std::int64_t code = rows.ColumnInt(0);
    std::string name = Trim(rows.ColumnText(2));
    // The first row of a code wins, since rows come in rowid order; rows with blank names are
    // skipped.
    if (name.empty() || regions_.count(code)) continue;
    codesByName_[name].push_back(code);
    regions_.emplace(code, Region{rows.ColumnInt(1), std::move(name)});
  }
  return !regions_.empty();
}

DestinationPlaces::Level DestinationPlaces::LevelOf(std::int64_t code) const {
  const auto found = regions_.find(code);
  // A region without a parent is a province. One whose parent has no parent, or whose parent is
  // not in the table, is a city. Anything deeper is a county.
  if (found == regions_.end() || found->second.parent == 0) return Level::kProvince;
  const auto parent = regions_.find(found->second.parent);
  if (parent == regions_.end() || parent->second.parent == 0) return Level::kCity;
  return Level::kCounty;
}

const DestinationPlaces::Region* DestinationPlaces::Named(std::string_view name, Level level) const {
  const auto codes = codesByName_.find(std::string(name));
  if (codes == codesByName_.end()) return nullptr;
  for (std::int64_t code : codes->second) {
    if (LevelOf(code) == level) return &regions_.at(code);
  }
  return nullptr;
}

// The province and city of a city or county code.
DestinationPlace DestinationPlaces::PlaceOf(std::int64_t code) const {
  std::int64_t city = code;
  // A county's parent is its city, which LevelOf already found in the table, so at() finds it.
  if (LevelOf(code) == Level::kCounty) city = regions_.at(code).parent;
  const Region& cityRegion = regions_.at(city);
  const auto province = regions_.find(cityRegion.parent);
  // A city whose parent is not in the table goes under 其他.
  return {province == regions_.end() ? std::string(kOtherProvince) : province->second.name, cityRegion.name};
}

bool DestinationPlaces::FindName(std::string_view name, DestinationPlace& place) const {
  const auto codes = codesByName_.find(std::string(name));
  if (codes == codesByName_.end()) return false;
  // A city before a province of that name (北京), a province before a
  // county (a county may share a province's name nowhere, but be sure).
  for (Level level : {Level::kCity, Level::kProvince, Level::kCounty}) {
    for (std::int64_t code : codes->second) {
      if (LevelOf(code) != level) continue;
      if (level == Level::kProvince) {
        place = {regions_.at(code).name, std::string(kWholeProvince)};
      } else {
        place = PlaceOf(code);
      }
      return true;
    }
  }
  return false;
}

DestinationPlace DestinationPlaces::Find(std::string_view destination) const {
  const std::string_view name = FirstName(destination);
  // An empty or all-blank destination becomes 其他 / 未填写.
  if (name.empty()) return {std::string(kOtherProvince), std::string(kNoDestination)};
  DestinationPlace place;
  if (FindName(name, place)) return place;
  for (std::string_view suffix : {std::string_view("市"), std::string_view("省")}) {
    // For example 河南省 is retried as 河南, giving 河南 / 全省.
    if (EndsWith(name, suffix) && FindName(name.substr(0, name.size() - suffix.size()), place)) return place;
  }
  // The longest leading city name (郑州金水区, 郑州市区).
  std::size_t best = 0;
  // The prefix grows one UTF-8 character at a time, and the whole name is left out because it was
  // already tried. For 郑州金水区 the last match is 郑州, six bytes long.
  for (std::size_t end = 0; end < name.size();) {
    end += CharLength(static_cast<unsigned char>(name[end]));
    if (end < name.size() && Named(name.substr(0, end), Level::kCity)) best = end;
  }
  if (best > 0) {
    const auto codes = codesByName_.find(std::string(name.substr(0, best)));
    for (std::int64_t code : codes->second) {
      if (LevelOf(code) == Level::kCity) return PlaceOf(code);
    }
  }
  // The unknown first name is kept as the city.
  return {std::string(kOtherProvince), std::string(name)};
}

}  // namespace ygz
