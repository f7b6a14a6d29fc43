#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The national region directory (table CityList of the main database): the
// lookups every feature uses to turn names into codes and back, and the
// children of a region as the choosers list them. Each call opens its own
// connection and closes it again.
namespace ygz {

// The name that stands for no particular city; its code is the empty text.
inline constexpr const char* kWholeCountry = "全国";

struct CityEntry {
  std::int64_t code = 0;
  std::string name;
};

// The code (decimal text) of the first row named exactly so; "全国" gives
// the empty text. Nothing when no row carries the name or the table cannot
// be read: an unknown name never turns into the whole country.
std::optional<std::string> CityCodeForName(const std::string& mainDbPath, const std::string& name);

// The codes of a start-city text as the choosers write it: names separated
// by blanks, each a directory name or a county entry "city + county"
// (郑州金水区). Joined by ","; "全国" alone gives the empty text. Nothing
// when the text is empty or any name is unknown, so that a name the
// directory no longer carries never widens a search to the whole country.
std::optional<std::string> CityCodesForNames(const std::string& mainDbPath, const std::string& names);

// The name of the row with this code (decimal text); the empty text when
// the text is no code, no row has it or the table cannot be read.
std::string CityNameForCode(const std::string& mainDbPath, const std::string& code);

// The rows directly under parentCode (0: the top-level regions) in table
// order, rows without a name left out. Empty when the table cannot be read.
std::vector<CityEntry> CityChildren(const std::string& mainDbPath, std::int64_t parentCode);

}  // namespace ygz
