#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>

#include "publish/history_pick.h"

namespace ygz::ui {

// The publishing windows by number (1 structured, 2 free text, 3 keyboard)
// and the windows they share, so that none of them knows another's class.
//
// Taking a history row: a publishing window's "历史记录" button calls
// ChooseFromHistory; with a pick it ends itself as if cancelled, and the
// code that ran it opens window pick->releaseType filled from the pick
// through Open. One publishing window is open at a time.
class PublishWindows {
 public:
  // Runs the window modally; pick is null for an empty form.
  using Opener = std::function<void(HWND owner, const HistoryPick* pick)>;
  // Runs the history dialog for a publishing window; the row taken, if any.
  using HistoryChooser = std::function<std::optional<HistoryPick>(HWND owner)>;
  using WindowRunner = std::function<void(HWND owner)>;

  void Register(int window, Opener open) { openers_[window] = std::move(open); }
  bool Has(int window) const { return openers_.contains(window); }
  // False when no such window is registered.
  bool Open(int window, HWND owner, const HistoryPick* pick) const {
    const auto it = openers_.find(window);
    if (it == openers_.end()) return false;
    it->second(owner, pick);
    return true;
  }

  void SetHistoryChooser(HistoryChooser choose) { chooseHistory_ = std::move(choose); }
  bool HasHistory() const { return static_cast<bool>(chooseHistory_); }
  std::optional<HistoryPick> ChooseFromHistory(HWND owner) const {
    return chooseHistory_ ? chooseHistory_(owner) : std::nullopt;
  }

  // "重发管理" of every publishing window.
  void SetRepublishManager(WindowRunner run) { runRepublishManager_ = std::move(run); }
  bool HasRepublishManager() const { return static_cast<bool>(runRepublishManager_); }
  void OpenRepublishManager(HWND owner) const {
    if (runRepublishManager_) runRepublishManager_(owner);
  }

 private:
  std::map<int, Opener> openers_;
  HistoryChooser chooseHistory_;
  WindowRunner runRepublishManager_;
};

}  // namespace ygz::ui
