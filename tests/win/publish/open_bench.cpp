// Opening the publishing windows 1 and 2 and the settings dialog from the
// command to the painted window with its own posted work done, each beside
// its bare template (the same dialog resources with a procedure that does
// nothing: what Wine's window code alone costs), and opening the goods-type grid picker with its phrases
// loaded and painted, on a fresh database from the program's templates.
// Prints milliseconds (median and worst of 30 openings); run under Wine with
// a display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "platform/wininet_http_transport.h"
#include "publish/ui/free_text_publish_window.h"
#include "publish/ui/publish_windows.h"
#include "publish/ui/structured_publish_window.h"
#include "publish/ui/value_pickers.h"
#include "publish.h"
#include "publish_text.h"
#include "settings/ui/settings_dialog.h"
#include "settings_dialogs.h"
#include "support/temp_dir.h"
#include "win/support/template_store.h"

namespace {

// A dialog template made by Windows with a procedure that handles nothing,
// with the templates of its pages made inside it the same way.
class BareDialog {
 public:
  explicit BareDialog(int templateId, std::vector<int> pages = {}) : templateId_(templateId), pages_(std::move(pages)) {}
  ~BareDialog() {
    if (window_) DestroyWindow(window_);
  }
  BareDialog(const BareDialog&) = delete;
  BareDialog& operator=(const BareDialog&) = delete;
  void Create(HWND owner) {
    const auto nothing = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    window_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner, nothing, 0);
    for (int page : pages_) CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(page), window_, nothing, 0);
  }
  HWND Handle() const { return window_; }

 private:
  int templateId_;
  std::vector<int> pages_;
  HWND window_ = nullptr;
};

// Makes the window, shows it and paints it with all its controls, and
// handles what it posted itself meanwhile (work left for after the paint).
template <typename Make>
std::vector<double> Time(int rounds, Make make) {
  std::vector<double> times;
  for (int round = 0; round < rounds + 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    auto window = make();
    window->Create(nullptr);
    ShowWindow(window->Handle(), SW_SHOW);
    RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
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

// The window and its bare template, alternately in rounds of ten, so that
// the machine's load falls on both alike; the ratio of the medians.
template <typename Make>
void ReportBeside(const char* what, int templateId, int rounds, Make make, std::vector<int> pages = {}) {
  std::vector<double> ours;
  std::vector<double> bare;
  for (int part = 0; part < rounds / 10; ++part) {
    const auto a = Time(10, make);
    const auto b = Time(10, [templateId, &pages] { return std::make_unique<BareDialog>(templateId, pages); });
    ours.insert(ours.end(), a.begin(), a.end());
    bare.insert(bare.end(), b.begin(), b.end());
  }
  std::sort(ours.begin(), ours.end());
  std::sort(bare.begin(), bare.end());
  Report(what, ours);
  Report("  its bare template", bare);
  std::printf("  ratio of the medians: %.2f\n", ours[ours.size() / 2] / bare[bare.size() / 2]);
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
  ReportBeside("structured publish window (template 139)", IDD_PUBLISH_STRUCTURED, kRounds,
               [&] { return std::make_unique<ygz::ui::StructuredPublishWindow>(app, db); });
  const ygz::ui::PublishWindows windows;
  ReportBeside("free-text publish window (template 150)", IDD_PUBLISH_FREE_TEXT, kRounds,
               [&] { return std::make_unique<ygz::ui::FreeTextPublishWindow>(app, db, windows); });
  ReportBeside(
      "settings dialog (template 134 with its pages)", IDD_SETTINGS, kRounds,
      [&] {
        return std::make_unique<ygz::ui::SettingsDialog>(
            ygz::ui::SettingsDialogSetup{db, app.Session().Snapshot(), "", "", {}});
      },
      {IDD_GENERAL_SETTINGS, IDD_ACCOUNT_PAGE});
  Report("goods-type grid picker with its phrases", Time(kRounds, [&] {
           return std::make_unique<ygz::ui::GridPicker>(db, ygz::PickerMode::GoodsType, RECT{100, 80, 160, 100});
         }));
  Report("remark list picker with its phrases", Time(kRounds, [&] {
           return std::make_unique<ygz::ui::ListPicker>(db, RECT{100, 80, 160, 100});
         }));
  return 0;
}
