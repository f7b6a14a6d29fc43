#include "settings/ui/settings_features.h"

#include "app/client_app.h"
#include "board/tool_bar_plan.h"
#include "board/ui/listing_board.h"
#include "settings/ui/settings_dialog.h"
#include "settings/ui/tool_bar_customize_dialog.h"
#include "store/store_settings.h"

namespace ygz::ui {

namespace {

constexpr int kSettingsCommand = 1001;
constexpr int kToolsZoneCommand = 1003;

}  // namespace

void ConnectSettingsFeatures(ListingBoard& board, ClientApp& app) {
  StoreSettings store;
  store.installFolder = app.Config().installFolder;
  const std::string mainDb = store.MainDatabasePath();

  board.Features().Connect(kSettingsCommand, [&board, &app, mainDb](HWND owner) {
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
  board.Features().Connect(kToolsZoneCommand, customise);
  board.Features().Connect(kToolCommandCustomise, customise);
}

}  // namespace ygz::ui
