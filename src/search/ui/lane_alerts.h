#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "board/ui/board_tray.h"
#include "search/lane_watcher.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;
class SearchPanel;

// Lane alerts ("提醒"): while the program runs, hidden in the tray or not and
// whether the search panel is open or not, the ticked saved conditions are
// watched at a search's pace. Each pass runs on a worker of the window's
// request helper and hands its alerts back to the window's thread, which
// shows them as the tray's balloons with the match sound; a click on a
// balloon brings the window back with the condition's search in a tab. No
// search tab is taken until then. The watching stops when the exit command
// signs out, or when this goes.
class LaneAlerts {
 public:
  LaneAlerts(ListingBoard& board, ClientApp& app, SearchPanel& panel, const Clock& clock = SystemClock::Instance(),
             int pollIntervalMs = LaneWatcher::kPollIntervalMs);
  ~LaneAlerts();
  LaneAlerts(const LaneAlerts&) = delete;
  LaneAlerts& operator=(const LaneAlerts&) = delete;

  void Start();
  // Asks the pass in progress to end; nothing is shown after this.
  void Stop();

 private:
  void Schedule(bool first);
  // What one pass found: the alerts due and the settings' match sound.
  struct LanePass {
    std::vector<LaneAlert> alerts;
    std::string sound;
  };
  void Show(const LanePass& pass);

  ListingBoard& board_;
  ClientApp& app_;
  SearchPanel& panel_;
  int pollIntervalMs_;
  std::shared_ptr<LaneWatcher> watcher_;
  // Results and balloon clicks that arrive after this went find it expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The balloon of an alert: its title and text.
TrayBalloon LaneAlertBalloon(const LaneAlert& alert);

}  // namespace ygz::ui
