#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/listing_record.h"
#include "store/listing_tables.h"

namespace ygz {

// The live-feed cache T_ALLINFO in the cache database: the feed's
// statements, every value bound. One object is one connection and belongs to
// one thread at a time; it opens the file on first use.
class ListingCache {
 public:
  // Listings a page read returns.
  static constexpr int kPageRows = 30;

  explicit ListingCache(std::string path) : path_(std::move(path)) {}

  // Backlog pages (each newest first) in one transaction. When that fails
  // for a reason other than a busy database, the rows are inserted one by
  // one in one transaction, rows already cached being skipped. False when
  // nothing could be written (busy, or no cache): try again later.
  bool InsertPages(const std::vector<std::vector<ListingRecord>>& pages);
  // What one poll writes, in one transaction: state := 2 for the dealt ids,
  // then the new listings, one insert each; a failing statement (a duplicate
  // id) is skipped.
  void ApplyPoll(const std::vector<std::int32_t>& dealt, const std::vector<ListingRecord>& listings);
  // state := 2 for the listing with this id.
  bool MarkDealt(std::int32_t id);
  // "delete from [T_ALLINFO]".
  bool Clear();

  // msgType: the feed filter ("0" all). Newest first.
  std::vector<ListingRecord> ReadPage(int offset, const std::string& msgType);
  // Up to 30 of the newest rows with an id above newestId, whatever their
  // type. Newest first.
  std::vector<ListingRecord> ReadNewer(std::int32_t newestId);
  int Count(const std::string& msgType);
  std::optional<ListingRecord> Find(std::int32_t id);

 private:
  bool Ready();
  std::vector<ListingRecord> Read(std::string filter, SqlParams params, std::string sort);
  ListingRecord Current() const;

  std::string path_;
  AllInfoTable table_;
};

}  // namespace ygz
