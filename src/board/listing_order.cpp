#include "board/listing_order.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ygz {

bool ListingOrder::Known(const Filter& filter) const {
  std::lock_guard guard(lock_);
  return ids_.count(filter) != 0;
}

void ListingOrder::Learn(const Filter& filter, std::vector<std::int64_t> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::lock_guard guard(lock_);
  ids_[filter] = std::deque<std::int64_t>(ids.begin(), ids.end());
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
}

void ListingOrder::Forget() {
  std::lock_guard guard(lock_);
  ids_.clear();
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
