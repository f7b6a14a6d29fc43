/*
 * Implements the update host on Windows: fetching the version file, asking and telling the user
 * through board message boxes, launching the updater, signing out and ending the process.
 */
#include "app/ui/windows_update_host.h"

#include "app/client_app.h"
#include "base/utf8_path.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/executable_path.h"
#include "controls/ui/win_text.h"
#include "net/operations.h"
#include "platform/http_transport.h"

namespace ygz::ui {

bool WindowsUpdateHost::DownloadVersionFile(const std::filesystem::path& path) {
  versionFile_ = path;
  // A result fetched earlier is used instead of downloading again; versionFile_ is recorded either
  // way because StartUpdater passes it on.
  if (prefetched_) return *prefetched_;
  return FetchVersionFile(app_.Config(), path);
}

bool FetchVersionFile(const ClientConfig& config, const std::filesystem::path& path) {
  return DownloadFile(config.updateUrl + "/version.ini", path, config.http);
}

bool WindowsUpdateHost::AskYesNo(const std::string& text, const std::string& caption) {
  return BoardMessageBox(owner_, Widen(text), Widen(caption), MB_YESNO, MB_ICONQUESTION) == IDYES;
}

void WindowsUpdateHost::ShowMessage(const std::string& text, const std::string& caption) {
  BoardMessageBox(owner_, Widen(text), Widen(caption), MB_OK, MB_ICONINFORMATION);
}

void WindowsUpdateHost::StartUpdater() {
  // Our updater takes the version file as its argument; the client's path
  // and the log-in flag are in it.
  const std::wstring updater = PathFromUtf8(app_.Config().installFolder + "Update.exe").wstring();
  // Both paths are quoted so that spaces in them survive; CreateProcessW needs the writable buffer
  // that command.data() gives.
  std::wstring command = L"\"" + updater + L"\" \"" + versionFile_.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(updater.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    // The handles are closed at once and the updater runs on its own; a failed start goes
    // unreported.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

void WindowsUpdateHost::SignOut() {
  const UserSessionData session = app_.Session().Snapshot();
  Json::Value reply;
  // Signing out is a courtesy to the service; the program ends whatever it answers.
  (void)app_.NewRequestClient()->SendRequest(SignOutRequest(session.userName, session.userPwd), reply);
}

// Ends the process at once with code 0, without returning to any caller.
void WindowsUpdateHost::ExitProcess() { ::ExitProcess(0); }

std::string WindowsUpdateHost::ExecutablePath() const { return PathToUtf8(ui::ExecutablePath()); }

}  // namespace ygz::ui
