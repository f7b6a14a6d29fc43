// Update.exe: the hand-over target of the update check. The client leaves
// two entries in the version file it downloaded ("SavePath"/"executepath",
// and "IsAutoLogin"/"login" at start-up) and ends itself; this program logs
// what it would install beside itself in "update.log" and restarts the client.
#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <string>

#include "base/ini_file.h"
#include "controls/ui/executable_path.h"
#include "controls/ui/win_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring versionFile = argc > 1 ? argv[1] : L"C:\\version.ini";
  LocalFree(argv);

  const ygz::IniFile ini = ygz::IniFile::Load(std::filesystem::path(versionFile));
  const std::string version = ini.GetString("version", "newversion");
  const std::string executable = ini.GetString("SavePath", "executepath");
  const bool autoLogin = ini.GetString("IsAutoLogin", "login") == "1";

  std::ofstream log(ygz::ui::ExecutablePath().parent_path() / L"update.log", std::ios::app);
  log << "version file: " << ygz::ui::Narrow(versionFile) << "\n"
      << "would install version " << (version.empty() ? "(none announced)" : version) << "\n"
      << "restart: " << (executable.empty() ? "(no executepath)" : executable)
      << (autoLogin ? " with automatic login" : "") << "\n";
  log.flush();

  if (executable.empty()) return 1;
  // Give the client time to end before it starts again (it is single-instance).
  Sleep(1000);
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", ygz::ui::Widen(executable).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32 ? 0 : 1;
}
