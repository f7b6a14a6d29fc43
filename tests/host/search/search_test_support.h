#pragma once

// A recording SearchSink that keeps each tab's list as the window would
// (ids in display order) with its header count.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "search/search_pool.h"
#include "search/search_sink.h"

namespace ygz::test {

class RecordingSearchSink : public SearchSink {
 public:
  bool PanelOpen() override { return panelOpen; }
  bool SearchRun() override { return searchRun; }
  bool MayInsertNewer() override { return mayInsertNewer && insertsAllowed-- > 0; }
  bool MayAppendOlder() override { return mayAppendOlder; }
  void InsertSearchRows(int tab, const std::vector<ListingRecord>& listings, bool atTop) override {
    std::lock_guard guard(lock_);
    ++batches;
    auto& rows = rows_[static_cast<std::size_t>(tab)];
    for (const ListingRecord& listing : listings) {
      const std::int32_t id = ListingIdToInt32(listing.ID);
      atTop ? rows.push_front(id) : rows.push_back(id);
    }
  }
  void ReplaceSearchRows(int tab, const std::vector<ListingRecord>& listings) override {
    std::lock_guard guard(lock_);
    ++replaces;
    auto& rows = rows_[static_cast<std::size_t>(tab)];
    rows.clear();
    copies_[static_cast<std::size_t>(tab)].clear();
    for (const ListingRecord& listing : listings) {
      rows.push_back(ListingIdToInt32(listing.ID));
      if (listing.copies > 1) copies_[static_cast<std::size_t>(tab)][rows.back()] = listing.copies;
    }
  }
  bool FoldReposts() override { return foldReposts; }
  void NudgeSearchList(int) override { ++nudges; }
  void RefreshSearchList(int) override { ++refreshes; }
  void ShowSearchCount(int tab, int count) override {
    std::lock_guard guard(lock_);
    counts_[static_cast<std::size_t>(tab)] = count;
  }
  bool EndReached(int tab) override { return endReached[static_cast<std::size_t>(tab)]; }
  void ClearEndReached(int tab) override { endReached[static_cast<std::size_t>(tab)] = false; }
  void NewMatchSound(int) override { ++sounds; }

  std::vector<std::int32_t> Rows(int tab) const {
    std::lock_guard guard(lock_);
    const auto& rows = rows_[static_cast<std::size_t>(tab)];
    return {rows.begin(), rows.end()};
  }
  int Count(int tab) const {
    std::lock_guard guard(lock_);
    return counts_[static_cast<std::size_t>(tab)];
  }
  // Rows of the last whole list handed over that stand for several copies.
  std::map<std::int32_t, int> Copies(int tab) const {
    std::lock_guard guard(lock_);
    return copies_[static_cast<std::size_t>(tab)];
  }

  std::atomic<bool> panelOpen{true};
  std::atomic<bool> searchRun{true};
  std::atomic<bool> mayInsertNewer{true};
  std::atomic<bool> mayAppendOlder{true};
  std::atomic<bool> foldReposts{false};
  // Rows of a later poll let in before MayInsertNewer says no (a stop in
  // the middle of a batch).
  std::atomic<int> insertsAllowed{1 << 30};
  std::array<std::atomic<bool>, SearchPool::kSlots> endReached{};
  // Calls of InsertSearchRows: one per poll that brought rows.
  std::atomic<int> batches{0};
  std::atomic<int> nudges{0};
  std::atomic<int> refreshes{0};
  std::atomic<int> sounds{0};
  std::atomic<int> replaces{0};

 private:
  mutable std::mutex lock_;
  std::array<std::deque<std::int32_t>, SearchPool::kSlots> rows_{};
  std::array<std::map<std::int32_t, int>, SearchPool::kSlots> copies_{};
  std::array<int, SearchPool::kSlots> counts_{-1, -1, -1, -1, -1};
};

}  // namespace ygz::test
