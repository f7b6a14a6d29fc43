#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace ygz {

// The ids of the cached listings in the feed's page order, per feed filter,
// so that the page at any scroll offset is found without walking the rows
// before it, and the number of cached listings without counting them.
//
// The connections of one feed share one order: each records what it wrote
// after its commit. A filter's order is learned once from the table and then
// kept up to date; Forget drops everything when the table changed behind the
// connections' backs. Any thread.
class ListingOrder {
 public:
  // The feed filter of a page read: nothing for every row, else one msgType.
  using Filter = std::optional<std::int64_t>;

  struct Added {
    std::int64_t id = 0;
    std::int64_t msgType = 0;
  };

  bool Known(const Filter& filter) const;
  // The filter's ids as the table has them now (any order).
  void Learn(const Filter& filter, std::vector<std::int64_t> ids);
  // Rows matching the filter; nothing when its order is not known.
  std::optional<int> Count(const Filter& filter) const;
  // Up to count ids from the offset, newest (largest) first; nothing when
  // the filter's order is not known.
  std::optional<std::vector<std::int64_t>> Ids(const Filter& filter, int offset, int count) const;

  // Rows written by a connection of the feed (ids already present are kept
  // once), and the table emptied.
  void Add(const std::vector<Added>& rows);
  void Clear();
  void Forget();

  // Counts the feed's own commits, before and after each, so that a reader
  // can tell a change of the file by one of them from one by somebody else.
  void NoteWrite();
  std::uint64_t Writes() const;

 private:
  mutable std::mutex lock_;
  // Ascending ids per known filter; a deque, as rows arrive at both ends.
  std::map<Filter, std::deque<std::int64_t>> ids_;
  std::uint64_t writes_ = 0;
};

}  // namespace ygz
