#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ygz {

// The ids of the cached listings in the feed's page order, per feed filter,
// so that the page at any scroll offset is found without walking the rows
// before it, and the number of cached listings without counting them.
//
// The connections of one feed share one order: each records what it wrote
// after its commit. A filter's order is learned once from the table, on a
// thread of the order's own (a million ids take far longer than a frame), and
// then kept up to date; Forget drops everything when the table changed behind
// the connections' backs. Any thread.
//
// A folded filter keeps one id per re-post group (same msgType and fold
// key): the group's newest, so a page of loads is found like a page of rows.
class ListingOrder {
 public:
  // The feed filter of a page read: msgType nothing for every row, else one
  // msgType; folded for one row per re-post group.
  struct Filter {
    std::optional<std::int64_t> msgType;
    bool folded = false;
    auto operator<=>(const Filter&) const = default;
  };
  // A row of the table as the order needs it.
  struct Added {
    std::int64_t id = 0;
    std::int64_t msgType = 0;
    std::int64_t foldKey = 0;
  };
  // The filter's rows as the table has them when it starts reading (one read
  // transaction), any order; nothing when it could not read them or when
  // stopped() turned true meanwhile.
  using IdReader =
      std::function<std::optional<std::vector<Added>>(const Filter& filter, const std::function<bool()>& stopped)>;

  ListingOrder() = default;
  // Stops a learning under way and waits for its thread.
  ~ListingOrder();
  ListingOrder(const ListingOrder&) = delete;
  ListingOrder& operator=(const ListingOrder&) = delete;

  bool Known(const Filter& filter) const;
  // The filter's rows as the table has them now (any order; those of other
  // msgTypes are passed over).
  void Learn(const Filter& filter, std::vector<Added> rows);
  // Learns the filter's order from read on the learning thread, unless it is
  // known or being learned; returns at once. Rows added meanwhile join what
  // read returns; a Clear or Forget meanwhile drops it (learned again on the
  // next ask).
  void LearnAside(const Filter& filter, IdReader read);
  // Until no order is being learned (tests, benchmarks).
  void AwaitLearning();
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
  struct Learning {
    IdReader read;
    std::uint64_t generation = 0;  // of the table's contents when the learning began
    std::vector<Added> added;  // by the feed's writes since then
  };
  struct GroupHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& group) const {
      // Unsigned: the fold key is a full 64-bit hash, so the product wraps.
      return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(group.second) * 31u +
                                        static_cast<std::uint64_t>(group.first));
    }
  };
  struct KnownIds {
    std::deque<std::int64_t> ids;  // ascending; a deque, as rows arrive at both ends
    // Folded: the newest id of each group (msgType, fold key).
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::int64_t, GroupHash> newest;
  };

  void LearnQueued();
  // Under lock_: the filter's rows, from which it keeps its ids in ascending order, each once.
  void Settle(const Filter& filter, const std::vector<Added>& rows);
  static void Insert(KnownIds& known, const Filter& filter, const std::vector<Added>& rows);
  // Under lock_: what is being learned no longer stands after a change of the table.
  void DropLearned();

  mutable std::mutex lock_;
  std::map<Filter, KnownIds> known_;
  std::uint64_t writes_ = 0;

  // Filters being learned, in the order asked; one thread learns them one
  // after the other and ends when none is left.
  std::map<Filter, Learning> learning_;
  std::deque<Filter> queue_;
  std::uint64_t generation_ = 0;  // moved by Clear and Forget
  bool learnerRunning_ = false;
  std::atomic<bool> stopping_{false};
  std::condition_variable learnerIdle_;
  std::thread learner_;
};

}  // namespace ygz
