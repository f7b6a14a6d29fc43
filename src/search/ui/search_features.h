#pragma once

#include <memory>

#include "search/search_runner.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;
class SearchPanel;

// Connects the main window's keyword search: the keyword combo, "搜索", the
// panel buttons, "历史", the tab headers and the search lists. The caller keeps the panel for the
// window's life and lets it go before the window.
std::unique_ptr<SearchPanel> ConnectSearchFeatures(ListingBoard& board, ClientApp& app, SearchTiming timing = {});

}  // namespace ygz::ui
