// One poll of 50 new listings handled on the user-interface thread of the
// real main window: each row sent to the window (WM_USER+8: marked up and
// inserted at the top), then the batch redraw (WM_USER+10) painted at once.
// Prints microseconds per poll; run under Wine with a display.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "board/ui/listing_board.h"
#include "net/ui/wininet_http_transport.h"
#include "store/database_bootstrap.h"
#include "store/ui/resource_template_source.h"
#include "support/temp_dir.h"

namespace {

class NoPrompts : public ygz::BootstrapPrompts {
 public:
  bool AskYesNo(const std::string&) override { return false; }
  void Show(const std::string&, Icon) override {}
};

ygz::ListingRecord Listing(int i, std::int64_t nowMs) {
  ygz::ListingRecord l;
  l.ID = 2000000 + i;
  l.msgType = 1 + i % 2;
  l.startCity = "郑州";
  l.endCity = "北京";
  l.content = "郑州->北京 有2辆9.6米厢式车 求货 12吨，明天上午装货，价格面议，长期合作优先";
  l.contact = "李先生";
  l.phone = "13812345678";
  l.userLevel = i % 3;
  l.addTime = static_cast<double>(nowMs - i * 1000);
  return l;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ygz::test::TempDir dir;
  ygz::StoreSettings store;
  store.installFolder = (dir / "ygz").string() + "\\";
  ygz::ui::ResourceTemplateSource templates(GetModuleHandleW(nullptr));
  NoPrompts prompts;
  ygz::DatabaseBootstrap bootstrap(store, templates, prompts);
  bootstrap.PrepareMainDatabase();
  bootstrap.PrepareSecondDatabase();

  ygz::ClientLog log;
  ygz::ClientConfig config;
  config.serviceUrl = "http://127.0.0.1:9";  // nothing listens: the bench never polls
  config.installFolder = store.installFolder;
  ygz::ClientApp app(config, [&] { return std::make_unique<ygz::ui::WinInetHttpTransport>(config.http, log); }, log);
  ygz::UserSessionData session;
  session.userName = "demo";
  session.cityName = session.CurrentCityName = "郑州";
  session.cityID = session.CurrentCityCode = "4101";
  app.Session().Replace(session);

  ygz::ui::ListingBoardOptions options;
  options.startWorkers = false;
  ygz::ui::ListingBoard board(app, options);
  if (!board.Create()) return 1;
  std::vector<ygz::ListingRecord> listings;
  const std::int64_t now = app.Time().NowMs();
  for (int i = 0; i < 50; ++i) listings.push_back(Listing(i, now));

  constexpr int kRounds = 100;
  double total = 0;
  for (int round = 0; round < kRounds + 5; ++round) {
    board.ClearFeedList();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& listing : listings) board.InsertListing(listing, true);
    board.RedrawFeed();
    UpdateWindow(board.FeedList().Handle());
    const auto end = std::chrono::steady_clock::now();
    if (round >= 5) total += std::chrono::duration<double, std::micro>(end - start).count();
  }
  std::printf("poll of 50 new listings (mark up, insert at top, paint): %.0f us per poll, %d rows\n",
              total / kRounds, board.FeedList().GetItemCount());
  return 0;
}
