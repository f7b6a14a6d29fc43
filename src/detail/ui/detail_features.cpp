/*
 * Registers the detail, favourites and SMS handlers on the board's feature table; each handler
 * opens its modal dialog owned by the window it is given.
 */
#include "detail/ui/detail_features.h"

#include "board_command_ids.h"
#include "board/ui/listing_board.h"
#include "detail/ui/favorites_dialog.h"
#include "detail/ui/listing_detail_dialog.h"
#include "tools/ui/sms_send_dialog.h"

namespace ygz::ui {

void ConnectDetailFeatures(ListingBoard& board, ClientApp& app) {
  // The lambdas capture board and app by reference, so both must outlive these connections.
  board.Features().ConnectDetail([&board, &app](HWND owner, const ListingRecord& listing) {
    // The flag brackets the modal loop: it is set before DoModal and cleared only after DoModal
    // returns.
    board.SetDetailOpen(true);
    ListingDetailDialog(app, board.MainDbPath(), listing).DoModal(owner);
    board.SetDetailOpen(false);
  });
  board.Features().Connect(ID_BOARD_FAVOURITES, [&board, &app](HWND owner) {
    FavoritesDialog(app, board.MainDbPath()).DoModal(owner);
  });
  board.Features().Connect(ID_TOOL_SMS, [&app](HWND owner) { SmsSendDialog(app).DoModal(owner); });
}

}  // namespace ygz::ui
