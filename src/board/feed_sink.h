#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "board/listing_record.h"

namespace ygz {

// Where the live feed hands rows and counts to the main window. The window
// implements it by sending itself its private messages (so the feed list is
// touched only on the user-interface thread); tests implement it with a
// recorder.
//
// Calls come from the feed's worker thread and, for page reloads, rebuilds
// and restarts, from the user-interface thread itself. "Sent" calls return
// only when the window has handled them; "posted" calls only queue a
// message. A sent call from a worker must not be answered by waiting for
// that worker (the window pumps while it waits, see LiveFeed::WaitPump).
// What one poll hands to the window after its commit (FeedSink::HandOverPoll).
struct FeedPollHandOver {
  std::vector<ListingRecord> listings;  // for the top of the list, oldest first; empty when none were taken
  std::vector<std::int32_t> dealt;      // "clinchViewIds"
  std::string countText;                // label 1144
  int range = 0;                        // the feed list's scroll range (FeedCount)
  bool reportsNew = false;              // not a first load: the list reports its new position
  int inserted = 0;                     // listings really added at the top
};

class FeedSink {
 public:
  virtual ~FeedSink() = default;

  // WM_USER+8, sent: one listing for the feed list, inserted at the top
  // (atTop, lParam 1) or appended at the bottom (lParam 0) with item data
  // ListingIdToInt32(listing.ID). The window ignores it while
  // LiveFeed::FeedAlive() is false; RowMarkup may drop the row (hide dealt,
  // feed filter). The listing is only valid during the call.
  virtual void InsertListing(const ListingRecord& listing, bool atTop) = 0;

  // The rows of one poll, page or rebuild in one call (one sent message
  // from a worker instead of one per row), each handled as InsertListing
  // would, in the order given.
  virtual void InsertListings(const std::vector<ListingRecord>& listings, bool atTop) {
    for (const ListingRecord& listing : listings) InsertListing(listing, atTop);
  }

  // WM_USER+10, sent: redraw the feed list after a batch of rows.
  virtual void RedrawFeed() = 0;

  // User-interface thread only: empty the feed list (page reload, rebuild,
  // restarts).
  virtual void ClearFeedList() = 0;

  // User-interface thread only: set the feed list's scroll position to 0
  // (feed filter and hide-dealt restarts).
  virtual void ResetFeedScroll() = 0;

  // Label 1144 (the feed count), set from the worker thread.
  virtual void SetFeedCountText(const std::string& text) = 0;

  // WM_USER+1, posted to the feed list: its scroll range (FeedCount).
  virtual void PostFeedRange(int range) = 0;

  // WM_USER+3, posted to the feed list: n listings were added at the top
  // (0: the list is empty); the list moves its position and reports it with
  // WM_USER+2, which reloads the page (LiveFeed::ReloadPage).
  virtual void PostNewListings(int count) = 0;

  // Rows the feed list holds now (asked from the worker thread).
  virtual int FeedRowCount() = 0;

  // Asked from the worker thread before each row of a poll (not of a first
  // load): false while control 1017 is disabled (a restart is running),
  // scrolling (check box 1020) is off, or FeedPaused, DetailOpen or
  // SettingsOpen is set. The listings not inserted come again with the next
  // poll.
  virtual bool MayInsertRows() = 0;

  // The service reported these listings dealt ("clinchViewIds"); the cache
  // is already updated. Show them as dealt in the five search lists and in
  // the feed list (MarkDealt of the list models). Called from the worker
  // thread; send, do not post, as the ids live only during the call.
  virtual void MarkDealt(const std::vector<std::int32_t>& ids) = 0;

  // Everything a poll shows, from the worker thread after the poll's commit,
  // in this order: the listings (InsertListings at the top), the dealt marks
  // (MarkDealt), the count label, the scroll range (PostFeedRange); unless a
  // first load, PostNewListings(inserted) when rows were added and
  // PostNewListings(0) when the list is empty, either of which reloads the
  // page; otherwise RedrawFeed. The window does it all in one sent message.
  virtual void HandOverPoll(const FeedPollHandOver& poll) {
    if (!poll.listings.empty()) InsertListings(poll.listings, true);
    if (!poll.dealt.empty()) MarkDealt(poll.dealt);
    SetFeedCountText(poll.countText);
    PostFeedRange(poll.range);
    bool reloads = false;
    if (poll.reportsNew) {
      const bool empty = FeedRowCount() == 0;
      if (poll.inserted != 0) PostNewListings(poll.inserted);
      if (empty) PostNewListings(0);
      reloads = poll.inserted != 0 || empty;
    }
    // The page reload that the scroll report triggers redraws the list; a
    // redraw now would paint it twice per poll.
    if (!reloads) RedrawFeed();
  }

  // The "pushMsg" array of a poll reply (never empty when called), for the
  // pushed messages of the keep-alive side. Called from the worker thread.
  virtual void StorePushMessages(const Json::Value& pushMsg) = 0;
};

}  // namespace ygz
