#include "app/ui/main_window_host.h"

#include "app/client_app.h"
#include "app/client_version.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

void RunMainWindow(HINSTANCE, ClientApp& app, const StoreSettings&) {
  const std::string text = "已登录：" + app.Session().Snapshot().userName;
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(kAppTitle).c_str(), MB_OK);
}

}  // namespace ygz::ui
