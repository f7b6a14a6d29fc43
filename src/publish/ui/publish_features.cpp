#include "publish/ui/publish_features.h"

#include <memory>

#include "app/client_app.h"
#include "board/ui/listing_board.h"
#include "publish/ui/free_text_publish_window.h"
#include "publish/ui/keyboard_publish_window.h"
#include "publish/ui/publish_windows.h"
#include "publish/ui/structured_publish_window.h"
#include "store/store_settings.h"
#include "tools/ui/distance_dialog.h"

namespace ygz::ui {
namespace {

constexpr int kPublishOneCommand = 1013;
constexpr int kDistanceCommand = 33071;
constexpr int kPublishTwoCommand = 1014;
constexpr int kPublishThreeCommand = 1142;

}  // namespace

void ConnectPublishFeatures(ListingBoard& board, ClientApp& app) {
  StoreSettings store;
  store.installFolder = app.Config().installFolder;
  const std::string mainDb = store.MainDatabasePath();

  board.Features().Connect(kPublishOneCommand, [&board, &app, mainDb](HWND owner) {
    RunStructuredPublishWindow(owner, app, mainDb);
    SetFocus(board.FeedList().Handle());
  });
  // Shared by every publishing window; the commands keep it alive.
  auto windows = std::make_shared<PublishWindows>();
  windows->Register(2, [&app, mainDb, windows = windows.get()](HWND owner, const HistoryPick* pick) {
    RunFreeTextPublishWindow(owner, app, mainDb, *windows, pick);
  });
  windows->Register(3, [&app, mainDb, windows = windows.get()](HWND owner, const HistoryPick* pick) {
    RunKeyboardPublishWindow(owner, app, mainDb, *windows, pick);
  });
  for (const auto& [command, window] : {std::pair{kPublishTwoCommand, 2}, std::pair{kPublishThreeCommand, 3}}) {
    board.Features().Connect(command, [&board, windows, window](HWND owner) {
      windows->Open(window, owner, nullptr);
      SetFocus(board.FeedList().Handle());
    });
  }
  board.Features().Connect(kDistanceCommand, [&board, &app, mainDb](HWND owner) {
    DistanceDialog dialog(app, mainDb, [&board] { board.Notice().Show(); });
    dialog.DoModal(owner);
  });
}

}  // namespace ygz::ui
