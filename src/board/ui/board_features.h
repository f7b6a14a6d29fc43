#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "board/listing_record.h"

namespace ygz::ui {

// The one place where the main window's commands reach the windows of other
// parts (settings, favourites, address book, publishing, tools ...). Each
// command has a name (feature_names.h); a part connects its window with
// Connect. The program connects every one; a board made for a test may
// leave some out, and their commands then do nothing.
class BoardFeatures {
 public:
  using Opener = std::function<void(HWND board)>;

  // True when the command belongs to a feature (connected or not).
  bool Knows(int command) const;
  void Connect(int command, Opener opener) { openers_[command] = std::move(opener); }
  // Opens the feature; false for a command that is no feature or whose
  // window is not connected.
  bool Open(int command, HWND board) const;
  std::string Name(int command) const;

  // The news window that timer 52 opens once, modeless (connected by the
  // tools; nothing happens until then).
  void ConnectTimedNews(Opener opener) { timedNews_ = std::move(opener); }
  void OpenTimedNews(HWND board) const {
    if (timedNews_) timedNews_(board);
  }

  // The listing detail of a double-click on the feed list; without a
  // connected detail window the double-click only selects the row.
  using DetailOpener = std::function<void(HWND board, const ListingRecord& listing)>;
  void ConnectDetail(DetailOpener opener) { detail_ = std::move(opener); }
  bool OpenDetail(HWND board, const ListingRecord& listing) const {
    if (!detail_) return false;
    detail_(board, listing);
    return true;
  }

  // The draft box's scheduler, run by timer 20 while the client is online
  // (connected by the publishing features; nothing happens until then).
  void ConnectDraftTick(Opener tick) { draftTick_ = std::move(tick); }
  void RunDraftTick(HWND board) const {
    if (draftTick_) draftTick_(board);
  }

  // Work that ends before the exit command signs out (on the window's
  // thread; a step only asks its work to stop, it does not wait for it).
  void ConnectSignOut(std::function<void()> step) { signOut_.push_back(std::move(step)); }
  void RunSignOutSteps() const {
    for (const auto& step : signOut_) step();
  }

 private:
  std::map<int, Opener> openers_;
  DetailOpener detail_;
  Opener timedNews_;
  Opener draftTick_;
  std::vector<std::function<void()>> signOut_;
};

}  // namespace ygz::ui
