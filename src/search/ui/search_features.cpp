/*
 * Creates the search panel and binds the main window's search commands to it through
 * BoardFeatures. Each handler captures the raw panel pointer, so the panel has to outlive these
 * connections.
 */
#include "search/ui/search_features.h"

#include "board/ui/listing_board.h"
#include "main_window.h"
#include "app/client_app.h"
#include "search/ui/saved_search_dialog.h"
#include "search/ui/search_condition_dialog.h"
#include "search/ui/search_panel.h"

namespace ygz::ui {

std::unique_ptr<SearchPanel> ConnectSearchFeatures(ListingBoard& board, ClientApp& app, SearchTiming timing) {
  auto panel = std::make_unique<SearchPanel>(board, app, timing);
  SearchPanel* search = panel.get();
  BoardFeatures& features = board.Features();
  features.Connect(IDC_KEYWORD_SEARCH, [search](HWND) { search->StartFromCombo(); });
  features.Connect(IDC_SEARCH_OPEN, [search](HWND) { search->SetPanelOpen(true); });
  features.Connect(IDC_SEARCH_PANEL_CLOSE, [search](HWND) { search->SetPanelOpen(false); });
  features.Connect(IDC_SEARCH_PANEL_TOGGLE, [search](HWND) { search->SetPanelOpen(!search->PanelOpen()); });
  features.Connect(IDC_SEARCH_CLOSE_ALL, [search](HWND) { search->CloseAll(true); });
  // 历史 focuses the keyword combo and opens its drop-down; the panel refills the list when the
  // combo reports CBN_DROPDOWN.
  features.Connect(IDC_SEARCH_HISTORY, [](HWND owner) {
    HWND combo = GetDlgItem(owner, IDC_KEYWORD_COMBO);
    SetFocus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  });
  features.Connect(IDC_ROUTE_SEARCH, [search, &board, &app](HWND owner) {
    // The session is read when the command runs, so the home city is the current one.
    const UserSessionData session = app.Session().Snapshot();
    SearchConditionDialog dialog(board.MainDbPath(), SearchConditionDialog::Mode::kSearch,
                                 [search](const RouteSearch& route) { return search->StartRoute(route); });
    dialog.SetHomeStart(session.CurrentCityName, session.CurrentCityCode);
    dialog.SetOnlineCheck([&app] { return app.Online().Online(); });
    dialog.DoModal(owner);
    // Focus goes back to the feed list once the modal dialog closes.
    SetFocus(board.FeedList().Handle());
  });
  features.Connect(IDC_SEARCH_PRESETS, [&board, &app](HWND owner) {
    const UserSessionData session = app.Session().Snapshot();
    SavedSearchDialog(board.MainDbPath(), session.CurrentCityName, session.CurrentCityCode).DoModal(owner);
    SetFocus(board.FeedList().Handle());
  });
  return panel;
}

}  // namespace ygz::ui
