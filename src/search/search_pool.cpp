/*
 * Tracks the five tab slots: entries_ says whether each runs and under which keywords and city
 * names, order_ lists running tabs in start order, and visible_ is the shown one. Take fills the
 * lowest free slot and appends it to order_; Release clears a slot and hands visibility to a
 * neighbour in order_. RunningCount is order_'s size, so a slot must be running exactly while it
 * is in order_.
 */
#include "search/search_pool.h"

#include <algorithm>

namespace ygz {

bool SearchPool::HasFree() const { return RunningCount() < kSlots; }

std::optional<int> SearchPool::Find(const std::string& keywords, const std::string& cityNames) const {
  // Walking order_ rather than entries_ returns the earliest started tab when two match.
  for (int tab : order_) {
    const Entry& entry = entries_[static_cast<std::size_t>(tab)];
    if (entry.keywords == keywords && entry.cityNames == cityNames) return tab;
  }
  return std::nullopt;
}

std::optional<int> SearchPool::Take(std::string keywords, std::string cityNames) {
  for (int tab = 0; tab < kSlots; ++tab) {
    Entry& entry = entries_[static_cast<std::size_t>(tab)];
    if (entry.running) continue;
    entry = Entry{true, std::move(keywords), std::move(cityNames)};
    order_.push_back(tab);
    return tab;
  }
  return std::nullopt;
}

// A tab not in order_ changes nothing. With order {2, 0, 4} and 0 visible, releasing 0 makes 2
// visible; with {2, 4} and 2 visible, 4 becomes visible. The neighbour is read before the erase,
// which invalidates at.
int SearchPool::Release(int tab) {
  const auto at = std::find(order_.begin(), order_.end(), tab);
  if (at == order_.end()) return visible_;
  entries_[static_cast<std::size_t>(tab)] = Entry{};
  if (visible_ == tab) {
    if (at != order_.begin()) {
      visible_ = *(at - 1);
    } else if (at + 1 != order_.end()) {
      visible_ = *(at + 1);
    } else {
      visible_ = -1;
    }
  }
  order_.erase(at);
  return visible_;
}

void SearchPool::ReleaseAll() {
  entries_ = {};
  order_.clear();
  visible_ = -1;
}

bool SearchPool::Running(int tab) const {
  return tab >= 0 && tab < kSlots && entries_[static_cast<std::size_t>(tab)].running;
}

}  // namespace ygz
