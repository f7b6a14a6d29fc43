/*
 * Looks up CityList rows of the main database both ways: from a numeric code to its trimmed name,
 * and from a label's name to its Id.
 */
#include "board/city_label_lookup.h"

#include <charconv>
#include <cstdint>

#include "base/trim.h"
#include "store/city_tables.h"

namespace ygz {

std::optional<std::string> CityNameForId(const std::string& mainDbPath, const std::string& code) {
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), id);
  // Only a whole decimal text is a code: "12a" stops at 'a' and gives nothing.
  if (code.empty() || error != std::errc() || end != code.data() + code.size()) return std::nullopt;
  CityListTable cities;
  cities.SetFilter("Id = ?", {SqlValue(id)});
  // A table that fails to open and a filter that matches no row both give nothing; only the row
  // current after opening is read.
  if (!cities.Open(mainDbPath) || cities.IsEOF()) return std::nullopt;
  return Trim(cities.Name);
}

std::string CityCodeForLabel(const std::string& mainDbPath, const std::string& names) {
  const std::string name = Trim(names);
  // The whole-country label has no code, so no lookup is made for it.
  if (name.empty() || name == "全国") return {};
  CityListTable cities;
  cities.SetFilter("Name = ?", {SqlValue(name)});
  if (!cities.Open(mainDbPath) || cities.IsEOF()) return {};
  return std::to_string(cities.Id);
}

}  // namespace ygz
