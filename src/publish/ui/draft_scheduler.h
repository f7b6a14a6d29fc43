#pragma once

#include <functional>
#include <string>

#include "app/client_app.h"
#include "controls/ui/task_window.h"
#include "publish/draft_box.h"

namespace ygz::ui {

// Sends the user's drafts: the main window's timer 20 calls Tick while the
// client is online, the draft box window calls Send. Both run on the
// user-interface thread; the exchange runs on a worker. One draft is on its
// way at a time, so a slow exchange is never overtaken by a second sending
// of the same draft.
class DraftScheduler {
 public:
  using Done = std::function<void(DraftSent outcome, const std::string& message)>;

  DraftScheduler(ClientApp& app, std::string mainDbPath);

  // Sends the oldest scheduled draft; after a publication the next one
  // follows at once. The first tick gives the drafts of an older file,
  // which had no user, to the user signed in.
  void Tick();
  // Sends this draft (whatever its class); false while another is on its way.
  bool Send(const Draft& draft, Done done);
  bool Sending() const { return sending_; }
  // Called after every outcome (the draft box refreshes its list).
  void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  std::int64_t UserId() const;

  ClientApp& app_;
  std::string mainDbPath_;
  TaskWindow tasks_;
  bool sending_ = false;
  bool adopted_ = false;
  std::function<void()> changed_;
};

}  // namespace ygz::ui
