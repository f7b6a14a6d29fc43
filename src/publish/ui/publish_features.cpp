/*
 * Builds one shared PublishWindows and registers numbers 1, 2 and 3 to run the structured,
 * free-text and keyboard publishing windows. It adds the re-publishing manager and a history
 * chooser that can mark board rows dealt and open the draft box. The board's three publish
 * commands open their window through the shared object, and the distance tool runs its own dialog.
 * A DraftScheduler is created once and ticked from the board's draft timer.
 */
#include "publish/ui/publish_features.h"

#include <memory>

#include "app/client_app.h"
#include "board_command_ids.h"
#include "board/ui/listing_board.h"
#include "publish/ui/draft_box_window.h"
#include "publish/ui/draft_scheduler.h"
#include "publish/ui/free_text_publish_window.h"
#include "publish/ui/keyboard_publish_window.h"
#include "publish/ui/publish_history_dialog.h"
#include "publish/ui/publish_windows.h"
#include "publish/ui/republish_manager.h"
#include "publish/ui/structured_publish_window.h"
#include "store/store_settings.h"
#include "tools/ui/distance_dialog.h"

namespace ygz::ui {

void ConnectPublishFeatures(ListingBoard& board, ClientApp& app) {
  StoreSettings store;
  store.installFolder = app.Config().installFolder;
  // The database path is computed once and copied into each callback, while app and board are
  // captured by reference and must outlive the connected commands.
  const std::string mainDb = store.MainDatabasePath();

  // Shared by every publishing window; the commands keep it alive.
  const auto windows = std::make_shared<PublishWindows>();
  // The callbacks stored inside windows use this raw pointer; capturing the shared_ptr there would
  // make the object keep itself alive.
  PublishWindows* const shared = windows.get();
  windows->Register(1, [&app, mainDb, shared](HWND owner, const HistoryPick* pick) {
    RunStructuredPublishWindow(owner, app, mainDb, shared, pick);
  });
  windows->Register(2, [&app, mainDb, shared](HWND owner, const HistoryPick* pick) {
    RunFreeTextPublishWindow(owner, app, mainDb, *shared, pick);
  });
  windows->Register(3, [&app, mainDb, shared](HWND owner, const HistoryPick* pick) {
    RunKeyboardPublishWindow(owner, app, mainDb, *shared, pick);
  });
  windows->SetRepublishManager([&app](HWND owner) { RunRepublishManager(owner, app); });

  // Drafts go out on the main window's timer 20 while online.
  const auto drafts = std::make_shared<DraftScheduler>(app, mainDb);
  // The scheduler is owned by the tick callback and the history chooser, which both hold the
  // shared_ptr.
  board.Features().ConnectDraftTick([drafts](HWND) { drafts->Tick(); });
  windows->SetHistoryChooser([&board, &app, mainDb, shared, drafts](HWND owner) {
    return ChooseHistoryRow(
        owner, app, mainDb, *shared, [&board](const std::vector<std::int32_t>& ids) { board.MarkDealt(ids); },
        [&app, mainDb, drafts](HWND box) { RunDraftBox(box, app, mainDb, *drafts); });
  });

  for (const auto& [command, window] : {std::pair{IDC_PUBLISH_ONE, 1}, std::pair{IDC_PUBLISH_TWO, 2},
                                        std::pair{IDC_PUBLISH_THREE, 3}}) {
    // Each command holds its own copy of the shared_ptr, which keeps the PublishWindows alive as
    // long as any command is connected.
    board.Features().Connect(command, [&board, windows, window](HWND owner) {
      windows->Open(window, owner, nullptr);
      // After Open returns, the focus goes back to the feed list.
      SetFocus(board.FeedList().Handle());
    });
  }
  board.Features().Connect(ID_TOOL_DISTANCE, [&board, &app, mainDb](HWND owner) {
    DistanceDialog dialog(app, mainDb, [&board] { board.Notice().Show(); });
    dialog.DoModal(owner);
  });
}

}  // namespace ygz::ui
