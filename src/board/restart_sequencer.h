#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ygz {

// One restart of the feed (or exit) at a time. A restart waits for its worker
// while the window keeps handling messages, so a click can ask for another
// restart, or for the exit, in the middle of one. Such a request is held
// and runs after the current one, in the order asked; a held restart of the
// same kind is replaced by the newer one (restarts apply the window's state
// as it is when they run, so the latest of a kind is enough). An exit runs
// as soon as the current restart ends and drops every restart still held.
// User-interface thread only.
class RestartSequencer {
 public:
  using Action = std::function<void()>;

  // Runs restart now, or holds it while another runs. Ignored once an exit
  // was asked for.
  void Restart(const std::string& kind, Action restart);
  // Runs exit now, or right after the running restart.
  void Exit(Action exit);

  bool Running() const { return running_; }
  bool Exiting() const { return exiting_; }

 private:
  void RunFrom(Action first);

  bool running_ = false;
  bool exiting_ = false;
  std::vector<std::pair<std::string, Action>> held_;
  Action heldExit_;
};

}  // namespace ygz
