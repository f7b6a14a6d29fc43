#include "detail/listing_detail.h"

#include <cstdio>
#include <ctime>

#include "base/local_time.h"

namespace ygz {

std::string ListingIdText(const ListingRecord& listing) { return std::to_string(ListingIdToInt32(listing.ID)); }

std::string DetailContentText(const ListingRecord& listing, std::int64_t nowMs) {
  std::string text;
  text.reserve(listing.content.size() + 14);
  for (std::size_t i = 0; i < listing.content.size(); ++i) {
    if (listing.content.compare(i, 2, "\r\n") == 0) {
      ++i;
      continue;
    }
    text += listing.content[i];
  }
  // A time no clock converts (a cache written by another program) shows as
  // the start of 1970 rather than converting out of range.
  const bool knownTime = listing.addTime >= 0 && listing.addTime < 9.2e18;
  const std::tm added = LocalTime(knownTime ? static_cast<std::int64_t>(listing.addTime) : 0).value_or(std::tm{});
  const std::tm now = LocalTime(nowMs).value_or(std::tm{});
  char tag[32];
  if (added.tm_mon == now.tm_mon && added.tm_mday == now.tm_mday) {
    std::snprintf(tag, sizeof tag, " [%02d:%02d]", added.tm_hour, added.tm_min);
  } else {
    std::snprintf(tag, sizeof tag, " [%02d-%02d]", added.tm_mon + 1, added.tm_mday);
  }
  return text + tag;
}

std::vector<std::string> PhoneNumbers(std::string_view phones) {
  std::vector<std::string> numbers;
  std::size_t at = 0;
  while (at < phones.size() && numbers.size() < 4) {
    const std::size_t end = std::min(phones.find(' ', at), phones.size());
    if (end > at) numbers.emplace_back(phones.substr(at, end - at));
    at = end + 1;
  }
  return numbers;
}

std::string SmsRecipient(const std::vector<std::string>& numbers) {
  for (const std::string& number : numbers) {
    if (number.size() == 11) return number;
  }
  return {};
}

}  // namespace ygz
