#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board/listing_record.h"

#include <json/value.h>

namespace ygz {

class RequestClient;
struct UserSessionData;

// "8": reports a listing with a reason ("1", "2", "4" or the user's text).
Json::Value ReportRequest(const UserSessionData& session, const std::string& listingId, const std::string& reason);
// The reason sent for a report button's index (0 to 3); index 2 is "其他"
// with the user's text.
std::string ReportReason(int index, const std::string& otherText);
// Sends a report; true when the service took it.
bool SendReport(RequestClient& client, const Json::Value& request);

// "26": the contact card of a listing's publisher.
Json::Value ContactCardRequest(const UserSessionData& session, std::int64_t publisherId);
// "27" built from a "26" reply: a new contact with the card's members as
// the service sent them.
Json::Value AddPublisherRequest(const UserSessionData& session, const Json::Value& card,
                                const std::string& locationName);

// How adding a listing's publisher to the address book ended.
enum class AddPublisherResult {
  NoCard,          // "26" failed or found nobody: nothing happened
  Added,           // the service took the contact ("27") and it is stored here
  AddedNotStored,  // the service took it; the local row could not be written
  NotAdded,        // "27" failed: nothing is stored (a row without the service's id would shadow others)
};
// "26" then "27" and the local AddressBook row of the user; cityName turns
// the card's region code into its name. Runs on a worker.
AddPublisherResult AddPublisher(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                                std::int64_t publisherId,
                                const std::function<std::string(const std::string& code)>& cityName);

// "15": a listing the client does not hold (a search result that went from
// the list's memory); nothing when the service cannot be reached or lacks it.
std::optional<ListingRecord> FetchListing(RequestClient& client, const UserSessionData& session, std::int32_t id);

}  // namespace ygz
