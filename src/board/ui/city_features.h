#pragma once

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// Connects the main window's city commands: the city label opens the city
// pop-up, whose choice becomes the feed's city; "调整地区列表" opens the
// region-list dialog over the window's region pane.
void ConnectCityFeatures(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
