#pragma once

#include <optional>
#include <string>

namespace ygz {

// The CityList row whose Id is the code (decimal text): its Name, trimmed.
std::optional<std::string> CityNameForId(const std::string& mainDbPath, const std::string& code);

// The code of a city label's text: the Id of the CityList row of that Name
// as decimal text; "全国" (the whole country) and unknown names give "".
std::string CityCodeForLabel(const std::string& mainDbPath, const std::string& names);

}  // namespace ygz
