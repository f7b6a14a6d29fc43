#include "board/listing_order.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <utility>

namespace ygz {

namespace {

void SortUnique(std::vector<std::int64_t>& ids) {
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

ListingOrder::~ListingOrder() {
  stopping_ = true;
  std::unique_lock guard(lock_);
  learnerIdle_.wait(guard, [this] { return !learnerRunning_; });
  guard.unlock();
  if (learner_.joinable()) learner_.join();
}

bool ListingOrder::Known(const Filter& filter) const {
  std::lock_guard guard(lock_);
  return ids_.count(filter) != 0;
}

void ListingOrder::Learn(const Filter& filter, std::vector<std::int64_t> ids) {
  SortUnique(ids);
  std::lock_guard guard(lock_);
  Settle(filter, std::move(ids));
}

void ListingOrder::Settle(const Filter& filter, std::vector<std::int64_t> ids) {
  ids_[filter] = std::deque<std::int64_t>(ids.begin(), ids.end());
}

void ListingOrder::LearnAside(const Filter& filter, IdReader read) {
  std::lock_guard guard(lock_);
  if (stopping_ || ids_.count(filter) != 0 || learning_.count(filter) != 0) return;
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
    std::optional<std::vector<std::int64_t>> ids;
    try {
      ids = read(filter, [this] { return stopping_.load(); });
      if (ids) SortUnique(*ids);
    } catch (...) {
      // Out of memory: the pages are read without the order.
      ids.reset();
    }
    std::lock_guard guard(lock_);
    const auto found = learning_.find(filter);
    if (found == learning_.end()) continue;
    if (ids && found->second.generation == generation_) {
      std::vector<std::int64_t>& added = found->second.added;
      if (!added.empty()) {
        SortUnique(added);
        std::vector<std::int64_t> merged;
        merged.reserve(ids->size() + added.size());
        std::set_union(ids->begin(), ids->end(), added.begin(), added.end(), std::back_inserter(merged));
        ids = std::move(merged);
      }
      Settle(filter, std::move(*ids));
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
  const auto found = ids_.find(filter);
  if (found == ids_.end()) return std::nullopt;
  return static_cast<int>(found->second.size());
}

std::optional<std::vector<std::int64_t>> ListingOrder::Ids(const Filter& filter, int offset, int count) const {
  std::lock_guard guard(lock_);
  const auto found = ids_.find(filter);
  if (found == ids_.end()) return std::nullopt;
  const std::deque<std::int64_t>& ids = found->second;
  std::vector<std::int64_t> page;
  const auto size = static_cast<std::int64_t>(ids.size());
  // Newest first: offset 0 is the last (largest) id.
  for (std::int64_t at = size - 1 - std::max(offset, 0); at >= 0 && static_cast<int>(page.size()) < count; --at) {
    page.push_back(ids[static_cast<std::size_t>(at)]);
  }
  return page;
}

void ListingOrder::Add(const std::vector<Added>& rows) {
  std::lock_guard guard(lock_);
  for (auto& [filter, learning] : learning_) {
    for (const Added& row : rows) {
      if (!filter || *filter == row.msgType) learning.added.push_back(row.id);
    }
  }
  for (auto& [filter, ids] : ids_) {
    std::vector<std::int64_t> fresh;
    for (const Added& row : rows) {
      if (!filter || *filter == row.msgType) fresh.push_back(row.id);
    }
    std::sort(fresh.begin(), fresh.end());
    // New listings are the newest and backlog pages the oldest, so nearly
    // every id goes to one of the ends; older ones go in newest first.
    std::vector<std::int64_t> older;
    for (std::int64_t id : fresh) {
      if (ids.empty() || id > ids.back()) {
        ids.push_back(id);
      } else if (id < ids.front()) {
        older.push_back(id);
      } else if (const auto at = std::lower_bound(ids.begin(), ids.end(), id); *at != id) {
        ids.insert(at, id);
      }
    }
    for (auto id = older.rbegin(); id != older.rend(); ++id) {
      if (id != older.rbegin() && *id == *std::prev(id)) continue;
      ids.push_front(*id);
    }
  }
}

void ListingOrder::Clear() {
  std::lock_guard guard(lock_);
  for (auto& entry : ids_) entry.second.clear();
  DropLearned();
}

void ListingOrder::Forget() {
  std::lock_guard guard(lock_);
  ids_.clear();
  DropLearned();
}

void ListingOrder::DropLearned() {
  // A reading under way may have seen the table before the change.
  ++generation_;
  for (auto& entry : learning_) entry.second.added.clear();
}

void ListingOrder::NoteWrite() {
  std::lock_guard guard(lock_);
  ++writes_;
}

std::uint64_t ListingOrder::Writes() const {
  std::lock_guard guard(lock_);
  return writes_;
}

}  // namespace ygz
