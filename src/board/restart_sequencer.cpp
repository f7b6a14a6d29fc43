/*
 * Runs restart and exit actions one at a time: Restart and Exit either start RunFrom at once or,
 * while it runs, leave their action in held_ or heldExit_, which the RunFrom loop takes up after
 * each action returns.
 */
#include "board/restart_sequencer.h"

#include <algorithm>

namespace ygz {

void RestartSequencer::Restart(const std::string& kind, Action restart) {
  if (exiting_) return;
  if (!running_) {
    RunFrom(std::move(restart));
    return;
  }
  // A held restart of the same kind keeps its place in line and only takes the newer action.
  const auto same = std::find_if(held_.begin(), held_.end(), [&](const auto& held) { return held.first == kind; });
  if (same != held_.end()) {
    same->second = std::move(restart);
  } else {
    held_.emplace_back(kind, std::move(restart));
  }
}

void RestartSequencer::Exit(Action exit) {
  if (exiting_) return;
  exiting_ = true;
  held_.clear();
  if (running_) {
    heldExit_ = std::move(exit);
    return;
  }
  RunFrom(std::move(exit));
}

void RestartSequencer::RunFrom(Action first) {
  running_ = true;
  Action next = std::move(first);
  // An action that asks for more work while it runs lands in held_ or heldExit_ because running_
  // is still true, so this loop picks it up rather than nesting RunFrom.
  while (next) {
    next();
    // The exit first: it wins over any restart asked for meanwhile.
    if (heldExit_) {
      next = std::exchange(heldExit_, nullptr);
      held_.clear();
    } else if (!held_.empty()) {
      next = std::move(held_.front().second);
      held_.erase(held_.begin());
    } else {
      next = nullptr;
    }
  }
  running_ = false;
}

}  // namespace ygz
