#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/listing_order.h"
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

  // The connections of one feed share their order (see ListingOrder).
  explicit ListingCache(std::string path, std::shared_ptr<ListingOrder> order = std::make_shared<ListingOrder>())
      : path_(std::move(path)), order_(std::move(order)) {}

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

  // msgType: the feed filter ("0" all). Newest first: the rows of "ID DESC
  // limit <offset>,30", found by their ids (the listing order) rather than
  // by walking the rows before the offset; while the order is being learned
  // (the first read of a filter), by that query itself, which at the top of
  // the list is as quick. Folded: one row per re-post group, its newest
  // copy, with the group's copies counted and dealt when any copy is.
  std::vector<ListingRecord> ReadPage(int offset, const std::string& msgType, bool folded = false);
  // Up to 30 of the newest rows with an id above newestId, whatever their
  // type. Newest first.
  std::vector<ListingRecord> ReadNewer(std::int32_t newestId);
  // Kept by the listing order once it is known: no count of the table.
  int Count(const std::string& msgType, bool folded = false);
  // The copies of the listing's re-post group older than it, newest first.
  std::vector<ListingRecord> EarlierCopies(std::int32_t id);
  std::optional<ListingRecord> Find(std::int32_t id);

 private:
  bool Ready();
  void AddFoldKeys();
  void CountCopies(std::vector<ListingRecord>& rows);
  std::vector<ListingRecord> ReadIds(const std::vector<std::int64_t>& ids);
  std::vector<ListingRecord> Read(std::string filter, SqlParams params, std::string sort);
  ListingRecord Current() const;
  // Drops the shared order when another program changed the file since
  // this connection last looked. False while the filter's order is not
  // known: it is then being learned aside, and the caller reads without it.
  bool KnowOrder(const ListingOrder::Filter& filter);
  std::vector<ListingRecord> ReadKnownPage(const ListingOrder::Filter& filter, int offset);
  // Runs a write transaction, counted as the feed's own.
  bool Write(const std::function<bool()>& work);

  std::string path_;
  std::shared_ptr<ListingOrder> order_;
  AllInfoTable table_;
  std::optional<std::int64_t> dataVersion_;
  std::uint64_t writesSeen_ = 0;
};

}  // namespace ygz
