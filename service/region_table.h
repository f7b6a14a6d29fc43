#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ygz::service {

// The cities the stand-in knows by name: major cities of every province with
// their four-digit GB/T 2260 codes, named as the client's users write them.
struct Region {
  std::string_view code;
  std::string_view name;
};

std::span<const Region> KnownCities();

// The city of a code: exact four-digit match first, then the city of the
// code's first four digits (a county code), then the province of its first
// two (a province code gives the province's short name). Empty when unknown.
std::string RegionNameForCode(std::string_view code);

// The regions a feed or search request names: "" and "0" are the whole
// country (no codes), otherwise codes of regions separated by ","; nothing
// when a part names no region.
std::optional<std::vector<std::string>> RegionCodeList(std::string_view text);

// Names for a destination list of codes separated by "," (as the publishing
// windows send it), joined by single blanks; unknown codes are kept as sent.
std::string RegionNamesForCodes(std::string_view codes);

bool IsDecimalCode(std::string_view text);

// Whether a code names a province, city or county of the region directory
// (the public list the client's city choosers offer). "0" and "" name none:
// the operations that take them for the whole country say so themselves.
bool IsRegionCode(std::string_view code);

// Whether every part of a "," list of codes names a region; an empty list
// (and an empty part) does not.
bool AreRegionCodes(std::string_view codes);

}  // namespace ygz::service
