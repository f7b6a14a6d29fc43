// The feed's controls: filter, mask, hide dealt, font size, and the rows
// the feed hands to the window.
#include "app/client_app.h"
#include "board/row_markup.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/board_messages.h"
#include "board/ui/html_list_common.h"
#include "board/ui/listing_board.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/message_loop.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "store/settings_tables.h"

namespace ygz::ui {

namespace {

// Disabled while the feed or the searches restart.
constexpr int kRestartSet[] = {IDC_FILTER_ALL,  IDC_FILTER_CARGO, IDC_FILTER_VEHICLE, IDC_FONT_SMALLER,
                               IDC_FONT_LARGER, IDC_HIDE_DEALT,   IDC_MASK,           IDC_BOARD_MENU,
                               IDC_KEYWORD_COMBO, IDC_KEYWORD_SEARCH, IDC_CITY_SWITCH};

// StepFontSize moves the size by kFontStep within these bounds; for example 20 steps down to 16,
// and at 16 a further step down only shows a message.
constexpr int kMinFontSize = 16;
constexpr int kMaxFontSize = 32;
constexpr int kFontStep = 4;

}  // namespace

void ListingBoard::WaitPump(int waitMs) { WaitAndPump(waitMs); }

// When restarts_ runs the wrapped body, the controls in kRestartSet are disabled first and enabled
// again only after the body and, for the kinds "rebuild" and "feed", the search lists' restart.
void ListingBoard::Restart(const std::string& kind, std::function<void()> body) {
  restarts_.Restart(kind, [this, kind, body = std::move(body)] {
    SetRestartSet(false);
    body();
    // Masks, hide dealt, filters and display changes mark the search lists
    // anew too.
    if ((kind == "rebuild" || kind == "feed") && searchRestart_) searchRestart_();
    SetRestartSet(true);
  });
}

void ListingBoard::SetRestartSet(bool enabled) {
  // restartRunning_ is the inverse of enabled, so MayInsertRows refuses rows between the two
  // SetRestartSet calls.
  restartRunning_ = !enabled;
  for (int id : kRestartSet) {
    // Controls that do not exist in the dialog are skipped.
    if (HWND control = GetDlgItem(Handle(), id)) EnableWindow(control, enabled);
  }
}

bool ListingBoard::MayInsertRows() {
  // Rows go in only when no restart is running, scrolling is checked, the feed is not paused and
  // neither the detail window nor the settings window is open.
  return !restartRunning_ && scroll_ && !feedPaused_ && !detailOpen_ && !settingsOpen_;
}

void ListingBoard::ShowFilterButtons() {
  const std::string type = feed_->FeedMsgType();
  const std::pair<int, const char*> filters[] = {{IDC_FILTER_ALL, "0"}, {IDC_FILTER_VEHICLE, "1"}, {IDC_FILTER_CARGO, "2"}};
  for (const auto& [command, value] : filters) {
    // A button missing from the tool bar is skipped; each one present is checked only when its
    // value equals the feed's current message type.
    if (ImageButton* button = toolBar_.Find(command)) button->SetChecked(type == value);
  }
}

void ListingBoard::SetFilter(const std::string& msgType) {
  // Choosing the filter already in force does nothing, so no restart runs.
  if (feed_->FeedMsgType() == msgType) return;
  feed_->SetFeedMsgType(msgType);
  ShowFilterButtons();
  // The feed restart waits by pumping this thread's messages, so workers blocked in a sent message
  // to this window can finish.
  Restart("feed", [this] { feed_->RestartFeed([this](int waitMs) { WaitPump(waitMs); }); });
}

void ListingBoard::ToggleMask() {
  mask_ = !mask_;
  Restart("rebuild", [this] { feed_->Rebuild(); });
}

void ListingBoard::ToggleHideDealt() {
  hideDealt_ = !hideDealt_;
  Restart("feed", [this] { feed_->RestartFeed([this](int waitMs) { WaitPump(waitMs); }); });
}

void ListingBoard::StepFontSize(int direction) {
  int size = display_.fontSize;
  if (direction < 0) {
    // A size below the minimum is first raised to it, so a stored 12 counts as 16 and a step down
    // is refused with a message.
    size = std::max(size, kMinFontSize);
    if (size == kMinFontSize) {
      BoardMessageBox(Handle(), L"字体已经是最小号！", L"运格栈");
      return;
    }
    size -= kFontStep;
  } else {
    size = std::min(size, kMaxFontSize);
    if (size == kMaxFontSize) {
      BoardMessageBox(Handle(), L"字体已经是最大号！", L"运格栈");
      return;
    }
    size += kFontStep;
  }
  // The new size is stored and applied before the rebuild, so the rebuilt rows use it.
  display_.fontSize = size;
  ApplyFontSize();
  Restart("rebuild", [this] { feed_->Rebuild(); });
  // The list takes the focus, as after a click into it.
  HWND list = feedList_.Handle();
  // Posted, not sent, so these reach the list after StepFontSize returns and in the order given.
  PostMessageW(list, WM_COMMAND, IDC_FEED_LIST, 0);
  PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
}

void ListingBoard::ApplyFontSize() {
  SystemSetTable set;
  // If the settings database cannot be opened, nothing is saved or applied and the lists keep
  // their old font.
  if (!set.Open(mainDbPath_)) {
    BoardMessageBox(Handle(), L"本地数据库没有打开！！", L"运格栈");
    return;
  }
  // Unsaved, the size still applies until the program ends (the store logs why).
  (void)set.ExeSQL("update [SystemSet] set FrmFontSize=? WHERE Id =1", {SqlValue(static_cast<std::int64_t>(display_.fontSize))});
  // One background colour, parsed from the display settings' row background, goes to the feed list
  // and to every search list.
  const COLORREF background = RgbToColorRef(ParseRgb(display_.rowBackground));
  feedList_.SetFont(display_.fontSize, display_.fontFace);
  feedList_.SetBkColor(background);
  for (auto& list : searchLists_) {
    list.SetFont(display_.fontSize, display_.fontFace);
    list.SetBkColor(background);
  }
}

void ListingBoard::ApplySettings() {
  // The fold setting is read before LoadDisplaySettings replaces it, so a change can be detected
  // afterwards.
  const bool folded = feed_->FoldReposts();
  LoadDisplaySettings();
  ApplyFontSize();
  if (feed_->FoldReposts() != folded) {
    // Rows folded or not come from the cache and the service again.
    Restart("feed", [this] { feed_->RestartFeed([this](int waitMs) { WaitPump(waitMs); }); });
  } else {
    Restart("rebuild", [this] { feed_->Rebuild(); });
  }
  // A treeStyle of 2 puts the pane on side 1 and any other value on side 0; the layout is redone
  // only when the side actually changes.
  const int side = display_.treeStyle == 2 ? 1 : 0;
  if (layout_.SetRegionPaneSide(side)) layout_.Apply();
}

void ListingBoard::OnInsertListing(const ListingRecord& listing, bool atTop) {
  OnInsertListings(std::vector<ListingRecord>{listing}, atTop);
}

void ListingBoard::OnInsertListings(const std::vector<ListingRecord>& listings, bool atTop) {
  // Nothing is inserted once the feed is no longer alive or when no listings came.
  if (!feed_->FeedAlive() || listings.empty()) return;
  RowContext context;
  context.mask = mask_;
  context.hideDealt = hideDealt_;
  context.feedMsgType = feed_->FeedMsgType();
  RECT r{};
  GetClientRect(feedList_.Handle(), &r);
  // A client rectangle always starts at 0, so right is the list's width.
  context.listWidth = r.right;
  context.nowMs = app_.Time().NowMs();
  std::vector<MarkedRow> rows;
  rows.reserve(listings.size());
  for (const ListingRecord& listing : listings) {
    // Listings for which RowMarkup::Feed returns nothing get no row, so there can be fewer rows
    // than listings.
    if (auto row = RowMarkup::Feed(listing, display_, context)) rows.push_back(std::move(*row));
  }
  feedList_.InsertItems(rows, atTop);
  // feedRows_ takes the list's own count after insertion rather than adding up inserts.
  feedRows_ = feedList_.GetItemCount();
}

void ListingBoard::InsertListing(const ListingRecord& listing, bool atTop) {
  // window_ is read once into a local because FinishExit sets it to null; a null window drops the
  // call.
  HWND window = window_;
  // SendMessageW blocks until the window's thread has handled the message, so the pointer to
  // listing stays valid while it is used.
  if (window) SendMessageW(window, kMsgInsertListing, reinterpret_cast<WPARAM>(&listing), atTop ? 1 : 0);
}

void ListingBoard::InsertListings(const std::vector<ListingRecord>& listings, bool atTop) {
  HWND window = window_;
  if (window && !listings.empty()) {
    SendMessageW(window, kMsgInsertListings, reinterpret_cast<WPARAM>(&listings), atTop ? 1 : 0);
  }
}

void ListingBoard::RedrawFeed() {
  HWND window = window_;
  if (window) SendMessageW(window, kMsgRedrawFeed, 0, 0);
}

void ListingBoard::ClearFeedList() {
  feedList_.DeleteAll();
  feedRows_ = 0;
  InvalidateRect(feedList_.Handle(), nullptr, FALSE);
}

void ListingBoard::ResetFeedScroll() { SetScrollPos(feedList_.Handle(), SB_VERT, 0, TRUE); }

void ListingBoard::SetFeedCountText(const std::string& text) {
  HWND window = window_;
  if (window) SendMessageW(window, kMsgSetFeedCount, reinterpret_cast<WPARAM>(&text), 0);
}

void ListingBoard::PostFeedRange(int range) {
  // Posted rather than sent, so only a plain integer travels with it; it goes to the feed list
  // itself, not to the main window.
  if (window_.load()) PostMessageW(feedList_.Handle(), kMsgSetFeedRange, static_cast<WPARAM>(range), 0);
}

void ListingBoard::PostNewListings(int count) {
  if (window_.load()) PostMessageW(feedList_.Handle(), kMsgNewListings, static_cast<WPARAM>(count), 0);
}

void ListingBoard::MarkDealt(const std::vector<std::int32_t>& ids) {
  HWND window = window_;
  if (window) SendMessageW(window, kMsgMarkDealt, reinterpret_cast<WPARAM>(&ids), 0);
}

void ListingBoard::HandOverPoll(const FeedPollHandOver& poll) {
  HWND window = window_;
  if (window) SendMessageW(window, kMsgPollHandOver, reinterpret_cast<WPARAM>(&poll), 0);
}

void ListingBoard::OnMarkDealt(const std::vector<std::int32_t>& ids) {
  // The feed list takes the ids as a set, which removes duplicates; each search list is told id by
  // id.
  feedList_.MarkDealt(std::set<std::int32_t>(ids.begin(), ids.end()));
  for (auto& list : searchLists_) {
    for (std::int32_t id : ids) list.MarkDealt(id);
  }
}

// FeedSink::HandOverPoll in one message: a sent message from the feed
// thread costs about a millisecond of this thread's time under Wine.
void ListingBoard::OnPollHandOver(const FeedPollHandOver& poll) {
  OnInsertListings(poll.listings, true);
  if (!poll.dealt.empty()) OnMarkDealt(poll.dealt);
  SetWindowTextUtf8(Item(IDC_FEED_COUNT), poll.countText);
  std::vector<int> newListings;
  if (poll.reportsNew) {
    // Read after OnInsertListings, so empty means the list still has no rows even after this
    // poll's listings.
    const bool empty = feedRows_ == 0;
    // For example, 3 new listings with the list still empty give {3, 0}; 3 into a list with rows
    // give {3}; none into a list with rows give nothing, and the list is redrawn below.
    if (poll.inserted != 0) newListings.push_back(poll.inserted);
    if (empty) newListings.push_back(0);
  }
  feedList_.ApplyPollScroll(poll.range, newListings);
  // Otherwise the page reload that the scroll report triggers redraws.
  if (newListings.empty()) InvalidateRect(feedList_.Handle(), nullptr, FALSE);
}

void ListingBoard::StorePushMessages(const Json::Value& pushMsg) { keepAlive_->StorePushed(pushMsg); }

}  // namespace ygz::ui
