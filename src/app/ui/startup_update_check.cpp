#include "app/ui/startup_update_check.h"

#include "app/client_app.h"
#include "app/client_version.h"
#include "app/ui/windows_update_host.h"

namespace ygz::ui {

// The download uses only its own copies, so leaving the program never waits
// for a hanging update server.
StartupUpdateCheck::StartupUpdateCheck(ClientApp& app) : app_(app), window_(false) {}

void StartupUpdateCheck::Start() {
  const ClientConfig& config = app_.Config();
  const UpdatePaths paths = config.VersionFiles();
  window_.Tasks().Run<bool>("update check",
      [config, file = paths.startFile] { return FetchVersionFile(config, file); },
      [this, paths](bool& fetched) {
        WindowsUpdateHost host(app_, nullptr, fetched);
        CheckForUpdateAtStart(host, paths, kClientVersion);
        done_ = true;
      });
}

}  // namespace ygz::ui
