#pragma once

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// Connects the main window's settings command (1001) to the settings
// dialog, which applies the settings to the window after OK, and its
// tool-bar customisation commands (hot zone 1003, customise button 33082)
// to the customisation dialog, which rebuilds the tool bar when it closes.
void ConnectSettingsFeatures(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
