#include "publish/ui/publish_features.h"

#include "app/client_app.h"
#include "board/ui/listing_board.h"
#include "publish/ui/structured_publish_window.h"
#include "store/store_settings.h"
#include "tools/ui/distance_dialog.h"

namespace ygz::ui {
namespace {

constexpr int kPublishOneCommand = 1013;
constexpr int kDistanceCommand = 33071;

}  // namespace

void ConnectPublishFeatures(ListingBoard& board, ClientApp& app) {
  StoreSettings store;
  store.installFolder = app.Config().installFolder;
  const std::string mainDb = store.MainDatabasePath();

  board.Features().Connect(kPublishOneCommand, [&board, &app, mainDb](HWND owner) {
    RunStructuredPublishWindow(owner, app, mainDb);
    SetFocus(board.FeedList().Handle());
  });
  board.Features().Connect(kDistanceCommand, [&board, &app, mainDb](HWND owner) {
    DistanceDialog dialog(app, mainDb, [&board] { board.Notice().Show(); });
    dialog.DoModal(owner);
  });
}

}  // namespace ygz::ui
