// Opening the structured publish window ("发布一") from the command to the
// painted window, and opening its goods-type grid picker with its phrases
// loaded and painted, on a fresh database from the program's templates.
// Prints milliseconds (median and worst of 30 openings); run under Wine with
// a display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "platform/wininet_http_transport.h"
#include "publish/ui/structured_publish_window.h"
#include "publish/ui/value_pickers.h"
#include "support/temp_dir.h"
#include "win/support/template_store.h"

namespace {

// Makes the window, shows it and paints it with all its controls.
template <typename Make>
std::vector<double> Time(int rounds, Make make) {
  std::vector<double> times;
  for (int round = 0; round < rounds + 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    auto window = make();
    window->Create(nullptr);
    ShowWindow(window->Handle(), SW_SHOW);
    RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const auto end = std::chrono::steady_clock::now();
    if (round >= 3) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    window.reset();
  }
  std::sort(times.begin(), times.end());
  return times;
}

void Report(const char* what, const std::vector<double>& times) {
  std::printf("%s: median %.1f ms, worst %.1f ms (%zu openings)\n", what, times[times.size() / 2], times.back(),
              times.size());
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ygz::test::TempDir dir;
  const ygz::StoreSettings store = ygz::test::PrepareTemplateStore(dir / "ygz");

  ygz::ClientLog log;
  ygz::ClientConfig config;
  config.serviceUrl = "http://127.0.0.1:9";  // nothing is sent while opening
  config.installFolder = store.installFolder;
  ygz::ClientApp app(config, [&] { return std::make_unique<ygz::ui::WinInetHttpTransport>(config.http, log); }, log);
  ygz::UserSessionData session;
  session.userName = "demo";
  session.companyName = "郑州顺达物流有限公司";
  session.trueName = "张建国";
  session.mobile = "13903711234";
  session.phones = "0371-63521234,0371-63521235";
  session.cityName = session.CurrentCityName = "郑州";
  session.cityID = session.CurrentCityCode = "4101";
  app.Session().Replace(session);
  const std::string db = store.MainDatabasePath();

  constexpr int kRounds = 30;
  Report("structured publish window (template 139)",
         Time(kRounds, [&] { return std::make_unique<ygz::ui::StructuredPublishWindow>(app, db); }));
  Report("goods-type grid picker with its phrases", Time(kRounds, [&] {
           return std::make_unique<ygz::ui::GridPicker>(db, ygz::PickerMode::GoodsType, POINT{100, 100});
         }));
  Report("remark list picker with its phrases", Time(kRounds, [&] {
           return std::make_unique<ygz::ui::ListPicker>(db, POINT{100, 100});
         }));
  return 0;
}
