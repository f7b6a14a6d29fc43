#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ygz {

// The five search tabs of the main window: which are running, under which
// keywords and cities, the order they were started in (their headers' order)
// and the visible one. Used on the user-interface thread only; the search
// threads never look a search up, so no lock is held while a tab is
// selected.
class SearchPool {
 public:
  static constexpr int kSlots = 5;

  bool HasFree() const;
  int RunningCount() const { return static_cast<int>(order_.size()); }
  // The running tab with these normalised keywords and city names.
  std::optional<int> Find(const std::string& keywords, const std::string& cityNames) const;
  // Takes the lowest free tab and appends it to the order; nothing when all
  // five run.
  std::optional<int> Take(std::string keywords, std::string cityNames);
  // Gives the tab back and takes it out of the order. When it was the
  // visible tab, the one before it in the order (or else the one after it)
  // becomes visible; -1 when none is left. Returns the visible tab.
  int Release(int tab);
  // Every tab back; none visible.
  void ReleaseAll();

  bool Running(int tab) const;
  const std::vector<int>& Order() const { return order_; }
  int Visible() const { return visible_; }
  void SetVisible(int tab) { visible_ = tab; }

 private:
  struct Entry {
    bool running = false;
    std::string keywords;
    std::string cityNames;
  };
  std::array<Entry, kSlots> entries_{};
  std::vector<int> order_;
  int visible_ = -1;
};

}  // namespace ygz
