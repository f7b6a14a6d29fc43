#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ygz {

// One freight listing as the service sends it and as it travels between
// threads. Ids and times arrive as JSON numbers, hence the doubles.
struct ListingRecord {
  double ID = 0;
  double userID = 0;
  int msgType = 0;  // 1 vehicle listing, 2 cargo listing
  std::string startCity;
  std::string endCity;
  std::string contact;
  std::string phone;
  std::string content;
  int state = 1;  // 2 dealt
  int userLevel = 0;
  double addTime = 0;  // milliseconds since 1970-01-01 00:00:00 UTC
  // Re-posts this row stands for, itself included, when re-posts are folded
  // into one row (its newest); 1 otherwise.
  int copies = 1;
  // For the listing detail: the times of those older copies, newest first.
  std::vector<double> earlierTimes;
};

// Ids are used as 32-bit signed integers wherever they are formatted or
// compared (item data, SQL). A value that fits in 64 bits keeps its low 32
// bits, so an id reads the same in a list row, the cache and a request; NaN,
// infinities and values beyond become 0 instead of undefined behaviour.
std::int32_t ListingIdToInt32(double id);

}  // namespace ygz
