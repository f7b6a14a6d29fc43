// Opening the publishing history with 1 000 rows of the user's (and 200 of
// another user's) on a fresh database from the program's templates: the
// rows read from t_history alone, and the dialog from construction to the
// painted window with its list filled. Prints milliseconds (median and
// worst of 20 openings); run under Wine with a display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "platform/wininet_http_transport.h"
#include "publish/publish_history.h"
#include "publish/publish_records.h"
#include "publish/ui/publish_history_dialog.h"
#include "support/temp_dir.h"
#include "win/support/template_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void Report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%s: median %.1f ms, worst %.1f ms (%zu runs)\n", what, times[times.size() / 2], times.back(),
              times.size());
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  ygz::test::TempDir dir;
  const ygz::StoreSettings store = ygz::test::PrepareTemplateStore(dir / "ygz");
  const std::string db = store.MainDatabasePath();

  ygz::ClientLog log;
  ygz::ClientConfig config;
  config.serviceUrl = "http://127.0.0.1:9";  // nothing is sent while opening
  config.installFolder = store.installFolder;
  ygz::ClientApp app(config, [&] { return std::make_unique<ygz::ui::WinInetHttpTransport>(config.http, log); }, log);
  ygz::UserSessionData session;
  session.userName = "demo";
  session.userID = 10001;
  session.cityID = session.CurrentCityCode = "4101";
  app.Session().Replace(session);

  ygz::Publication publication;
  publication.startName = "郑州";
  publication.destinationName = "上海";
  publication.contacts.mobile = {"13903711234", true};
  for (int i = 0; i < 1200; ++i) {
    publication.historyContent = "郑州->上海 有钢材30吨 求2辆9.6米平板车 第" + std::to_string(i) + "条";
    const std::int64_t user = i % 6 == 5 ? 10002 : 10001;
    ygz::WriteHistoryRecord(db, publication, user, 5000 + i, 1'765'000'000'000 + i * 1000LL);
  }
  std::printf("rows of the user: %zu\n", ygz::ReadHistoryLines(db, 10001).size());

  constexpr int kRounds = 20;
  std::vector<double> reads;
  ygz::ui::PublishWindows windows;
  auto open = [&] {
    std::vector<double> openings;
    for (int round = 0; round < kRounds + 3; ++round) {
      const auto start = Clock::now();
      ygz::ui::PublishHistoryDialog dialog(app, db, &windows);
      dialog.Create(nullptr);
      ShowWindow(dialog.Handle(), SW_SHOW);
      RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      if (round >= 3) openings.push_back(Since(start));
    }
    return openings;
  };
  for (int round = 0; round < kRounds + 3; ++round) {
    const auto start = Clock::now();
    const auto lines = ygz::ReadHistoryLines(db, 10001);
    if (round >= 3) reads.push_back(Since(start));
  }
  Report("t_history rows of the user read (1 000)", reads);
  Report("history dialog opened, filled and painted (1 000 rows)", open());
  session.userID = 10009;  // a user without history: the window alone
  app.Session().Replace(session);
  Report("history dialog opened and painted (no rows)", open());
  return 0;
}
