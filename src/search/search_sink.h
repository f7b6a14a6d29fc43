#pragma once

#include <string>
#include <vector>

#include "board/listing_record.h"

namespace ygz {

// Where a search hands rows and counts to the main window. The window
// implements it with its private messages sent to itself (WM_USER+9 rows,
// WM_USER+11 scroll range), so the search lists are touched only on the
// user-interface thread; host tests implement it with a recorder.
// Every call comes from the search's own thread.
class SearchSink {
 public:
  virtual ~SearchSink() = default;

  // Searches poll only while the search panel is open.
  virtual bool PanelOpen() = 0;
  // The search-run flag: cleared while searches are created or stopped.
  virtual bool SearchRun() = 0;
  // Newer rows of a later poll go in only while no restart runs (control
  // 1017 enabled) and scrolling (check box 1020) is on.
  virtual bool MayInsertNewer() = 0;
  // Older rows go in only while no restart runs and neither the settings
  // dialog, a paused feed, a search creation nor a layout is in progress.
  virtual bool MayAppendOlder() = 0;

  // WM_USER+9, sent once per poll: the result rows for the tab's list, each
  // above (atTop) or below the one before it. The listings are only valid
  // during the call.
  virtual void InsertSearchRows(int tab, const std::vector<ListingRecord>& listings, bool atTop) = 0;
  // Sent like InsertSearchRows: the tab's list holds these rows now, top
  // first (re-posts folded into rows already shown).
  virtual void ReplaceSearchRows(int tab, const std::vector<ListingRecord>& listings) = 0;
  // Re-posts of one load are shown as one row (合并重复信息).
  virtual bool FoldReposts() = 0;
  // After a batch of newer rows: the list moves up by one wheel step.
  virtual void NudgeSearchList(int tab) = 0;
  // WM_USER+11, sent: refresh the tab's scroll range and redraw it.
  virtual void RefreshSearchList(int tab) = 0;
  // The count in the tab's header.
  virtual void ShowSearchCount(int tab, int count) = 0;
  // The tab's list was scrolled to its end (older results wanted); cleared
  // after an older batch.
  virtual bool EndReached(int tab) = 0;
  virtual void ClearEndReached(int tab) = 0;
  // A new match arrived: the search sound (the window plays it only while
  // the panel is open).
  virtual void NewMatchSound(int tab) = 0;
};

}  // namespace ygz
