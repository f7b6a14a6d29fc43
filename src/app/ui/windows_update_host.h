#pragma once

#include <optional>

#include <windows.h>

#include "app/update_check.h"

namespace ygz {
class ClientApp;
struct ClientConfig;
}

namespace ygz::ui {

// The update check's hand-over on Windows: downloads from the update host,
// asks with message boxes, starts "Update.exe" hidden and ends the process.
class WindowsUpdateHost final : public UpdateHost {
 public:
  // prefetched: the version file was fetched already (off the user-interface
  // thread) with this outcome; DownloadVersionFile then only reports it.
  WindowsUpdateHost(ClientApp& app, HWND owner, std::optional<bool> prefetched = std::nullopt)
      : app_(app), owner_(owner), prefetched_(prefetched) {}

  bool DownloadVersionFile(const std::filesystem::path& path) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void StartUpdater() override;
  void SignOut() override;
  void ExitProcess() override;
  std::string ExecutablePath() const override;

 private:
  ClientApp& app_;
  HWND owner_;
  std::optional<bool> prefetched_;
  std::filesystem::path versionFile_;
};

// Fetches "/version.ini" of the configured update server into path (any
// thread: it uses only the copy of the settings it is given).
bool FetchVersionFile(const ClientConfig& config, const std::filesystem::path& path);

}  // namespace ygz::ui
