// One poll of 50 new listings as the program runs it, with 100 000 listings
// cached: a worker thread hands the service's reply to the feed (rows sent to
// the real main window, written to the cache), the feed list's scroll report
// reloads the page from the cache and the list paints. Prints the user-
// interface thread's CPU time and the wall time per poll, and a page reload
// at offset 0 and 1 000 000 of a cache of 1 000 050 listings beside the
// plain "LIMIT 30 OFFSET n" query. The polls run twice in the same process:
// every copy of a re-post in a row of its own, then re-posts folded (one
// cached listing in 16 and one polled in 4 is a copy of an earlier load).
// Run under Wine with a display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>
#include <sqlite3.h>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "board/ui/listing_board.h"
#include "platform/wininet_http_transport.h"
#include "board/listing_cache.h"
#include "board/repost_key.h"
#include "cities/region_list.h"
#include "cities/ui/region_pane.h"
#include "store/sqlite_db.h"
#include "support/temp_dir.h"
#include "win/support/service_fixture.h"
#include "win/support/template_store.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_handles.h"

namespace {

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

Json::Value ListingJson(const ygz::ListingRecord& listing, int id) {
  Json::Value item(Json::objectValue);
  item["id"] = id;
  item["userID"] = 10001;
  item["msgType"] = listing.msgType;
  item["startCity"] = listing.startCity;
  item["endCity"] = listing.endCity;
  item["contact"] = listing.contact;
  item["phone"] = listing.phone;
  // One in four a re-post of one of a hundred loads, the others loads of their own.
  item["content"] = listing.content + " " + std::to_string(id % 4 == 0 ? id % 400 : id);
  item["state"] = 1;
  item["userLevel"] = listing.userLevel;
  item["addTime"] = static_cast<Json::Int64>(listing.addTime);
  return item;
}

// A reqType "3" reply: 50 listings above `after`, newest first, two dealt.
Json::Value PollReply(const std::vector<ygz::ListingRecord>& listings, int after) {
  Json::Value reply(Json::objectValue);
  reply["responseType"] = "3";
  reply["clinchViewIds"] = std::to_string(after - 3) + "," + std::to_string(after - 7);
  Json::Value& msg = reply["msg"];
  msg["resultCount"] = static_cast<int>(listings.size());
  for (int i = 0; i < static_cast<int>(listings.size()); ++i) {
    msg["result"].append(ListingJson(listings[static_cast<std::size_t>(i)], after + static_cast<int>(listings.size()) - i));
  }
  return reply;
}

// The re-post key the feed stores with each listing.
void StoreKey(sqlite3_context* context, int, sqlite3_value** values) {
  auto text = [values](int i) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[i]));
    return std::string_view(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(values[i])));
  };
  sqlite3_result_int64(context, static_cast<sqlite3_int64>(ygz::RepostKeyHash(
                                    static_cast<std::int32_t>(sqlite3_value_int64(values[0])),
                                    sqlite3_value_int(values[1]), text(2), text(3), text(4))));
}

// Ids 1 .. count in one statement; one in 16 a copy of one of 500 loads.
bool Fill(const std::string& path, int count) {
  ygz::SqliteDb db;
  return db.Open(path) &&
         sqlite3_create_function(db.Handle(), "repost_key", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, StoreKey,
                                 nullptr, nullptr) == SQLITE_OK &&
         db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO T_ALLINFO (ID,userID,msgType,startCity,endCity,contact,phone,content,state,userLevel,"
                    "addTime) SELECT i, 10001, 1 + i % 2, '郑州', '北京', '李先生', '13812345678', "
                    "'郑州->北京 有2辆9.6米厢式车 求货 12吨，明天上午装货，价格面议，长期合作优先 ' || "
                    "(CASE WHEN i % 16 = 0 THEN i % 8000 ELSE i END), 1, i % 3, 1718000000000 + i * 1000 FROM n",
                    {std::int64_t{count}}) &&
         db.Execute("UPDATE T_ALLINFO SET foldKey = repost_key(userID, msgType, startCity, endCity, content)");
}

void PumpPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The program's application object as the benches use it: demo signed in
// for 郑州, its requests going to serviceUrl.
struct BenchApp {
  BenchApp(const ygz::StoreSettings& store, const std::string& serviceUrl)
      : config(Config(store, serviceUrl)),
        app(config, [this] { return std::make_unique<ygz::ui::WinInetHttpTransport>(config.http, log); }, log) {
    ygz::UserSessionData session;
    session.userName = "demo";
    session.cityName = session.CurrentCityName = "郑州";
    session.cityID = session.CurrentCityCode = "4101";
    app.Session().Replace(session);
  }
  static ygz::ClientConfig Config(const ygz::StoreSettings& store, const std::string& serviceUrl) {
    ygz::ClientConfig config;
    config.serviceUrl = serviceUrl;
    config.installFolder = store.installFolder;
    return config;
  }

  ygz::ClientLog log;
  ygz::ClientConfig config;
  ygz::ClientApp app;
};

// Creation of the main window to its first paint, median of rounds, with the
// feed's workers started as the program starts them (they poll serviceUrl)
// and without them; each round ends with the start-up messages handled and
// the window gone.
void StartUps(const ygz::StoreSettings& store, const std::string& serviceUrl) {
  BenchApp bench(store, serviceUrl);
  ygz::ClientApp& app = bench.app;
  constexpr int kRounds = 7;
  std::vector<double> with;
  std::vector<double> without;
  // Two rounds to warm up (the first creation loads and decodes what later
  // ones find ready), then alternately with and without.
  for (int round = -2; round < 2 * kRounds; ++round) {
    ygz::ui::ListingBoardOptions options;
    options.startWorkers = round % 2 == 0;
    const auto start = std::chrono::steady_clock::now();
    ygz::ui::ListingBoard board(app, options);
    if (!board.Create()) return;
    ShowWindow(board.Handle(), SW_SHOW);
    UpdateWindow(board.Handle());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (round >= 0) (options.startWorkers ? with : without).push_back(ms);
    PumpPending();
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("main window created and shown, median of %d: %.0f ms with the feed's workers (%s), %.0f ms without\n",
              kRounds, median(with), serviceUrl.c_str(), median(without));
}

// Page reads of the feed cache at a depth, and the plain query, in µs.
void PageReads(const std::string& path, int cached) {
  // The first page of each feed filter on a fresh connection group (the
  // reading thread's wall time), and the learning of its order aside.
  for (const char* msgType : {"0", "1"}) {
    auto order = std::make_shared<ygz::ListingOrder>();
    ygz::ListingCache first(path, order);
    auto start = std::chrono::steady_clock::now();
    const std::size_t rows = first.ReadPage(0, msgType).size();
    const double page = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    order->AwaitLearning();
    const double learned = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("first page, feed filter %s, %d cached: %.1f ms (%zu rows); order learned aside after %.0f ms\n", msgType,
                cached, page, rows, learned);
  }
  auto order = std::make_shared<ygz::ListingOrder>();
  ygz::ListingCache cache(path, order);
  (void)cache.ReadPage(0, "0");
  order->AwaitLearning();
  ygz::SqliteDb db;
  ygz::SqliteStatement plain;
  if (!db.Open(path) ||
      !plain.Prepare(db.Handle(), "SELECT * FROM T_ALLINFO ORDER BY ID DESC LIMIT 30 OFFSET ?")) {
    return;
  }
  for (int offset : {0, cached - 50}) {
    constexpr int kReads = 20;
    auto start = std::chrono::steady_clock::now();
    std::size_t rows = 0;
    for (int i = 0; i < kReads; ++i) rows += cache.ReadPage(offset, "0").size();
    const double ours = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    int plainRows = 0;
    for (int i = 0; i < 3; ++i) {
      (void)plain.Bind({std::int64_t{offset}});
      while (plain.Step() == SQLITE_ROW) ++plainRows;
      plain.Reset();
    }
    const double raw = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::printf("page read at offset %d of %d cached: %.0f us (%zu rows); plain LIMIT 30 OFFSET: %.0f us (%d rows)\n",
                offset, cached, ours / kReads, rows / kReads, raw / 3, plainRows / 3);
  }
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // As the program: GDI+ runs from before the login dialog to the end.
  const ygz::ui::GdiplusSession gdiplus;
  ygz::test::TempDir dir;
  const ygz::StoreSettings store = ygz::test::PrepareTemplateStore(dir / "ygz");

  BenchApp bench(store, "http://127.0.0.1:9");  // nothing listens: the bench never polls
  ygz::ClientApp& app = bench.app;
  const ygz::ClientConfig& config = bench.config;

  constexpr int kCached = 100000;
  if (!Fill(store.SecondDatabasePath(), kCached)) return 2;
  // The stand-in when the service fixture runs (scripts/service-fixture.sh),
  // else an address nobody listens on.
  const ygz::test::ServiceFixture service;
  StartUps(store, service.Ready() ? service.BaseUrl() : config.serviceUrl);

  ygz::ui::ListingBoardOptions options;
  options.startWorkers = false;
  {
    // The parts of the start-up that read the region directory.
    auto ms = [](auto since) {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    };
    auto start = std::chrono::steady_clock::now();
    const auto regions = ygz::LoadRegions(store.MainDatabasePath());
    const auto model = ygz::BuildRegionModel(regions ? *regions : std::vector<ygz::RegionRow>{}, false);
    std::printf("  region directory read (%zu rows): %.0f ms\n", regions ? regions->size() : 0, ms(start));
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP | TVS_HASBUTTONS, 0, 0, 200, 400, nullptr, nullptr,
                                nullptr, nullptr);
    start = std::chrono::steady_clock::now();
    ygz::ui::FillRegionTree(tree, model, false);
    std::printf("  region tree filled: %.0f ms\n", ms(start));
    DestroyWindow(tree);
  }
  const auto createStart = std::chrono::steady_clock::now();
  ygz::ui::ListingBoard board(app, options);
  if (!board.Create()) return 1;
  ShowWindow(board.Handle(), SW_SHOW);
  UpdateWindow(board.Handle());
  std::printf("main window created and shown (template region directory, workers not started): %.0f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - createStart).count());
  {
    // What the window's thread does after the first paint (work it posted to itself).
    const double cpuStart = ygz::test::ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    PumpPending();
    std::printf("  start-up messages handled after the first paint: %.0f ms (%.0f ms CPU)\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                ygz::test::ThreadCpuMs() - cpuStart);
  }
  std::vector<ygz::ListingRecord> listings;
  const std::int64_t now = app.Time().NowMs();
  for (int i = 0; i < 50; ++i) listings.push_back(Listing(i, now));

  int newest = kCached;
  for (const bool fold : {false, true}) {
    board.Feed().SetFoldReposts(fold);
    // A first load, as at start-up, then polls of 50 newer listings.
    board.Feed().ApplyPollReply(PollReply(listings, newest - 50), -1);
    PumpPending();

    constexpr int kRounds = 40;
    constexpr int kWarmUp = 3;
    double cpu = 0;
    double wall = 0;
    for (int round = 0; round < kRounds + kWarmUp; ++round) {
      const Json::Value reply = PollReply(listings, newest);
      const int order = newest;
      newest += 50;
      const double cpuStart = ygz::test::ThreadCpuMs();
      const auto start = std::chrono::steady_clock::now();
      struct Work {
        ygz::ui::ListingBoard* board;
        const Json::Value* reply;
        int order;
      } work{&board, &reply, order};
      // The feed thread; the window's thread sleeps until a message comes
      // (sent rows, the posted scroll report, the reload it triggers, paint)
      // or the feed thread ends, so only real work counts as its CPU time.
      const ygz::ui::KernelHandle feedThread(CreateThread(
          nullptr, 0,
          [](void* param) -> DWORD {
            auto* w = static_cast<Work*>(param);
            w->board->Feed().ApplyPollReply(*w->reply, w->order);
            return 0;
          },
          &work, 0, nullptr));
      HANDLE waitFor = feedThread.Get();
      while (MsgWaitForMultipleObjects(1, &waitFor, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) PumpPending();
      PumpPending();
      UpdateWindow(board.FeedList().Handle());
      const auto end = std::chrono::steady_clock::now();
      const double cpuEnd = ygz::test::ThreadCpuMs();
      if (round >= kWarmUp) {
        wall += std::chrono::duration<double, std::milli>(end - start).count();
        cpu += cpuEnd - cpuStart;
      }
    }
    std::printf("poll of 50 new listings, %d cached, re-posts %s (rows sent, cached, scroll report, page reload, "
                "paint): %.2f ms UI-thread CPU, %.2f ms wall per poll; %d rows shown, newest id %d\n",
                kCached, fold ? "folded" : "each in a row", cpu / kRounds, wall / kRounds,
                board.FeedList().GetItemCount(),
                board.Feed().NewestId());
  }
  // Where the user-interface thread's time goes, step by step.
  auto step = [&](const char* what, const std::function<void()>& work) {
    constexpr int kSteps = 50;
    const double cpuStart = ygz::test::ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) work();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("  %s: %.2f ms CPU, %.2f ms wall\n", what, (ygz::test::ThreadCpuMs() - cpuStart) / kSteps, ms / kSteps);
  };
  step("50 rows marked up and inserted at the top (one message)", [&] { board.InsertListings(listings, true); });
  board.ClearFeedList();
  step("50 rows inserted at the top of an empty list", [&] {
    board.ClearFeedList();
    board.InsertListings(listings, true);
  });
  std::vector<ygz::ListingRecord> many;
  for (int i = 0; i < 10000; ++i) many.push_back(listings[static_cast<std::size_t>(i % 50)]);
  board.ClearFeedList();
  board.InsertListings(many, false);
  step("50 rows inserted at the top of a list of 10 000 rows", [&] { board.InsertListings(listings, true); });
  board.ClearFeedList();
  step("page reload at offset 0 (cache read, 30 rows marked up)", [&] { board.Feed().ReloadPage(kCached, 0); });
  step("paint of the feed list", [&] {
    InvalidateRect(board.FeedList().Handle(), nullptr, FALSE);
    UpdateWindow(board.FeedList().Handle());
  });
  board.Feed().Stop([](int waitMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(waitMs), QS_ALLINPUT);
    PumpPending();
  });

  const std::string big = (dir / "big.db3").string();
  std::error_code error;
  if (std::filesystem::copy_file(store.SecondDatabasePath(), big, error)) {
    ygz::SqliteDb db;
    if (db.Open(big) && db.Execute("DELETE FROM T_ALLINFO")) {
      db.Close();
      if (Fill(big, 1000050)) PageReads(big, 1000050);
    }
  }
  return 0;
}
