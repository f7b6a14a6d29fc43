#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "app/user_session.h"
#include "board/listing_record.h"
#include "net/reply_reader.h"

namespace ygz {

// reqType "3": listings newer than recordOrder (-1: the newest page) of the
// session's current city, pages of 50.
Json::Value FeedRefreshRequest(const UserSessionData& session, const std::string& msgType, std::int32_t recordOrder);
// reqType "17": the backlog page older than recordOrder (-1: the newest).
Json::Value FeedFirstLoadRequest(const UserSessionData& session, const std::string& msgType,
                                 std::int32_t recordOrder);
// reqType "15": the listing with this id.
Json::Value ListingByIdRequest(const UserSessionData& session, std::int32_t id);

// One listing object of a reply ("id" fills ID); members that are missing or
// of another type read as "" or 0, the state then as 0 (open).
ListingRecord ListingFromReply(const ReplyReader& item);
// The listings of a reply's "result" array, in its order (newest first);
// items that are not objects with a positive 32-bit integer "id" are
// skipped. Not an array: nothing.
std::vector<ListingRecord> ListingsFromReply(const ReplyReader& result);

// A reply's "resultCount": listings available, 0 to kMaxResultCount; any
// other value reads as 0, so that counts added to it cannot overflow.
inline constexpr int kMaxResultCount = 100'000'000;
int ResultCount(const ReplyReader& reply);

// "clinchViewIds": the ids of "12,15"; parts without a positive number are
// skipped.
std::vector<std::int32_t> SplitClinchViewIds(std::string_view text);

}  // namespace ygz
