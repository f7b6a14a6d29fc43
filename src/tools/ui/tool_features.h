#pragma once

#include "tools/ui/tool_context.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// Connects the main window's tools: "三证查验", "快递", "货运合同", "地图"
// and "最新资讯", and the news window that timer 52 opens once.
void ConnectToolFeatures(ListingBoard& board, ClientApp& app);
// The same with another shell (tests record what would be opened).
void ConnectToolFeatures(ListingBoard& board, ClientApp& app, ShellOpener shellOpen);

}  // namespace ygz::ui
