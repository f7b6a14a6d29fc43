#pragma once

#include <json/value.h>

#include "listing_store.h"

namespace ygz::service {

// A listing as the feed, the search and the listing-by-id replies carry it:
// "id", "userID", "msgType", "state", "userLevel" and "addTime" as JSON
// numbers, the others as strings.
Json::Value ListingToJson(const Listing& listing);

}  // namespace ygz::service
