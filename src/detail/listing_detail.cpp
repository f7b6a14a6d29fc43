/*
 * Turns a ListingRecord into the texts the detail dialog shows: the id as text, the content with
 * its publication tags, and the publisher's phone numbers along with the one used for SMS.
 */
#include "detail/listing_detail.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/local_time.h"

namespace ygz {

std::string ListingIdText(const ListingRecord& listing) { return std::to_string(ListingIdToInt32(listing.ID)); }

std::string DetailContentText(const ListingRecord& listing, std::int64_t nowMs) {
  std::string text;
  text.reserve(listing.content.size() + 14);
  for (std::size_t i = 0; i < listing.content.size(); ++i) {
    // Each "\r\n" pair is skipped whole, while a lone "\r" or "\n" is kept: "a\r\nb" becomes "ab".
    if (listing.content.compare(i, 2, "\r\n") == 0) {
      ++i;
      continue;
    }
    text += listing.content[i];
  }
  const std::tm now = LocalTime(nowMs).value_or(std::tm{});
  auto tag = [&now](double addTime) {
    // A time no clock converts (a cache written by another program) shows as
    // the start of 1970 rather than converting out of range.
    const bool knownTime = addTime >= 0 && addTime < 9.2e18;
    const std::tm added = LocalTime(knownTime ? static_cast<std::int64_t>(addTime) : 0).value_or(std::tm{});
    char written[32];
    // Only month and day are compared, so a listing from the same day of an earlier year also
    // shows as HH:MM.
    if (added.tm_mon == now.tm_mon && added.tm_mday == now.tm_mday) {
      std::snprintf(written, sizeof written, " [%02d:%02d]", added.tm_hour, added.tm_min);
    } else {
      // tm_mon counts from 0, so March 5 prints as " [03-05]".
      std::snprintf(written, sizeof written, " [%02d-%02d]", added.tm_mon + 1, added.tm_mday);
    }
    return std::string(written);
  };
  text += tag(listing.addTime);
  if (!listing.earlierTimes.empty()) {
    // The copies folded into this row, newest first; a long run is cut short.
    text += "\r\n此前发布:";
    const std::size_t shown = std::min<std::size_t>(listing.earlierTimes.size(), kEarlierTimesShown);
    for (std::size_t i = 0; i < shown; ++i) text += tag(listing.earlierTimes[i]);
    // With 15 earlier times, 12 tags are printed, then " 等15次".
    if (shown < listing.earlierTimes.size()) text += " 等" + std::to_string(listing.earlierTimes.size()) + "次";
  }
  return text;
}

std::vector<std::string> PhoneNumbers(std::string_view phones) {
  std::vector<std::string> numbers;
  std::size_t at = 0;
  // Parsing stops after four numbers, and the rest of the text is ignored.
  while (at < phones.size() && numbers.size() < 4) {
    // find returns npos when no blank is left, and min clamps that to the end.
    const std::size_t end = std::min(phones.find(' ', at), phones.size());
    if (end > at) numbers.emplace_back(phones.substr(at, end - at));
    // at jumps past the blank. Runs of blanks give empty parts, which the check above drops: "a
    // b" gives a and b.
    at = end + 1;
  }
  return numbers;
}

std::string SmsRecipient(const std::vector<std::string>& numbers) {
  for (const std::string& number : numbers) {
    // size counts the bytes of the UTF-8 text.
    if (number.size() == 11) return number;
  }
  return {};
}

}  // namespace ygz
