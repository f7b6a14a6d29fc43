/*
 * Runs the listing board modally for the application.
 */
#include "app/ui/main_window_host.h"

#include "app/client_app.h"
#include "board/ui/listing_board.h"

namespace ygz::ui {

void RunMainWindow(HINSTANCE instance, ClientApp& app) {
  ListingBoard board(app);
  // Returns only when the board's modal loop ends.
  board.DoModal(instance);
}

}  // namespace ygz::ui
