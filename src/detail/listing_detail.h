#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/listing_record.h"

// What the listing detail shows of a listing.
namespace ygz {

// The listing's id as text (the 32-bit form used everywhere for ids).
std::string ListingIdText(const ListingRecord& listing);
// The content without its "\r\n" pairs, then " [HH:MM]" when the listing's
// local month and day are today's, otherwise " [MM-DD]"; for a row of folded
// re-posts, a line with the earlier copies' times written the same way (at
// most kEarlierTimesShown of them).
inline constexpr std::size_t kEarlierTimesShown = 12;
std::string DetailContentText(const ListingRecord& listing, std::int64_t nowMs);
// The publisher's numbers: the phone text split at blanks, empty parts
// dropped, at most four.
std::vector<std::string> PhoneNumbers(std::string_view phones);
// The first number of exactly 11 characters (a mobile number), or empty.
std::string SmsRecipient(const std::vector<std::string>& numbers);

}  // namespace ygz
