#pragma once

#include <string>
#include <vector>

namespace ygz {

// A route search handed over by the search-condition dialog or chosen among
// the saved conditions: start cities as names and region codes, the
// destinations and the typed keywords.
struct RouteSearch {
  std::string startNames;
  std::string startCodes;
  std::vector<std::string> destinations;
  std::string keywordText;
};

}  // namespace ygz
