// Opening the address book with 10, 1 000 and 10 000 contacts of the user
// (and 100 of another user's) on a fresh database from the program's
// templates: the dialog from construction to the painted window with its
// list filled, and a row selected in the middle of the list. Prints
// milliseconds (median and worst); run under Wine with a display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "contacts/address_book.h"
#include "contacts/ui/address_book_dialog.h"
#include "platform/wininet_http_transport.h"
#include "support/temp_dir.h"
#include "win/support/template_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// The user whose contacts are timed. User kUser + 1 gets 100 further contacts, so the dialog has
// to leave rows of another user out.
constexpr std::int64_t kUser = 10001;

// Milliseconds since start, taken from the steady clock so that changes to the wall clock do not
// skew the times.
double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Sorts its own copy of the times and takes index size / 2 as the median; for example, 15 runs
// give index 7. It needs at least one time.
void Report(const std::string& what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%s: median %.1f ms, worst %.1f ms (%zu runs)\n", what.c_str(), times[times.size() / 2], times.back(),
              times.size());
}

// Builds count contacts numbered from first, with ids 500000 + i and friend ids 900000 + i. The
// mobile is 138 followed by 10000000 + i, which gives 11 digits while i stays below 90 000 000.
std::vector<ygz::Contact> People(int first, int count) {
  std::vector<ygz::Contact> people;
  for (int i = first; i < first + count; ++i) {
    ygz::Contact c;
    c.addressBookId = 500000 + i;
    c.friendId = 900000 + i;
    c.name = "张先生" + std::to_string(i);
    c.company = "郑州顺达物流有限公司";
    c.mobile = "138" + std::to_string(10000000 + i);
    c.phone = "0371-6" + std::to_string(1000000 + i);
    c.email = "zhang" + std::to_string(i) + "@example.com";
    c.city = "郑州";
    c.address = "郑州市金水区花园路" + std::to_string(i) + "号";
    c.other = "常跑郑州到广州";
    people.push_back(std::move(c));
  }
  return people;
}

}  // namespace

int main() {
  // The list-view and standard control classes must be registered before any dialog is created.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  ygz::test::TempDir dir;
  const ygz::StoreSettings store = ygz::test::PrepareTemplateStore(dir / "ygz");
  const std::string db = store.MainDatabasePath();

  ygz::ClientLog log;
  ygz::ClientConfig config;
  config.serviceUrl = "http://127.0.0.1:9";  // nothing is sent while opening or selecting
  config.installFolder = store.installFolder;
  ygz::ClientApp app(config, [&] { return std::make_unique<ygz::ui::WinInetHttpTransport>(config.http, log); }, log);
  ygz::UserSessionData session;
  session.userName = "demo";
  session.userID = kUser;
  // The chained assignment gives the city id and the current city code the same value.
  session.cityID = session.CurrentCityCode = "4101";
  app.Session().Replace(session);

  // The other user's 100 contacts are numbered from count, so their ids never overlap the user's
  // ids 0 to count - 1. Replace rewrites both users' rows for each size.
  for (const int count : {10, 1000, 10000}) {
    if (!ygz::AddressBookStore(db, kUser + 1).Replace(People(count, 100)) ||
        !ygz::AddressBookStore(db, kUser).Replace(People(0, count))) {
      std::printf("contacts not written\n");
      return 1;
    }
    // Two extra rounds run first and are discarded as warm-up (round >= 2). The largest size gets
    // 7 timed rounds instead of 15.
    const int rounds = count >= 10000 ? 7 : 15;
    std::vector<double> openings;
    std::vector<double> selections;
    for (int round = 0; round < rounds + 2; ++round) {
      auto start = Clock::now();
      ygz::ui::AddressBookDialog dialog(app, db);
      dialog.Create(nullptr);
      ShowWindow(dialog.Handle(), SW_SHOW);
      // RDW_UPDATENOW paints before the call returns, so the time covers painting as well as
      // creation.
      RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      const double opened = Since(start);
      // Any other row count means the other user's rows were listed too, or the user's rows were
      // not all read; the run stops with 1.
      if (static_cast<int>(dialog.Rows().size()) != count) {
        std::printf("the list holds %zu contacts, not %d\n", dialog.Rows().size(), count);
        return 1;
      }
      start = Clock::now();
      // The check below expects row count / 2 to hold contact count / 2; for example, row 500 of
      // 1000 must have id 500500.
      dialog.SelectRow(count / 2);
      RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      const double selected = Since(start);
      if (dialog.Selected() != 500000 + count / 2) {
        std::printf("row %d not selected\n", count / 2);
        return 1;
      }
      if (round >= 2) {
        openings.push_back(opened);
        selections.push_back(selected);
      }
    }
    Report("address book opened, filled and painted (" + std::to_string(count) + " contacts)", openings);
    Report("a row selected (" + std::to_string(count) + " contacts)", selections);
  }
  return 0;
}
