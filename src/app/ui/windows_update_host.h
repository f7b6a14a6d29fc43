#pragma once

#include <windows.h>

#include "app/update_check.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// The update check's hand-over on Windows: downloads from the update host,
// asks with message boxes, starts "Update.exe" hidden and ends the process.
class WindowsUpdateHost final : public UpdateHost {
 public:
  WindowsUpdateHost(ClientApp& app, HWND owner) : app_(app), owner_(owner) {}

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
  std::filesystem::path versionFile_;
};

}  // namespace ygz::ui
