#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "board/listing_record.h"
#include "search/route_search.h"
#include "search/search_pool.h"
#include "search/search_runner.h"
#include "search/search_slot.h"
#include "search/search_start.h"
#include "search/ui/keyword_combo.h"
#include "search/ui/search_tab_header.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

using ygz::RouteSearch;

// The keyword searches of the main window: up to five tabs below the feed,
// each a header, a search list and a search thread. It attaches to the board
// through the board's search hooks and command connections; everything here
// runs on the user-interface thread except what the sink does for the
// threads (rows and counts arrive as sent messages).
class SearchPanel {
 public:
  SearchPanel(ListingBoard& board, ClientApp& app, SearchTiming timing = {});
  // Stops every search and waits for its thread, pumping meanwhile.
  ~SearchPanel();
  SearchPanel(const SearchPanel&) = delete;
  SearchPanel& operator=(const SearchPanel&) = delete;

  // Command 1026: a search of the keyword combo's text (or of the saved
  // condition chosen in it).
  void StartFromCombo();
  // A route search; false when it did not start (the message was shown).
  // Start cities without codes search only as the whole country ("全国");
  // any other name without a code is refused with a message.
  bool StartRoute(const RouteSearch& route);

  void SelectTab(int tab);
  void CloseTab(int tab);
  // Command 1035: asks first when ask is set.
  void CloseAll(bool ask);
  void SetPanelOpen(bool open);
  // "导出": the shown tab's rows, in the list's order, as a CSV file.
  void ExportVisible();
  // Fonts, masks and display settings changed: every list again from its
  // first page.
  void RestartAll();

  bool PanelOpen() const { return panelOpen_; }
  int VisibleTab() const { return pool_.Visible(); }
  const SearchPool& Pool() const { return pool_; }
  SearchTabHeader& Header(int tab) { return headers_.at(static_cast<std::size_t>(tab)); }
  std::shared_ptr<SearchSlot> Slot(int tab) const;
  // The saved conditions listed in the combo's drop-down, in list order.
  const std::vector<RouteSearch>& ComboPresets() const { return combo_.presets; }
  void FillCombo();

  // What the running search of a tab hands its rows and counts to (its
  // thread's own; benchmarks drive a poll through it on this thread).
  std::shared_ptr<SearchSink> SinkFor(int tab);

  // For the sink of each search (any thread).
  bool Current(int tab, std::uint64_t id) const;
  bool SearchRunFlag() const { return searchRun_; }
  bool Creating() const { return creating_; }

 private:
  struct Running {
    std::uint64_t id = 0;
    std::shared_ptr<SearchSlot> slot;
    std::unique_ptr<SearchRunner> runner;
    std::map<std::int32_t, ListingRecord> listings;  // shown rows, for the detail
  };

  void AttachWindow();
  bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  RECT Layout(const RECT& area);
  bool Begin(const SearchRequestText& text, const std::string& cityNames, const std::string& cityCodes);
  void Refuse(SearchRefusal refusal);
  void Launch(int tab);
  void Retire(Running& running);
  void OnInsertRows(int tab, std::uint64_t id, const std::vector<ListingRecord>& listings, bool atTop, bool replace);
  void OnComboSelect();
  void OpenDetail();
  void ShowButtons();
  void ReapRetired();
  void PumpWhileWaiting();

  ListingBoard& board_;
  ClientApp& app_;
  SearchTiming timing_;
  HWND window_ = nullptr;
  HWND exportButton_ = nullptr;
  SearchPool pool_;
  std::array<SearchTabHeader, SearchPool::kSlots> headers_;
  std::array<Running, SearchPool::kSlots> running_;
  std::array<std::atomic<std::uint64_t>, SearchPool::kSlots> currentIds_{};
  std::vector<std::unique_ptr<SearchRunner>> retired_;
  std::uint64_t nextId_ = 1;
  std::atomic<bool> panelOpen_{false};
  std::atomic<bool> searchRun_{false};
  std::atomic<bool> creating_{false};

  // Combo 1074
  KeywordComboList combo_;
  int presetIndex_ = -1;
  std::string pendingText_;

  // Splitter 1102: the feed's share of the list area moves by the drag.
  int splitOffset_ = 0;
  bool dragging_ = false;
  int dragStartY_ = 0;
  int dragStartOffset_ = 0;
  RECT splitterZone_{};
};

}  // namespace ygz::ui
