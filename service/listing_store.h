#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ygz::service {

// One listing as the stand-in keeps it. startCode is the city code the feed
// filters by; startCity and endCity are the names shown.
struct Listing {
  std::int64_t id = 0;
  std::int64_t userID = 0;
  int msgType = 2;
  std::string startCode;
  std::string startCity;
  std::string endCity;
  std::string contact;
  std::string phone;
  std::string content;
  int state = 1;
  int userLevel = 0;
  std::int64_t addTime = 0;
  std::int64_t originId = 0;  // the first publication of a re-published listing, 0 for an original
};

// Which listings a feed shows: start codes matched as prefixes (a province
// code covers its cities, a city its counties; none = the whole country) and
// a listing kind (0 = both). Searches add keywords: a listing matches when
// any of them occurs in its content, start or end city (none = every one).
struct FeedFilter {
  std::vector<std::string> codes;
  int msgType = 0;
  std::vector<std::string> keywords;
  // Only listings with a greater id (0: all); bounds a search's work.
  std::int64_t minId = 0;
};

class ListingStore {
 public:
  explicit ListingStore(sqlite3* db) : db_(db) {}

  // Stores a new listing and returns its id (0 on failure).
  std::int64_t Insert(const Listing& listing);
  std::optional<Listing> Find(std::int64_t id);
  // The id of the newest listing ever stored (0 for none).
  std::int64_t NewestId();

  // Pages, always newest first.
  std::vector<Listing> Newest(const FeedFilter& filter, int limit);
  // The oldest `limit` listings newer than afterId, so that a poll never
  // skips any; returned newest first.
  std::vector<Listing> NewerThan(const FeedFilter& filter, std::int64_t afterId, int limit);
  std::vector<Listing> OlderThan(const FeedFilter& filter, std::int64_t beforeId, int limit);
  std::int64_t Count(const FeedFilter& filter);
  std::int64_t CountNewerThan(const FeedFilter& filter, std::int64_t afterId);

  // Marks the listings and every re-publication of them as dealt, recording
  // one deal event per listing that changed.
  bool MarkDealt(const std::vector<std::int64_t>& ids);
  // Removes the listings and their re-publications from every feed.
  bool Delete(const std::vector<std::int64_t>& ids);

  // Listings published by a user since a time (deleted ones included).
  std::int64_t CountPublishedSince(std::int64_t userID, std::int64_t sinceMillis);

  std::int64_t LatestDealSeq();
  // Ids of listings dealt after seq that the filter shows; lastSeq receives
  // the newest event seen.
  std::vector<std::int64_t> DealtAfter(std::int64_t seq, const FeedFilter& filter, std::int64_t& lastSeq);

  // An open listing among the newest of a city whose publisher's id is at
  // least minUserID (the generated publishers), for the generator to deal.
  std::optional<std::int64_t> RecentOpenGenerated(const std::string& codePrefix, std::int64_t minUserID);

 private:
  std::string FilterSql(const FeedFilter& filter) const;
  std::vector<Listing> Query(const std::string& sql, const FeedFilter& filter, std::optional<std::int64_t> bound,
                             int limit);

  sqlite3* db_;
};

}  // namespace ygz::service
