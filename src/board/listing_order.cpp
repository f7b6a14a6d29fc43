/*
 * Keeps, per feed filter, the ascending ids of the cached listings, so pages and counts are
 * answered without walking the table. LearnAside queues a filter with its reader, and a background
 * thread in LearnQueued runs the readers one at a time outside the lock; Settle then stores the
 * result. Add applies new rows to every known order and buffers them for orders still being
 * learned. Forget and Clear bump a generation, so a reading begun before a change is thrown away.
 */
#include "board/listing_order.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace ygz {

namespace {

bool Matches(const ListingOrder::Filter& filter, const ListingOrder::Added& row) {
  return !filter.msgType || *filter.msgType == row.msgType;
}

bool ById(const ListingOrder::Added& a, const ListingOrder::Added& b) { return a.id < b.id; }

// New listings are the newest and backlog pages the oldest, so nearly every
// id goes to one of the ends.
void InsertId(std::deque<std::int64_t>& ids, std::int64_t id) {
  // Keeps ids ascending and unique; an id inside the range is placed by binary search, and one
  // already present is not added again.
  if (ids.empty() || id > ids.back()) {
    ids.push_back(id);
  } else if (id < ids.front()) {
    ids.push_front(id);
  } else if (const auto at = std::lower_bound(ids.begin(), ids.end(), id); *at != id) {
    ids.insert(at, id);
  }
}

void EraseId(std::deque<std::int64_t>& ids, std::int64_t id) {
  const auto at = std::lower_bound(ids.begin(), ids.end(), id);
  if (at != ids.end() && *at == id) ids.erase(at);
}

}  // namespace

ListingOrder::~ListingOrder() {
  // Set before waiting, so a running reader's stop test turns true and the learner ends at its
  // next turn instead of working through the queue.
  stopping_ = true;
  std::unique_lock guard(lock_);
  learnerIdle_.wait(guard, [this] { return !learnerRunning_; });
  guard.unlock();
  if (learner_.joinable()) learner_.join();
}

bool ListingOrder::Known(const Filter& filter) const {
  std::lock_guard guard(lock_);
  return known_.count(filter) != 0;
}

void ListingOrder::Learn(const Filter& filter, std::vector<Added> rows) {
  std::lock_guard guard(lock_);
  Settle(filter, rows);
}

void ListingOrder::Settle(const Filter& filter, const std::vector<Added>& rows) {
  KnownIds known;
  std::vector<std::int64_t> ids;
  // Folded, one id per (msgType, foldKey) group stays, its largest: ids 5 and 7 of one group and 6
  // of another give [6, 7].
  if (filter.folded) {
    for (const Added& row : rows) {
      if (!Matches(filter, row)) continue;
      auto [at, fresh] = known.newest.try_emplace({row.msgType, row.foldKey}, row.id);
      if (!fresh) at->second = std::max(at->second, row.id);
    }
    ids.reserve(known.newest.size());
    for (const auto& entry : known.newest) ids.push_back(entry.second);
  } else {
    ids.reserve(rows.size());
    for (const Added& row : rows) {
      if (Matches(filter, row)) ids.push_back(row.id);
    }
  }
  // Folded ids come in group order, and buffered rows appended to a reading may break id order or
  // repeat ids, so both are settled here.
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  known.ids.assign(ids.begin(), ids.end());
  known_[filter] = std::move(known);
}

void ListingOrder::Insert(KnownIds& known, const Filter& filter, const std::vector<Added>& rows) {
  for (const Added& row : rows) {
    if (!Matches(filter, row)) continue;
    if (filter.folded) {
      auto [at, fresh] = known.newest.try_emplace({row.msgType, row.foldKey}, row.id);
      if (!fresh) {
        // An older copy of a group adds no row; a newer one moves the row.
        if (at->second >= row.id) continue;
        EraseId(known.ids, at->second);
        at->second = row.id;
      }
    }
    InsertId(known.ids, row.id);
  }
}

void ListingOrder::LearnAside(const Filter& filter, IdReader read) {
  std::lock_guard guard(lock_);
  // A filter already known or already queued is not queued again.
  if (stopping_ || known_.count(filter) != 0 || learning_.count(filter) != 0) return;
  learning_[filter] = Learning{std::move(read), generation_, {}};
  queue_.push_back(filter);
  if (learnerRunning_) return;
  // A thread that found the queue empty has ended or is about to: its join
  // does not wait.
  if (learner_.joinable()) learner_.join();
  try {
    learner_ = std::thread([this] { LearnQueued(); });
    learnerRunning_ = true;
  } catch (const std::system_error&) {
    // No thread: the pages are read without the order, and it is asked for again.
    queue_.clear();
    learning_.clear();
  }
}

void ListingOrder::LearnQueued() {
  for (;;) {
    Filter filter;
    IdReader read;
    {
      std::lock_guard guard(lock_);
      if (queue_.empty() || stopping_) {
        queue_.clear();
        learning_.clear();
        learnerRunning_ = false;
        learnerIdle_.notify_all();
        return;
      }
      filter = queue_.front();
      queue_.pop_front();
      Learning& learning = learning_[filter];
      // What the table holds from here on is what the reader sees.
      learning.generation = generation_;
      read = learning.read;
    }
    std::optional<std::vector<Added>> rows;
    try {
      // The reader runs outside the lock, so Add and Ids go on meanwhile; it polls stopping_ to
      // end early.
      rows = read(filter, [this] { return stopping_.load(); });
    } catch (...) {
      // Out of memory: the pages are read without the order.
      rows.reset();
    }
    std::lock_guard guard(lock_);
    const auto found = learning_.find(filter);
    if (found == learning_.end()) continue;
    // If Forget or Clear moved the generation during the read, the result is discarded and the
    // filter stays unknown until asked for again. Rows added meanwhile were buffered and may
    // overlap the read; Settle drops the repeats.
    if (rows && found->second.generation == generation_) {
      try {
        rows->insert(rows->end(), found->second.added.begin(), found->second.added.end());
        Settle(filter, *rows);
      } catch (...) {
        // Leaves the filter unknown rather than half settled.
        known_.erase(filter);
      }
    }
    learning_.erase(found);
  }
}

void ListingOrder::AwaitLearning() {
  std::unique_lock guard(lock_);
  learnerIdle_.wait(guard, [this] { return !learnerRunning_; });
}

std::optional<int> ListingOrder::Count(const Filter& filter) const {
  std::lock_guard guard(lock_);
  const auto found = known_.find(filter);
  if (found == known_.end()) return std::nullopt;
  return static_cast<int>(found->second.ids.size());
}

std::optional<std::vector<std::int64_t>> ListingOrder::Ids(const Filter& filter, int offset, int count) const {
  std::lock_guard guard(lock_);
  const auto found = known_.find(filter);
  if (found == known_.end()) return std::nullopt;
  const std::deque<std::int64_t>& ids = found->second.ids;
  std::vector<std::int64_t> page;
  const auto size = static_cast<std::int64_t>(ids.size());
  // Newest first: offset 0 is the last (largest) id.
  for (std::int64_t at = size - 1 - std::max(offset, 0); at >= 0 && static_cast<int>(page.size()) < count; --at) {
    page.push_back(ids[static_cast<std::size_t>(at)]);
  }
  return page;
}

void ListingOrder::Add(const std::vector<Added>& rows) {
  std::vector<Added> sorted(rows);
  // Sorting ascending lets InsertId mostly append. Filters still learning buffer every row, and
  // Settle applies their filter later.
  std::sort(sorted.begin(), sorted.end(), ById);
  std::lock_guard guard(lock_);
  for (auto& entry : learning_) {
    entry.second.added.insert(entry.second.added.end(), sorted.begin(), sorted.end());
  }
  for (auto& [filter, known] : known_) Insert(known, filter, sorted);
}

void ListingOrder::Clear() {
  std::lock_guard guard(lock_);
  // Known filters stay known but empty, as the table now is, whereas Forget drops them so they are
  // learned again.
  for (auto& entry : known_) entry.second = KnownIds{};
  DropLearned();
}

void ListingOrder::Forget() {
  std::lock_guard guard(lock_);
  known_.clear();
  DropLearned();
}

void ListingOrder::DropLearned() {
  // A reading under way may have seen the table before the change.
  ++generation_;
  for (auto& entry : learning_) entry.second.added.clear();
}

void ListingOrder::NoteWrite() {
  std::lock_guard guard(lock_);
  // Counts writes of every connection sharing the order, so a caller comparing Writes can tell its
  // own commits from another program's.
  ++writes_;
}

std::uint64_t ListingOrder::Writes() const {
  std::lock_guard guard(lock_);
  return writes_;
}

}  // namespace ygz
