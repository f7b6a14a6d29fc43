#include "search/ui/lane_alerts.h"

#include "app/client_app.h"
#include "board/ui/board_tray.h"
#include "board/ui/listing_board.h"
#include "controls/ui/alert_sound_player.h"
#include "net/request_client.h"
#include "search/search_history.h"
#include "search/ui/search_panel.h"
#include "store/settings_tables.h"

namespace ygz::ui {

TrayBalloon LaneAlertBalloon(const LaneAlert& alert) {
  return {"路线提醒 " + alert.name, "新货源 " + std::to_string(alert.newCount) + " 条：" + alert.firstText};
}

LaneAlerts::LaneAlerts(ListingBoard& board, ClientApp& app, SearchPanel& panel, const Clock& clock,
                       int pollIntervalMs)
    : board_(board),
      app_(app),
      panel_(panel),
      pollIntervalMs_(pollIntervalMs),
      watcher_(std::make_shared<LaneWatcher>(clock)) {
  // The step holds the watcher, not this: it may run after this went.
  board_.Features().ConnectSignOut([watcher = watcher_] { watcher->RequestStop(); });
}

LaneAlerts::~LaneAlerts() {
  Stop();
  alive_.reset();
}

void LaneAlerts::Start() { Schedule(true); }

void LaneAlerts::Stop() { watcher_->RequestStop(); }

void LaneAlerts::Schedule(bool first) {
  if (watcher_->Stopping()) return;
  // The worker owns what it uses; the application outlives it (the end of
  // the program waits for the window's workers).
  ClientApp* app = &app_;
  board_.Work().Run<LanePass>(
      "lane alerts (29)",
      [watcher = watcher_, app, path = board_.MainDbPath(), pause = first ? 0 : pollIntervalMs_] {
        LanePass pass;
        if (!watcher->WaitForNextPass(pause) || !app->Online().Online()) return pass;
        const std::vector<LaneCondition> conditions = AlertingConditions(SearchHistory(path).SavedConditions());
        if (conditions.empty()) return pass;
        pass.alerts = watcher->Poll(*app->NewRequestClient(), app->Session().Snapshot(), conditions);
        // The settings' sound is read here too: nothing of the pass reads files on the window's thread.
        SystemSetTable set;
        set.SetFilter("Id = 1");
        if (!pass.alerts.empty() && set.Open(path) && !set.IsEOF()) pass.sound = set.QryInfoVoiceprompts;
        return pass;
      },
      [this, alive = std::weak_ptr<bool>(alive_)](LanePass& pass) {
        if (alive.expired() || watcher_->Stopping()) return;
        Show(pass);
        Schedule(false);
      });
}

void LaneAlerts::Show(const LanePass& pass) {
  if (pass.alerts.empty()) return;
  BoardTray& tray = board_.Tray();
  for (const LaneAlert& alert : pass.alerts) {
    tray.ShowBalloon(LaneAlertBalloon(alert), [this, alive = std::weak_ptr<bool>(alive_), route = alert.route] {
      if (!alive.expired()) panel_.StartRoute(route);
    });
  }
  PlayAlertSound(pass.sound);
}

}  // namespace ygz::ui
