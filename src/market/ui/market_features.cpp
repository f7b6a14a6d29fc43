/*
 * Registers the market tool on the board: choosing it snapshots the session's current city and
 * opens the market window modally, then returns focus to the feed list.
 */
#include "market/ui/market_features.h"

#include "app/client_app.h"
#include "base/clock.h"
#include "board/ui/listing_board.h"
#include "board_command_ids.h"
#include "market/ui/market_window.h"
#include "store/store_settings.h"

namespace ygz::ui {

void ConnectMarketFeatures(ListingBoard& board, ClientApp& app, RouteStarter startRoute) {
  StoreSettings store;
  store.installFolder = app.Config().installFolder;
  // app and board are captured by reference, so both must outlive the connection; store and
  // startRoute are copied.
  board.Features().Connect(ID_TOOL_MARKET, [&app, &board, store, startRoute](HWND owner) {
    const UserSessionData session = app.Session().Snapshot();
    MarketWindow window(MarketContext{store.SecondDatabasePath(), store.MainDatabasePath(), session.CurrentCityName,
                                      session.CurrentCityCode, [] { return SystemClock::Instance().NowMs(); },
                                      startRoute});
    window.DoModal(owner);
    SetFocus(board.FeedList().Handle());
  });
}

}  // namespace ygz::ui
