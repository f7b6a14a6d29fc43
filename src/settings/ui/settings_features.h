#pragma once

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// Connects the main window's settings command to the settings dialog, which
// applies the settings to the window after OK, and its tool-bar
// customisation commands (the tools hot zone, the customise button) to the
// customisation dialog, which rebuilds the tool bar when it closes.
void ConnectSettingsFeatures(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
