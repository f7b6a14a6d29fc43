#pragma once

#include <functional>
#include <string>

#include <json/value.h>

// The road distance between two places, as the service tells it, kept in the
// local table Distance so that a pair is asked for once (in either order).
namespace ygz {

// Sends one request and gives SendRequest's 0 or -1 with the reply.
using DistanceSender = std::function<int(const Json::Value& request, Json::Value& reply)>;

// The placeholders of the publishing forms' place fields: never looked up.
inline constexpr const char* kStartPlaceholder = "始发地";
inline constexpr const char* kDestinationPlaceholder = "目的地";

// Of several chosen places only the first counts: the text before the first
// blank that is not the very first character.
std::string FirstPlace(const std::string& names);

// The distance text, empty when none is known. Asks the service (reqType
// "11" with userName and userPwd) only for a pair the table does not hold,
// and keeps only non-empty answers.
std::string DistanceLookup(const std::string& mainDbPath, const std::string& userName, const std::string& userPwd,
                           const std::string& start, const std::string& destination, const DistanceSender& send);

}  // namespace ygz
