#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "publish/history_pick.h"

namespace ygz::ui {

// The publishing windows by number (1 structured, 2 free text, 3 keyboard),
// so that the history and the draft box can open any of them, filled from a
// history row, without knowing their classes.
class PublishWindows {
 public:
  // Runs the window modally; pick is null for an empty form.
  using Opener = std::function<void(HWND owner, const HistoryPick* pick)>;

  void Register(int window, Opener open) { openers_[window] = std::move(open); }
  bool Has(int window) const { return openers_.contains(window); }
  // False when no such window is registered.
  bool Open(int window, HWND owner, const HistoryPick* pick) const {
    const auto it = openers_.find(window);
    if (it == openers_.end()) return false;
    it->second(owner, pick);
    return true;
  }

 private:
  std::map<int, Opener> openers_;
};

}  // namespace ygz::ui
