#pragma once

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// Connects the main window's publishing and distance commands: "发布一"
// opens the structured publish window, "发布二" the free-text publish
// window, "发布三" the keyboard publish window, "里程" the distance query.
void ConnectPublishFeatures(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
