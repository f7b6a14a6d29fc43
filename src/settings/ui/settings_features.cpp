/*
 * Wires the main window's settings command to a modal SettingsDialog built from the configured
 * database path, a session snapshot and the config, applying settings only on IDOK; both
 * customisation commands share one handler that runs the tool-bar dialog.
 */
#include "settings/ui/settings_features.h"

#include "app/client_app.h"
#include "board_command_ids.h"
#include "board/ui/listing_board.h"
#include "settings/ui/settings_dialog.h"
#include "settings/ui/tool_bar_customize_dialog.h"
#include "store/store_settings.h"

namespace ygz::ui {

void ConnectSettingsFeatures(ListingBoard& board, ClientApp& app) {
  StoreSettings store;
  store.installFolder = app.Config().installFolder;
  const std::string mainDb = store.MainDatabasePath();

  // mainDb is captured by value, but board and app by reference, so both must outlive every
  // connected handler.
  board.Features().Connect(ID_BOARD_SETTINGS, [&board, &app, mainDb](HWND owner) {
    SettingsDialog dialog({mainDb, app.Session().Snapshot(), app.Config().webUrl, app.Config().serviceHotline,
                           [&board](bool open) { board.SetSettingsOpen(open); }});
    if (dialog.DoModal(owner) == IDOK) board.ApplySettings();
  });

  const auto customise = [&board, mainDb](HWND owner) {
    ToolBarCustomizeDialog dialog(mainDb, [&board] {
      board.RebuildToolBar();
      InvalidateRect(board.Handle(), nullptr, TRUE);
      SetFocus(board.FeedList().Handle());
    });
    dialog.DoModal(owner);
  };
  board.Features().Connect(IDC_ZONE_TOOLS, customise);
  board.Features().Connect(ID_TOOL_CUSTOMISE, customise);
}

}  // namespace ygz::ui
