#pragma once

#include <span>
#include <string>
#include <string_view>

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

// Names for a destination list of codes separated by "," (as the publishing
// windows send it), joined by single blanks; unknown codes are kept as sent.
std::string RegionNamesForCodes(std::string_view codes);

bool IsDecimalCode(std::string_view text);

}  // namespace ygz::service
