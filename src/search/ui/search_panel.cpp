/*
 * Runs the main window's searches as tabs below the feed, up to SearchPool::kSlots of them. Begin
 * finds or takes a tab in pool_, gives it a new SearchSlot and a SearchRunner, and shows its
 * header and list. A runner reports back only through its PanelSink, which sends rows and redraw
 * requests to the window together with the search's id. currentIds_ holds each tab's live id and
 * Retire sets it to 0, so OnMessage drops whatever a closed or restarted search still sends.
 * Stopped runners wait in retired_ until they finish and are joined, and Layout splits the board's
 * list area between the feed, a draggable splitter, the tab bar and the search lists.
 */
#include "search/ui/search_panel.h"

#include <algorithm>

#include "app/client_app.h"
#include "board/row_markup.h"
#include "board/ui/board_messages.h"
#include "board/ui/html_list_common.h"
#include "board/ui/listing_board.h"
#include "controls/ui/alert_sound_player.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/csv_export.h"
#include "controls/ui/message_loop.h"
#include "controls/ui/win_text.h"
#include "detail/detail_requests.h"
#include "main_window.h"
#include "search.h"
#include "search/search_export.h"
#include "search/search_history.h"
#include "store/settings_tables.h"
#include "platform/wide_text.h"

namespace ygz::ui {
namespace {

// The bar's height while the panel is open; headers are always laid out at this height minus 4.
constexpr int kOpenBarHeight = 30;
// With the panel closed, the bar takes this many pixels at the bottom and the lists get no height.
constexpr int kClosedBarHeight = 43;
constexpr int kListBottomGap = 15;
// Size of the toggle button; it is also the export button's height.
constexpr int kToggleSize = 20;
constexpr int kMaxHeaderWidth = 220;
constexpr int kExportWidth = 44;
// The feed's share of the list area while the panel is open. The formula
// y0 = B - 0.9 H - 24 would leave the feed 0.1 H - 24 pixels (one row in a
// 740-pixel window); the feed stays the board's main list.
constexpr int kFeedSharePercent = 45;
// The splitter strip lies just above the bar's top, and its rectangle is the drag zone.
constexpr int kSplitterHeight = 4;
// The least height left for the feed above and for the search lists below, however far the
// splitter is dragged.
constexpr int kMinPart = 60;

// WM_USER+9: a poll's rows for a tab's list (lParam the tab).
struct RowsMessage {
  // Points at the runner's vector. It stays valid only during SendMessageW, which blocks the
  // runner until the window has handled the message.
  const std::vector<ListingRecord>* listings;
  bool atTop;
  // The sending search's id, checked against currentIds_ before any row is inserted.
  std::uint64_t id;
  bool replace = false;  // the list holds these rows now, top first
};

std::string LeftTrimmed(const std::string& text) {
  // Strips leading spaces only; a text of nothing but spaces gives an empty string.
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Splits on commas and drops empty parts: "a,,b," gives {a, b}. The loop runs while start is at
// most the size, so the text after the last comma is taken too.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

// What one search's thread sees of the window. Rows and scroll refreshes
// are sent to the window, which drops those of a search that was closed or
// restarted meanwhile (its id is no longer the tab's).
class PanelSink final : public SearchSink {
 public:
  PanelSink(SearchPanel& panel, ListingBoard& board, HWND window, int tab, std::uint64_t id)
      : panel_(panel), board_(board), window_(window), tab_(tab), id_(id) {}

  bool PanelOpen() override { return panel_.PanelOpen(); }
  // A search keeps running only while the panel's run flag is on and its id is still the tab's
  // current one.
  bool SearchRun() override { return panel_.SearchRunFlag() && panel_.Current(tab_, id_); }
  bool MayInsertNewer() override { return !board_.RestartRunning() && board_.Scroll(); }
  // Older rows are held back while Begin is setting a tab up.
  bool MayAppendOlder() override { return board_.OlderSearchRowsAllowed() && !panel_.Creating(); }
  void InsertSearchRows(int tab, const std::vector<ListingRecord>& listings, bool atTop) override {
    RowsMessage message{&listings, atTop, id_};
    // SendMessageW waits for the window's thread, so listings and message stay valid while the
    // window reads them.
    SendMessageW(window_, kMsgInsertSearch, reinterpret_cast<WPARAM>(&message), tab);
  }
  void ReplaceSearchRows(int tab, const std::vector<ListingRecord>& listings) override {
    RowsMessage message{&listings, false, id_, true};
    SendMessageW(window_, kMsgInsertSearch, reinterpret_cast<WPARAM>(&message), tab);
  }
  bool FoldReposts() override { return board_.Feed().FoldReposts(); }
  void NudgeSearchList(int tab) override {
    std::uint64_t id = id_;
    // The id is passed by address; it stays valid because the send returns only after the window
    // has checked it.
    SendMessageW(window_, kMsgNudgeSearch, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&id));
  }
  void RefreshSearchList(int tab) override {
    std::uint64_t id = id_;
    SendMessageW(window_, kMsgRedrawSearch, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&id));
  }
  void ShowSearchCount(int tab, int count) override {
    // The count is set only while this search is still the tab's current one.
    if (panel_.Current(tab, id_)) panel_.Header(tab).SetCount(count);
  }
  bool EndReached(int tab) override { return board_.SearchList(tab).EndReached(); }
  void ClearEndReached(int tab) override {
    if (panel_.Current(tab, id_)) board_.SearchList(tab).EndReached() = false;
  }
  void NewMatchSound(int) override {
    // The sound plays only while the panel is open. It is read from settings row Id 1 each time,
    // and nothing plays when the database won't open or the row is missing.
    if (!panel_.PanelOpen()) return;
    SystemSetTable set;
    set.SetFilter("Id = 1");
    if (!set.Open(board_.MainDbPath()) || set.IsEOF()) return;
    PlayAlertSound(set.QryInfoVoiceprompts);
  }

 private:
  SearchPanel& panel_;
  ListingBoard& board_;
  HWND window_;
  int tab_;
  std::uint64_t id_;
};

}  // namespace

SearchPanel::SearchPanel(ListingBoard& board, ClientApp& app, SearchTiming timing)
    : board_(board), app_(app), timing_(timing) {
  // The board hands its messages and its list-area layout to this panel and calls RestartAll when
  // it restarts. If the window already exists, the controls are attached now; otherwise that
  // happens at WM_INITDIALOG.
  board_.SetSearchHooks([this](UINT message, WPARAM wparam, LPARAM lparam) { return OnMessage(message, wparam, lparam); },
                        [this](const RECT& area) { return Layout(area); });
  board_.SetSearchRestart([this] { RestartAll(); });
  if (board_.Handle()) AttachWindow();
}

void SearchPanel::AttachWindow() {
  window_ = board_.Handle();
  // Creates each missing tab header and the export button only once, so repeated calls change
  // nothing. Header i gets the control id IDC_SEARCH_TAB_FIRST + i.
  for (int tab = 0; tab < SearchPool::kSlots; ++tab) {
    SearchTabHeader& header = headers_[static_cast<std::size_t>(tab)];
    if (!header.Handle() && header.Create(window_, tab, kMsgSearchTab)) {
      SetWindowLongPtrW(header.Handle(), GWLP_ID, IDC_SEARCH_TAB_FIRST + tab);
    }
  }
  if (!exportButton_) {
    exportButton_ = CreateWindowExW(0, L"BUTTON", L"导出", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, kExportWidth,
                                    kToggleSize, window_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SEARCH_EXPORT)), nullptr, nullptr);
    SendMessageW(exportButton_, WM_SETFONT, SendMessageW(window_, WM_GETFONT, 0, 0), FALSE);
  }
  ShowButtons();
}

SearchPanel::~SearchPanel() {
  // The run flag goes off first, so every sink reports that its search should stop. A runner may
  // be blocked in SendMessageW to this window, which returns only when this thread handles sent
  // messages, so the joins are given a PumpingWait.
  searchRun_ = false;
  for (Running& running : running_) {
    if (running.runner) Retire(running);
  }
  PumpingWait wait;
  for (auto& runner : retired_) runner->Join(&wait);
  retired_.clear();
  // The hooks are cleared so the board no longer calls into this panel.
  board_.SetSearchHooks({}, {});
  board_.SetSearchRestart({});
  if (exportButton_ && IsWindow(exportButton_)) DestroyWindow(exportButton_);
}

std::shared_ptr<SearchSlot> SearchPanel::Slot(int tab) const {
  // Returns null for an out-of-range tab or a tab with no search.
  if (tab < 0 || tab >= SearchPool::kSlots) return nullptr;
  return running_[static_cast<std::size_t>(tab)].slot;
}

bool SearchPanel::Current(int tab, std::uint64_t id) const {
  // Id 0 never counts as current; it is what Retire writes.
  return tab >= 0 && tab < SearchPool::kSlots && id != 0 && currentIds_[static_cast<std::size_t>(tab)] == id;
}

void SearchPanel::Refuse(SearchRefusal refusal) {
  // Too many keywords or destinations get the 提示 caption; every other refusal gets the program's
  // name.
  const bool captioned = refusal == SearchRefusal::kTooManyKeywords || refusal == SearchRefusal::kTooManyDestinations;
  BoardMessageBox(window_, Widen(SearchRefusalText(refusal)), captioned ? L"提示" : L"运格栈", MB_OK,
                  MB_ICONINFORMATION);
}

void SearchPanel::StartFromCombo() {
  HWND combo = GetDlgItem(window_, IDC_KEYWORD_COMBO);
  const std::string text = LeftTrimmed(GetWindowTextUtf8(combo));
  // presetIndex_ is set when a saved condition was picked in the drop-down, and reset by every
  // later pick.
  if (presetIndex_ >= 0 && presetIndex_ < static_cast<int>(combo_.presets.size())) {
    const RouteSearch& preset = combo_.presets[static_cast<std::size_t>(presetIndex_)];
    // The saved condition is still what the box shows: search its route.
    if (text == PresetSearchText(preset)) {
      StartRoute(preset);
      return;
    }
  }
  // A typed search has no destinations and is not a route.
  const SearchRequestText request{text, {}, false};
  // A free tab is checked once a repeated search was ruled out.
  const SearchRefusal refusal = CheckSearchStart(app_.Online().Online(), true, request);
  if (refusal != SearchRefusal::kNone) {
    Refuse(refusal);
    return;
  }
  const UserSessionData session = app_.Session().Snapshot();
  // Typed searches start from the session's current city.
  Begin(request, session.CurrentCityName, session.CurrentCityCode);
}

bool SearchPanel::StartRoute(const RouteSearch& route) {
  const SearchRequestText request{LeftTrimmed(route.keywordText), route.destinations, true};
  const SearchRefusal refusal = CheckSearchStart(app_.Online().Online(), true, request);
  if (refusal != SearchRefusal::kNone) {
    Refuse(refusal);
    return false;
  }
  // The start names and codes must be known cities. Otherwise the start text is named in a message
  // and no tab is taken.
  if (!StartCitiesKnown(route.startNames, route.startCodes)) {
    BoardMessageBox(window_, Widen(UnknownStartText(route.startNames)), L"提示", MB_OK, MB_ICONINFORMATION);
    return false;
  }
  return Begin(request, route.startNames, route.startCodes);
}

bool SearchPanel::Begin(const SearchRequestText& text, const std::string& cityNames, const std::string& cityCodes) {
  // Runners that have already finished are joined before a new one may start.
  ReapRetired();
  const std::string keywords = SearchKeywords(text);
  // A search with the same keywords and start names that is already running gets its tab selected,
  // not a second search. This still returns true.
  if (const std::optional<int> existing = pool_.Find(keywords, cityNames)) {
    SelectTab(*existing);
    return true;
  }
  if (!pool_.HasFree()) {
    Refuse(SearchRefusal::kNoFreeTab);
    return false;
  }
  // creating_ stays on while the tab is being set up, and MayAppendOlder reads it during that
  // time.
  creating_ = true;
  // The box's text is recorded: what was typed, or a route's destinations
  // and keywords, which the box then shows.
  const std::string searched =
      text.route ? LeftTrimmed(JoinNames(text.destinations) + " " + text.typed) : text.typed;
  if (text.route) SetWindowTextUtf8(GetDlgItem(window_, IDC_KEYWORD_COMBO), searched);
  if (!searched.empty()) (void)SearchHistory(board_.MainDbPath()).RecordSearch(searched);
  const int tab = pool_.Take(keywords, cityNames).value_or(0);
  Running& running = running_[static_cast<std::size_t>(tab)];
  // Each search gets a new slot, so a thread still holding an earlier slot of this tab never sees
  // this one.
  running.slot = std::make_shared<SearchSlot>(tab);
  running.slot->Begin(keywords, cityCodes, cityNames);
  running.listings.clear();
  SearchTabHeader& header = Header(tab);
  header.SetCaption(running.slot->Caption());
  header.SetCount(0);
  ShowWindow(header.Handle(), SW_SHOW);

  const int old = pool_.Visible();
  // The tab shown before is deselected, stops asking for full results and has its list hidden.
  if (old >= 0 && old != tab) {
    Header(old).SetSelected(false);
    if (auto slot = Slot(old)) slot->SetFullResults(false);
    ShowWindow(board_.SearchList(old).Handle(), SW_HIDE);
  }
  pool_.SetVisible(tab);
  header.SetSelected(true);
  searchRun_ = true;
  panelOpen_ = true;
  ShowWindow(board_.SearchList(tab).Handle(), SW_SHOW);
  // The runner is launched after searchRun_ is on and the tab is visible, so its first checks find
  // the search running and current.
  Launch(tab);
  ShowButtons();
  board_.LayoutNow();
  creating_ = false;
  return true;
}

std::shared_ptr<SearchSink> SearchPanel::SinkFor(int tab) {
  if (!pool_.Running(tab)) return nullptr;
  return std::make_shared<PanelSink>(*this, board_, window_, tab, running_[static_cast<std::size_t>(tab)].id);
}

void SearchPanel::Launch(int tab) {
  Running& running = running_[static_cast<std::size_t>(tab)];
  // Each launch gets a new id and records it as the tab's current one before the runner starts, so
  // the sink made by SinkFor carries that id.
  running.id = nextId_++;
  currentIds_[static_cast<std::size_t>(tab)] = running.id;
  running.runner = std::make_unique<SearchRunner>(app_, running.slot, SinkFor(tab), timing_);
  running.runner->Start();
}

void SearchPanel::Retire(Running& running) {
  // The tab's id goes to 0 at once, so anything the old thread still sends is dropped. The runner
  // is asked to stop and kept in retired_ to be joined later, not waited for here.
  if (running.slot) currentIds_[static_cast<std::size_t>(running.slot->Tab())] = 0;
  if (running.runner) {
    running.runner->RequestStop();
    retired_.push_back(std::move(running.runner));
  }
  running.id = 0;
}

void SearchPanel::ReapRetired() {
  // Joins and removes only the runners that report Finished; the rest stay for a later call or for
  // the destructor.
  std::erase_if(retired_, [](const std::unique_ptr<SearchRunner>& runner) {
    if (!runner->Finished()) return false;
    runner->Join();
    return true;
  });
}

void SearchPanel::SelectTab(int tab) {
  if (!pool_.Running(tab)) return;
  // Selecting a tab also opens the panel; only the visible tab asks its slot for full results.
  if (!panelOpen_) SetPanelOpen(true);
  const int old = pool_.Visible();
  if (old != tab) {
    if (old >= 0) {
      Header(old).SetSelected(false);
      if (auto slot = Slot(old)) slot->SetFullResults(false);
      ShowWindow(board_.SearchList(old).Handle(), SW_HIDE);
    }
    Header(tab).SetSelected(true);
    if (auto slot = Slot(tab)) slot->SetFullResults(true);
    ShowWindow(board_.SearchList(tab).Handle(), panelOpen_ ? SW_SHOW : SW_HIDE);
    pool_.SetVisible(tab);
  }
  board_.LayoutNow();
}

void SearchPanel::CloseTab(int tab) {
  if (!pool_.Running(tab)) return;
  const bool wasVisible = pool_.Visible() == tab;
  Running& running = running_[static_cast<std::size_t>(tab)];
  Retire(running);
  running.slot.reset();
  running.listings.clear();
  HTMLScrollListCtrl& list = board_.SearchList(tab);
  list.DeleteAll();
  ShowWindow(list.Handle(), SW_HIDE);
  Header(tab).SetSelected(false);
  ShowWindow(Header(tab).Handle(), SW_HIDE);
  // Release returns the tab to show next, or -1. That tab is shown only if the closed tab was the
  // visible one, and with no search left the panel closes.
  const int next = pool_.Release(tab);
  if (wasVisible && next >= 0) {
    Header(next).SetSelected(true);
    if (auto slot = Slot(next)) slot->SetFullResults(true);
    ShowWindow(board_.SearchList(next).Handle(), panelOpen_ ? SW_SHOW : SW_HIDE);
  }
  if (pool_.RunningCount() == 0) panelOpen_ = false;
  ShowButtons();
  board_.LayoutNow();
  ReapRetired();
}

void SearchPanel::CloseAll(bool ask) {
  if (pool_.RunningCount() == 0) return;
  if (ask && BoardMessageBox(window_, L"您是否确认关闭所有搜索？", L"提示", MB_OKCANCEL, MB_ICONQUESTION) != IDOK) {
    return;
  }
  // Iterates over a copy of the order, because CloseTab removes tabs from pool_.
  for (int tab : std::vector<int>(pool_.Order())) CloseTab(tab);
}

void SearchPanel::SetPanelOpen(bool open) {
  // Opening needs a visible tab, while closing always goes ahead.
  if (open && pool_.Visible() < 0) return;
  panelOpen_ = open;
  if (pool_.Visible() >= 0) ShowWindow(board_.SearchList(pool_.Visible()).Handle(), open ? SW_SHOW : SW_HIDE);
  ShowButtons();
  board_.LayoutNow();
}

void SearchPanel::RestartAll() {
  // Every running search starts over in place: its runner is retired, its list emptied, and a new
  // slot gets the same keywords, cities and full-results setting before a new launch.
  for (int tab : pool_.Order()) {
    Running& running = running_[static_cast<std::size_t>(tab)];
    const std::shared_ptr<SearchSlot> old = running.slot;
    Retire(running);
    board_.SearchList(tab).DeleteAll();
    running.listings.clear();
    // A slot of its own: the stopped thread may still hold the old one.
    running.slot = std::make_shared<SearchSlot>(tab);
    running.slot->Begin(old->Keywords(), old->CityCodes(), old->CityNames());
    running.slot->SetFullResults(old->FullResults());
    running.slot->Restart();
    Launch(tab);
  }
}

void SearchPanel::ShowButtons() {
  // Close is enabled only while the panel is open and Open only while it is closed. The toggle
  // shows ▼ when open and ▲ when closed, and 导出 appears only with an open panel.
  const bool any = pool_.Visible() >= 0;
  EnableWindow(GetDlgItem(window_, IDC_SEARCH_PANEL_CLOSE), any && panelOpen_);
  EnableWindow(GetDlgItem(window_, IDC_SEARCH_OPEN), any && !panelOpen_);
  EnableWindow(GetDlgItem(window_, IDC_SEARCH_CLOSE_ALL), any);
  HWND toggle = GetDlgItem(window_, IDC_SEARCH_PANEL_TOGGLE);
  SetWindowTextW(toggle, panelOpen_ ? L"▼" : L"▲");
  ShowWindow(toggle, any ? SW_SHOW : SW_HIDE);
  ShowWindow(exportButton_, any && panelOpen_ ? SW_SHOW : SW_HIDE);
}

void SearchPanel::ExportVisible() {
  // Exports the visible tab's rows in list order, skipping rows whose data has no entry in
  // listings. The name is 搜索 followed by the tab's caption.
  const int tab = pool_.Visible();
  if (tab < 0) return;
  const HTMLScrollListCtrl& list = board_.SearchList(tab);
  const auto& shown = running_[static_cast<std::size_t>(tab)].listings;
  std::vector<ListingRecord> rows;
  rows.reserve(static_cast<std::size_t>(list.GetItemCount()));
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const auto found = shown.find(list.GetItemData(i));
    if (found != shown.end()) rows.push_back(found->second);
  }
  const std::shared_ptr<SearchSlot> slot = Slot(tab);
  ExportCsv(window_, "搜索" + (slot ? slot->Caption() : std::string()), SearchResultsCsv(rows), app_.Time().NowMs());
}

RECT SearchPanel::Layout(const RECT& area) {
  HWND splitter = GetDlgItem(window_, IDC_SPLITTER);
  HWND toggle = GetDlgItem(window_, IDC_SEARCH_PANEL_TOGGLE);
  const auto place = [](HWND control, int x, int y, int width, int height) {
    if (control) SetWindowPos(control, HWND_TOP, x, y, width, height, SWP_NOACTIVATE);
  };
  const std::vector<int>& order = pool_.Order();
  RECT feed = area;
  splitterZone_ = RECT{};
  // With no search, the feed keeps the whole area and the splitter, toggle and export button are
  // hidden.
  if (order.empty()) {
    ShowWindow(splitter, SW_HIDE);
    ShowWindow(toggle, SW_HIDE);
    ShowWindow(exportButton_, SW_HIDE);
    return feed;
  }
  const int left = static_cast<int>(area.left);
  const int top = static_cast<int>(area.top);
  const int bottom = static_cast<int>(area.bottom);
  const int width = static_cast<int>(area.right - area.left);
  const int height = bottom - top;
  // Closed, the bar takes the last 43 pixels; open, it is 30 pixels high
  // and the search lists fill the rest down to 15 pixels above the bottom.
  int barTop = bottom - kClosedBarHeight;
  if (panelOpen_) {
    const int lowest = bottom - kOpenBarHeight - kListBottomGap - kMinPart;
    const int highest = top + kMinPart;
    // With top 0, bottom 740 and no drag offset, barTop is 740*45/100 = 333, inside [60,
    // 740-30-15-60 = 635]. The feed then ends at 329 and the lists run from 363 to 725. Taking the
    // lower of the two bounds keeps the clamp valid when the area is too short for both minimums;
    // barTop then becomes lowest.
    barTop = std::clamp(top + height * kFeedSharePercent / 100 + splitOffset_, std::min(highest, lowest), lowest);
    splitterZone_ = RECT{area.left, barTop - kSplitterHeight, area.right, barTop};
    place(splitter, left, barTop - kSplitterHeight, width, kSplitterHeight);
    ShowWindow(splitter, SW_SHOW);
    feed.bottom = barTop - kSplitterHeight;
  } else {
    ShowWindow(splitter, SW_HIDE);
    feed.bottom = barTop;
  }
  const int barHeight = panelOpen_ ? kOpenBarHeight : kClosedBarHeight;

  // The headers share the bar's width, "导出" and button 1103 at its right
  // end: beside a centred button a header would keep 11 pixels for its
  // caption (count and close boxes take the rest), so captions could not be
  // read.
  const int headerWidth = std::min(kMaxHeaderWidth, (width - 40 - kExportWidth - 6) / SearchPool::kSlots - 3);
  // Headers are placed 3 pixels apart from the left edge, in the pool's order.
  int x = left + 3;
  for (int tab : order) {
    place(Header(tab).Handle(), x, barTop + 2, headerWidth, kOpenBarHeight - 4);
    x += headerWidth + 3;
  }
  // The toggle and export buttons are centred vertically in the bar, whichever height it has.
  place(toggle, left + width - kToggleSize - 10, barTop + (barHeight - kToggleSize) / 2, kToggleSize + 6, kToggleSize);
  place(exportButton_, left + width - kToggleSize - 10 - kExportWidth - 6, barTop + (barHeight - kToggleSize) / 2,
        kExportWidth, kToggleSize);
  const int listTop = barTop + kOpenBarHeight;
  // Every list, hidden ones included, gets the same rectangle below the bar, so switching tabs
  // needs no layout. With the panel closed the height works out below zero and is held at 0.
  for (int tab = 0; tab < SearchPool::kSlots; ++tab) {
    place(board_.SearchList(tab).Handle(), left + 3, listTop, width - 6, std::max(0, bottom - kListBottomGap - listTop));
  }
  return feed;
}

void SearchPanel::OnInsertRows(int tab, std::uint64_t id, const std::vector<ListingRecord>& listings, bool atTop,
                               bool replace) {
  // Rows from a search that is no longer current, or that arrive after the run flag went off, are
  // dropped. replace empties the list and the kept listings first.
  if (!searchRun_ || !Current(tab, id)) return;
  Running& running = running_[static_cast<std::size_t>(tab)];
  HTMLScrollListCtrl& list = board_.SearchList(tab);
  if (replace) {
    list.DeleteAll();
    running.listings.clear();
  }
  RowContext context;
  context.mask = board_.Mask();
  context.hideDealt = board_.HideDealt();
  RECT client{};
  GetClientRect(list.Handle(), &client);
  context.listWidth = client.right;
  context.nowMs = app_.Time().NowMs();
  const std::vector<std::string> keywords = SplitCommas(running.slot->Keywords());
  std::vector<MarkedRow> rows;
  rows.reserve(listings.size());
  for (const ListingRecord& listing : listings) {
    auto row = RowMarkup::Search(listing, board_.Display(), keywords, context);
    // A listing that RowMarkup::Search gives no row for is skipped. The others are kept under
    // their row data for detail views and export.
    if (!row) continue;
    running.listings[row->data] = listing;
    rows.push_back(std::move(*row));
  }
  list.InsertItems(rows, atTop);
}

void SearchPanel::OpenDetail() {
  // Handles a double-click on a search row. A listing kept in memory opens at once; otherwise the
  // row data is used as an id to fetch it on a worker, and it opens on the window's thread or a
  // message says nothing was found.
  const int tab = pool_.Visible();
  if (tab < 0) return;
  HTMLScrollListCtrl& list = board_.SearchList(tab);
  const int selected = list.GetSelected();
  if (selected < 0) return;
  const auto& listings = running_[static_cast<std::size_t>(tab)].listings;
  const auto found = listings.find(list.GetItemData(selected));
  if (found != listings.end()) {
    board_.Features().OpenDetail(window_, found->second);
    return;
  }
  // Not in the list's memory: the service has it (off the window's thread).
  const auto id = static_cast<std::int32_t>(list.GetItemData(selected));
  board_.Work().Run<std::optional<ListingRecord>>("listing (15)",
      [&app = board_.App(), id] { return FetchListing(*app.NewRequestClient(), app.Session().Snapshot(), id); },
      [this](std::optional<ListingRecord>& listing) {
        if (!listing) {
          BoardMessageBox(window_, L"未获取到当前信息值，请重试.", L"运格栈");
          return;
        }
        board_.Features().OpenDetail(window_, *listing);
      });
}

void SearchPanel::FillCombo() { combo_ = FillKeywordCombo(GetDlgItem(window_, IDC_KEYWORD_COMBO), board_.MainDbPath()); }

void SearchPanel::OnComboSelect() {
  HWND combo = GetDlgItem(window_, IDC_KEYWORD_COMBO);
  const int index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  // Reset before every pick, so only a saved condition picked last is searched as a route.
  presetIndex_ = -1;
  const KeywordComboList::Pick pick = combo_.At(index);
  switch (pick.row) {
    case KeywordComboList::Row::kRecent:
      return;  // the combo copies a recent search itself
    case KeywordComboList::Row::kSeparator:
      if (index >= 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      return;
    case KeywordComboList::Row::kMorePresets:
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      // 更多预置 opens the saved conditions the same way the IDC_SEARCH_PRESETS command does.
      board_.Features().Open(IDC_SEARCH_PRESETS, window_);
      return;
    case KeywordComboList::Row::kPreset:
      break;
  }
  presetIndex_ = pick.preset;
  // StartFromCombo searches this preset's route as long as the box still shows this text.
  pendingText_ = PresetSearchText(combo_.presets[static_cast<std::size_t>(pick.preset)]);
  // After the combo's own update of its edit field.
  PostMessageW(window_, kMsgPendingKeyword, 0, 0);
}

bool SearchPanel::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      AttachWindow();
      return false;  // the board goes on with its own start-up
    case kMsgInsertSearch: {
      // wparam points at the sink's RowsMessage, which stays valid while the sending thread waits
      // in SendMessageW.
      const auto& rows = *reinterpret_cast<const RowsMessage*>(wparam);
      OnInsertRows(static_cast<int>(lparam), rows.id, *rows.listings, rows.atTop, rows.replace);
      return true;
    }
    case kMsgNudgeSearch: {
      const int tab = static_cast<int>(wparam);
      if (Current(tab, *reinterpret_cast<const std::uint64_t*>(lparam))) board_.SearchList(tab).Nudge();
      return true;
    }
    case kMsgRedrawSearch: {
      const int tab = static_cast<int>(wparam);
      if (Current(tab, *reinterpret_cast<const std::uint64_t*>(lparam))) {
        HTMLScrollListCtrl& list = board_.SearchList(tab);
        list.UpdateScrollRange();
        InvalidateRect(list.Handle(), nullptr, FALSE);
      }
      return true;
    }
    case kMsgSearchTab:
      // A header's message: lparam 0 closes the tab, and any other value selects it.
      if (lparam == 0) {
        CloseTab(static_cast<int>(wparam));
      } else {
        SelectTab(static_cast<int>(wparam));
      }
      return true;
    case kMsgPendingKeyword:
      SetWindowTextUtf8(GetDlgItem(window_, IDC_KEYWORD_COMBO), pendingText_);
      return true;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_SEARCH_EXPORT && HIWORD(wparam) == BN_CLICKED) {
        ExportVisible();
        return true;
      }
      if (LOWORD(wparam) != IDC_KEYWORD_COMBO) return false;
      if (HIWORD(wparam) == CBN_DROPDOWN) FillCombo();
      if (HIWORD(wparam) == CBN_SELCHANGE) OnComboSelect();
      return true;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
      if (header.idFrom != IDC_SEARCH_LIST || header.code != kListNotifyDoubleClick) return false;
      OpenDetail();
      return true;
    }
    case WM_LBUTTONDOWN: {
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // A press inside the splitter strip while the panel is open starts a drag, and the window
      // captures the mouse.
      if (!panelOpen_ || !PtInRect(&splitterZone_, at)) return false;
      dragging_ = true;
      dragStartY_ = at.y;
      dragStartOffset_ = splitOffset_;
      SetCapture(window_);
      return true;
    }
    case WM_MOUSEMOVE:
      if (!dragging_) return false;
      // The offset follows the cursor's movement since the press. Layout clamps where the bar
      // goes, but splitOffset_ itself is kept as computed.
      splitOffset_ = dragStartOffset_ + static_cast<short>(HIWORD(lparam)) - dragStartY_;
      board_.LayoutNow();
      return true;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (!dragging_) return false;
      dragging_ = false;
      // Losing capture also ends the drag; ReleaseCapture is only called on button up.
      if (message == WM_LBUTTONUP) ReleaseCapture();
      return true;
    case WM_SETCURSOR: {
      POINT at;
      GetCursorPos(&at);
      ScreenToClient(window_, &at);
      if (!panelOpen_ || !PtInRect(&splitterZone_, at)) return false;
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32645)));  // IDC_SIZENS
      // A TRUE result tells the dialog manager the cursor has been set, so it is not reset
      // afterwards.
      SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace ygz::ui
