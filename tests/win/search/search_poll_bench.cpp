// One search poll of 30 new rows handled on the user-interface thread of the
// real main window: the reply applied to the visible tab's slot, the rows
// sent to the window (WM_USER+9: marked up with the keywords highlighted and
// inserted at the top), the wheel step, the scroll refresh (WM_USER+11) and
// the list painted. Prints microseconds per poll (wall and the thread's CPU)
// and per step; run under Wine with a display.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "board/ui/listing_board.h"
#include "platform/wininet_http_transport.h"
#include "search/search_slot.h"
#include "search/ui/search_features.h"
#include "search/ui/search_panel.h"
#include "store/settings_tables.h"
#include "support/temp_dir.h"
#include "win/support/template_store.h"

namespace {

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

// The window's sink with each of its calls timed, so the poll's steps show
// where its time goes.
class TimedSink final : public ygz::SearchSink {
 public:
  explicit TimedSink(std::shared_ptr<ygz::SearchSink> inner) : inner_(std::move(inner)) {}

  bool PanelOpen() override { return inner_->PanelOpen(); }
  bool SearchRun() override { return inner_->SearchRun(); }
  bool MayInsertNewer() override { return inner_->MayInsertNewer(); }
  bool MayAppendOlder() override { return inner_->MayAppendOlder(); }
  void InsertSearchRows(int tab, const std::vector<ygz::ListingRecord>& listings, bool atTop) override {
    Time(insert, [&] { inner_->InsertSearchRows(tab, listings, atTop); });
  }
  void ReplaceSearchRows(int tab, const std::vector<ygz::ListingRecord>& listings) override {
    Time(insert, [&] { inner_->ReplaceSearchRows(tab, listings); });
  }
  bool FoldReposts() override { return inner_->FoldReposts(); }
  void NudgeSearchList(int tab) override { Time(nudge, [&] { inner_->NudgeSearchList(tab); }); }
  void RefreshSearchList(int tab) override { Time(refresh, [&] { inner_->RefreshSearchList(tab); }); }
  void ShowSearchCount(int tab, int count) override { Time(count_, [&] { inner_->ShowSearchCount(tab, count); }); }
  bool EndReached(int tab) override { return inner_->EndReached(tab); }
  void ClearEndReached(int tab) override { inner_->ClearEndReached(tab); }
  void NewMatchSound(int tab) override { inner_->NewMatchSound(tab); }

  double insert = 0, nudge = 0, refresh = 0, count_ = 0;

 private:
  template <typename F>
  static void Time(double& total, F call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }

  std::shared_ptr<ygz::SearchSink> inner_;
};


}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ygz::test::TempDir dir;
  const ygz::StoreSettings store = ygz::test::PrepareTemplateStore(dir / "ygz");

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
  TimedSink sink(panel->SinkFor(tab));
  const std::int64_t now = app.Time().NowMs();

  constexpr int kRounds = 100;
  double total = 0;
  double firstTen = 0;
  double lastTen = 0;
  double paint = 0;
  double cpu = 0;
  int first = 3000000;
  for (int round = 0; round < kRounds + 5; ++round) {
    const Json::Value reply = Reply(first, now);
    first += 30;
    const ygz::SearchQuery query = slot->NextQuery(false);
    if (round == 5) sink.insert = sink.nudge = sink.refresh = sink.count_ = 0;
    const double cpuStart = (ygz::test::ThreadCpuMs() * 1000.0);
    const auto start = std::chrono::steady_clock::now();
    slot->ApplyReply(query, reply, sink);
    const auto painting = std::chrono::steady_clock::now();
    UpdateWindow(board.SearchList(tab).Handle());
    const auto end = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(end - start).count();
    if (round >= 5) {
      total += us;
      paint += std::chrono::duration<double, std::micro>(end - painting).count();
      cpu += (ygz::test::ThreadCpuMs() * 1000.0) - cpuStart;
    }
    if (round >= 5 && round < 15) firstTen += us;
    if (round >= kRounds - 5) lastTen += us;
  }
  std::printf("search poll of 30 new rows into the visible tab (mark up, insert at top, paint): %.0f us per poll, %d rows\n",
              total / kRounds, board.SearchList(tab).GetItemCount());
  std::printf("  thread CPU %.0f us per poll; steps (wall): rows %.0f, nudge %.0f, range %.0f, count %.0f, paint %.0f us\n",
              cpu / kRounds, sink.insert / kRounds, sink.nudge / kRounds, sink.refresh / kRounds, sink.count_ / kRounds,
              paint / kRounds);
  std::printf("  list of 150-450 rows: %.0f us per poll; of 3000-3150 rows: %.0f us per poll\n", firstTen / 10, lastTen / 10);
  panel.reset();
  return 0;
}
