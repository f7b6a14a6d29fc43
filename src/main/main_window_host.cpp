/*
 * Builds the listing board, connects each feature group's commands to it and runs it until the
 * user leaves. The contacts, weather and search results are held in locals so they live for the
 * whole run. The market features reach the search panel through a raw pointer into search, which
 * stays valid until this function returns.
 */
#include "main/main_window_host.h"

#include "app/client_app.h"
#include "app/client_version.h"
#include "app/ui/windows_update_host.h"
#include "board_command_ids.h"
#include "board/ui/city_features.h"
#include "board/ui/listing_board.h"
#include "board/ui/weather_display.h"
#include "contacts/ui/contact_features.h"
#include "detail/ui/detail_features.h"
#include "market/ui/market_features.h"
#include "publish/ui/publish_features.h"
#include "search/ui/lane_alerts.h"
#include "search/ui/search_features.h"
#include "search/ui/search_panel.h"
#include "settings/ui/settings_features.h"
#include "tools/ui/tool_features.h"

namespace ygz::ui {

void RunMainWindow(ClientApp& app) {
  ListingBoard board(app);
  ConnectCityFeatures(board, app);
  // Each click creates its own update host, owned by the clicked window, and checks the version
  // files against kClientVersion.
  board.Features().Connect(ID_BOARD_UPGRADE, [&app](HWND owner) {
    WindowsUpdateHost host(app, owner);
    CheckForUpdateOnCommand(host, app.Config().VersionFiles(), kClientVersion);
  });
  ConnectSettingsFeatures(board, app);
  const auto contacts = ConnectContactFeatures(board, app);
  const auto weather = ConnectWeatherDisplay(board, app);
  const auto search = ConnectSearchFeatures(board, app);
  ConnectPublishFeatures(board, app);
  ConnectToolFeatures(board, app);
  ConnectDetailFeatures(board, app);
  SearchPanel* panel = search.get();
  ConnectMarketFeatures(board, app, [panel](const RouteSearch& route) { return panel->StartRoute(route); });
  // Goes before the panel whose tabs its balloons open.
  LaneAlerts alerts(board, app, *panel);
  alerts.Start();
  board.Run();
}

}  // namespace ygz::ui
