#include "main/client_startup.h"

#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>

#include "app/client_app.h"
#include "app/client_version.h"
#include "app/first_start_markers.h"
#include "app/republish_thread.h"
#include "app/ui/dpapi_protector.h"
#include "app/ui/login_dialog.h"
#include "app/ui/startup_update_check.h"
#include "app/ui/support_files.h"
#include "base/client_log.h"
#include "base/utf8_path.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/executable_path.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "main/main_window_host.h"
#include "store/database_bootstrap.h"
#include "store/ui/message_box_prompts.h"
#include "store/ui/resource_template_source.h"

namespace ygz::ui {

namespace {

// The named mutex "ONLYONE" keeps a second copy from running; the handle
// lives as long as the process.
bool ClaimSingleInstance() {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, L"ONLYONE");
  if (!mutex) return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    BoardMessageBox(nullptr, L"对不起，您已经开启一个程序了", L"提示", MB_OK, MB_ICONINFORMATION);
    return false;
  }
  ReleaseMutex(mutex);
  return true;
}

// An environment variable as UTF-8 (a user folder may have any name).
std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wideName = Widen(name);
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  if (length >= size) return std::nullopt;
  value.resize(length);
  return Narrow(value);
}

}  // namespace

int RunClient(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  ClientConfig config = ClientConfig::Load(ExecutablePath().parent_path() / "ygz.ini", EnvironmentVariable);
  ClientLog& log = ClientLog::Instance();
  ClientApp app(config, [&app, &log] { return CreateHttpTransport(app.Config().http, log); }, log);
  // Requests of windows may still be on their way when the program leaves
  // (a login cancelled while it waits): they end before what they use goes.
  struct JoinBackgroundWork {
    ~JoinBackgroundWork() { WaitForBackgroundWork(); }
  } joinBackgroundWork;

  const FirstStartMarkers markers(config.MarkerPath(""));
  markers.Ensure();
  if (!ClaimSingleInstance()) return 0;
  GdiplusSession graphics;

  StoreSettings store{config.installFolder};
  ResourceTemplateSource templates(instance);
  MessageBoxPrompts prompts;
  DatabaseBootstrap bootstrap(store, templates, prompts, app.Time());
  // Without its databases the login would not know the remembered user.
  if (!bootstrap.PrepareForStart()) return 0;

  // The files the program hands to others (the updater, the contract
  // templates) are written fresh at every start; no control needs
  // registering, the windows are all our own.
  if (bootstrap.EnsureInstallFolder()) WriteSupportFiles(config.installFolder);

  StartupUpdateCheck updateCheck(app);
  updateCheck.Start();

  if (markers.IsFirstStart()) {
    app.FirstStart = true;
    bootstrap.RunPresetScripts();
    markers.Consume();
  }
  (void)log.Open(config.InstallPath("ygz.txt"));  // without a log file the program runs on unlogged

  DpapiProtector protector;
  LoginDialog login({&app, store.MainDatabasePath(), &protector, nullptr, [&updateCheck] { return updateCheck.Done(); }});
  if (login.DoModal(nullptr) != IDOK) {
    log.Close();
    return 0;
  }

  RepublishThread republish(
      app.Republish(),
      [&app](const Json::Value& request) {
        Json::Value reply;
        // A refused re-publication waits for the job's next turn like any other.
        (void)app.NewRequestClient()->SendRequest(request, reply);
      },
      &app.Log());
  republish.Start();

  app.MainActive = true;
  RunMainWindow(app);

  republish.Stop();
  log.Close();
  return 0;
}

}  // namespace ygz::ui
