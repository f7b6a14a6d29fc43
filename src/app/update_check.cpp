/*
 * Decides from a downloaded version file whether to hand over to the updater, along a silent path
 * before login and a path for the menu command that reports every outcome. Both paths load the INI
 * file the host downloaded and compare its "version"/"newversion" text with the client's version.
 * On an update, each writes the executable path back into that same file, saves it, and starts the
 * updater before ending the process, so the updater finds the saved file.
 */
#include "app/update_check.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "app/client_version.h"
#include "base/ini_file.h"

namespace ygz {

namespace {

// The announced text is cut to this many bytes, so an oversized announcement compares on its first
// 999 bytes only.
constexpr std::size_t kMaxVersionLength = 999;

std::string AnnouncedVersion(const IniFile& ini) {
  std::string version = ini.GetString("version", "newversion");
  if (version.size() > kMaxVersionLength) version.resize(kMaxVersionLength);
  return version;
}

}  // namespace

bool IsNewerVersion(std::string_view candidate, std::string_view current) {
  // Unsigned byte order, as strcmp compares.
  const std::size_t n = std::min(candidate.size(), current.size());
  // An empty side skips memcmp and counts as an equal prefix, so an empty announcement is never
  // newer.
  const int order = n == 0 ? 0 : std::memcmp(candidate.data(), current.data(), n);
  // With an equal prefix the longer text wins: "2.1" against "2.1.0" gives order 0 and a shorter
  // candidate, so it is not newer.
  return order > 0 || (order == 0 && candidate.size() > current.size());
}

void CheckForUpdateAtStart(UpdateHost& host, const UpdatePaths& paths, std::string_view clientVersion) {
  if (!host.DownloadVersionFile(paths.startFile)) return;
  IniFile ini = IniFile::Load(paths.startFile);
  const std::string newVersion = AnnouncedVersion(ini);
  if (!IsNewerVersion(newVersion, clientVersion)) return;
  // Only a value of exactly 1 skips the question; a missing key or non-numeric text reads as 0 and
  // the user is asked.
  const bool mustUpdate = ini.GetInt("mustupdate", "mustupdate", 0) == 1;
  if (!mustUpdate && !host.AskYesNo("是否进行升级", "提示")) return;

  // Only the start path sets [IsAutoLogin] login=1 in the file handed to the updater.
  ini.Set("IsAutoLogin", "login", "1");
  ini.Set("SavePath", "executepath", host.ExecutablePath());
  ini.Save(paths.startFile);
  host.StartUpdater();
  host.ExitProcess();
}

void CheckForUpdateOnCommand(UpdateHost& host, const UpdatePaths& paths, std::string_view clientVersion) {
  std::error_code ignored;
  // The previous command file is removed first; a missing file is not an error, since the error
  // code is ignored.
  std::filesystem::remove(paths.commandFile, ignored);
  if (!host.DownloadVersionFile(paths.commandFile)) {
    host.ShowMessage("升级失败，请重试", kAppTitle);
    return;
  }
  IniFile ini = IniFile::Load(paths.commandFile);
  if (!IsNewerVersion(AnnouncedVersion(ini), clientVersion)) {
    host.ShowMessage("已经是最新版本", "提示");
    return;
  }
  ini.Set("SavePath", "executepath", host.ExecutablePath());
  ini.Save(paths.commandFile);
  host.StartUpdater();
  // Only the command path signs the user out, between starting the updater and ending the process.
  host.SignOut();
  host.ExitProcess();
}

}  // namespace ygz
