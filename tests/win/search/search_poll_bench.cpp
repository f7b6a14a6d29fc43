// One search poll of 30 new rows handled on the user-interface thread of the
// real main window: the reply applied to the visible tab's slot, each row
// sent to the window (WM_USER+9: marked up with the keywords highlighted and
// inserted at the top), the scroll refresh (WM_USER+11) and the list painted
// at once. Prints microseconds per poll; run under Wine with a display.
#include <chrono>
#include <cstdio>
#include <memory>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "board/ui/listing_board.h"
#include "net/ui/wininet_http_transport.h"
#include "search/search_slot.h"
#include "search/ui/search_features.h"
#include "search/ui/search_panel.h"
#include "store/database_bootstrap.h"
#include "store/settings_tables.h"
#include "store/ui/resource_template_source.h"
#include "support/temp_dir.h"

namespace {

class NoPrompts : public ygz::BootstrapPrompts {
 public:
  bool AskYesNo(const std::string&) override { return false; }
  void Show(const std::string&, Icon) override {}
};

// A "9" reply of 30 rows with ids above first, newest first.
Json::Value Reply(int first, std::int64_t nowMs) {
  Json::Value reply(Json::objectValue);
  reply["resultCount"] = 30;
  for (int i = 29; i >= 0; --i) {
    Json::Value item(Json::objectValue);
    item["id"] = first + i;
    item["msgType"] = 1 + i % 2;
    item["startCity"] = "郑州";
    item["endCity"] = "北京";
    item["content"] = "郑州->北京 有2辆9.6米厢式车 求钢材 12吨，明天上午装货，价格面议，长期合作优先";
    item["contact"] = "李先生";
    item["phone"] = "13812345678";
    item["state"] = 1;
    item["userLevel"] = i % 3;
    item["addTime"] = static_cast<Json::Int64>(nowMs - i * 1000);
    reply["result"].append(item);
  }
  return reply;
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

  // The search sound plays on the search's own thread in the program, not on
  // the window's: off here, so the figure is the window's share alone.
  {
    ygz::SystemSetTable set;
    if (set.Open(store.MainDatabasePath())) (void)set.ExeSQL("UPDATE [SystemSet] SET QryInfoVoiceprompts='0'");
  }
  ygz::ClientLog log;
  ygz::ClientConfig config;
  config.serviceUrl = "http://127.0.0.1:9";  // nothing listens: the search's own thread gets no reply
  config.installFolder = store.installFolder;
  ygz::ClientApp app(config, [&] { return std::make_unique<ygz::ui::WinInetHttpTransport>(config.http, log); }, log);
  ygz::UserSessionData session;
  session.userName = "demo";
  session.cityName = session.CurrentCityName = "郑州";
  session.cityID = session.CurrentCityCode = "4101";
  app.Session().Replace(session);
  app.Online().SetOnline(true);

  ygz::ui::ListingBoardOptions options;
  options.startWorkers = false;
  ygz::ui::ListingBoard board(app, options);
  auto panel = ygz::ui::ConnectSearchFeatures(board, app, ygz::SearchTiming{3600000, 100, 100});
  if (!board.Create()) return 1;
  if (!panel->StartRoute({"郑州", "4101", {}, "钢材 厢式车"})) return 1;
  const int tab = panel->VisibleTab();
  const auto slot = panel->Slot(tab);
  const auto sink = panel->SinkFor(tab);
  const std::int64_t now = app.Time().NowMs();

  constexpr int kRounds = 100;
  double total = 0;
  double firstTen = 0;
  double lastTen = 0;
  int first = 3000000;
  for (int round = 0; round < kRounds + 5; ++round) {
    const Json::Value reply = Reply(first, now);
    first += 30;
    const ygz::SearchQuery query = slot->NextQuery(false);
    const auto start = std::chrono::steady_clock::now();
    slot->ApplyReply(query, reply, *sink);
    UpdateWindow(board.SearchList(tab).Handle());
    const auto end = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(end - start).count();
    if (round >= 5) total += us;
    if (round >= 5 && round < 15) firstTen += us;
    if (round >= kRounds - 5) lastTen += us;
  }
  std::printf("search poll of 30 new rows into the visible tab (mark up, insert at top, paint): %.0f us per poll, %d rows\n",
              total / kRounds, board.SearchList(tab).GetItemCount());
  std::printf("  list of 150-450 rows: %.0f us per poll; of 3000-3150 rows: %.0f us per poll\n", firstTen / 10, lastTen / 10);
  panel.reset();
  return 0;
}
