#pragma once

#include "controls/ui/task_window.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// The update check of the start-up. The version file is fetched on a worker,
// so the login dialog appears at once even while the update server hangs;
// the comparison, the question and the hand-over to the updater follow on
// the user-interface thread when it has arrived. The login waits for Done()
// before it logs in, so an outdated client is offered its update before it
// signs in to the service.
class StartupUpdateCheck {
 public:
  explicit StartupUpdateCheck(ClientApp& app);
  void Start();
  bool Done() const { return done_; }

 private:
  ClientApp& app_;
  TaskWindow window_;
  bool done_ = false;
};

}  // namespace ygz::ui
