#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

#include "app/user_session.h"

namespace ygz {

// What one poll of a search asks for.
struct SearchQuery {
  bool fullResults = true;  // rows ("9"); otherwise a count only ("29")
  bool newer = true;        // newer than newestId; otherwise older than oldestId
  std::string msgType = "0";
  std::string keywords;     // normalised, comma-separated
  std::string cityCodes;    // start-city region codes, comma-separated; "" = whole country
  std::int32_t orderId = -1;  // newestId when newer, else oldestId
};

// "1" when the request asks for newer results, or for the first page
// (orderId -1 or 0); otherwise "0".
bool AsksNewer(const SearchQuery& query);

// reqType "9" (fullResults) or "29": the service's member names are kept as
// the service spells them ("codition", "curentId", "requerDir").
Json::Value KeywordSearchRequest(const UserSessionData& session, const SearchQuery& query);

}  // namespace ygz
