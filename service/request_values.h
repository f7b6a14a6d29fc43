#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ygz::service {

// A member of an object; nothing when the value is not an object or lacks it.
const Json::Value* FindMember(const Json::Value& object, std::string_view key);

// Request members that the client sends as text of decimal digits, read
// without trusting them: an integer from a JSON string of digits (with an
// optional "-") or from a JSON integer; nothing for anything else.
std::optional<std::int64_t> IntegerMember(const Json::Value& object, std::string_view key);

// A text member; nothing when the member is missing or not a JSON string.
std::optional<std::string> TextMember(const Json::Value& object, std::string_view key);

// A text member the client may leave out: its text, "" when it is missing;
// nothing when it is present with another JSON type.
std::optional<std::string> OptionalTextMember(const Json::Value& object, std::string_view key);

// An id the client sends as a JSON integer or as text of decimal digits;
// a missing member, null and the empty text read as 0 (none); anything else
// (a negative number, other text, another type) as nothing.
std::optional<std::int64_t> IdOrEmptyMember(const Json::Value& object, std::string_view key);

// Positive ids separated by ","; nothing when any part is not one or there
// are more than maxCount.
std::optional<std::vector<std::int64_t>> IdList(std::string_view text, std::size_t maxCount);

}  // namespace ygz::service
