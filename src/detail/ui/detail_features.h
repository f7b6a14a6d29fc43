#pragma once

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// Connects the listing detail to double-clicks on the feed and the search
// lists (the feed holds its new rows back while it is open), the
// favourites ("收藏夹") and the SMS group send ("短信群发").
void ConnectDetailFeatures(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
