/*
 * Tests the update check against a host that records each request it gets. At start the check
 * stays silent unless the downloaded file names a newer version. It asks the user unless
 * mustupdate is 1, and on consent or when forced it starts the updater and exits. On command it
 * reports every outcome, and for a newer version it starts the updater, signs out and exits
 * without asking.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "app/update_check.h"
#include "base/ini_file.h"
#include "support/temp_dir.h"

namespace {

// Records what the check asks of the program; the version file is served
// from a text (none = download fails).
class RecordingHost : public ygz::UpdateHost {
 public:
  std::optional<std::string> versionFile;
  bool answerYes = true;
  std::vector<std::string> events;

  // Writes the configured text to the path the check gives, or fails when no text is set.
  bool DownloadVersionFile(const std::filesystem::path& path) override {
    events.push_back("download");
    if (!versionFile) return false;
    std::ofstream(path, std::ios::binary) << *versionFile;
    return true;
  }
  bool AskYesNo(const std::string& text, const std::string&) override {
    events.push_back("ask " + text);
    return answerYes;
  }
  void ShowMessage(const std::string& text, const std::string&) override { events.push_back("show " + text); }
  void StartUpdater() override { events.push_back("updater"); }
  void SignOut() override { events.push_back("signout"); }
  void ExitProcess() override { events.push_back("exit"); }
  std::string ExecutablePath() const override { return "C:\\ygz\\ygz.exe"; }
};

// Versions are compared as bytes, not as numbers: "2.10.0" beats "2.1.0" because '0' sorts above
// '.', and "2.1.0 " wins by being longer with the same prefix.
TEST(UpdateCheck, VersionsCompareByteByByte) {
  EXPECT_TRUE(ygz::IsNewerVersion("2.10.0", "2.1.0"));
  EXPECT_TRUE(ygz::IsNewerVersion("2.1.0 ", "2.1.0"));
  EXPECT_TRUE(ygz::IsNewerVersion("3", "2.1.0"));
  EXPECT_FALSE(ygz::IsNewerVersion("2.0.9", "2.1.0"));
  EXPECT_FALSE(ygz::IsNewerVersion("2.1.0", "2.1.0"));
  EXPECT_FALSE(ygz::IsNewerVersion("", "2.1.0"));
}

TEST(UpdateCheck, AtStartAsksOrUpdatesAsTheVersionFileSays) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    bool answerYes;
    std::vector<std::string> events;
  } cases[] = {
      {"no file", std::nullopt, true, {"download"}},
      {"not newer", "[version]\nnewversion=2.0.9\n", true, {"download"}},
      {"no newversion", "[mustupdate]\nmustupdate=1\n", true, {"download"}},
      {"newer, declined", "[version]\nnewversion=2.10.0\n", false, {"download", "ask 是否进行升级"}},
      {"newer, accepted", "[version]\nnewversion=2.10.0\n", true, {"download", "ask 是否进行升级", "updater", "exit"}},
      {"must update", "[version]\nnewversion=2.2\n[mustupdate]\nmustupdate=1\n", false,
       {"download", "updater", "exit"}},
      {"must update, not newer", "[version]\nnewversion=2.1.0\n[mustupdate]\nmustupdate=1\n", true, {"download"}},
  };
  // A fresh folder per case, so no version file carries over between cases.
  for (const Case& c : cases) {
    ygz::test::TempDir dir;
    RecordingHost host;
    host.versionFile = c.file;
    host.answerYes = c.answerYes;
    ygz::CheckForUpdateAtStart(host, {dir / "version.ini", dir / "version2.ini"}, "2.1.0");
    // Even mustupdate=1 does nothing unless the version is newer.
    EXPECT_EQ(host.events, c.events) << c.name;
  }
}

TEST(UpdateCheck, AtStartLeavesTheUpdaterItsTwoEntries) {
  ygz::test::TempDir dir;
  RecordingHost host;
  host.versionFile = "[version]\nnewversion=2.2.0\n";
  // Once an update is found, version.ini holds the login flag, the executable's path and the new
  // version for the updater to read.
  ygz::CheckForUpdateAtStart(host, {dir / "version.ini", dir / "version2.ini"}, "2.1.0");
  const auto ini = ygz::IniFile::Load(dir / "version.ini");
  EXPECT_EQ(ini.GetString("IsAutoLogin", "login"), "1");
  EXPECT_EQ(ini.GetString("SavePath", "executepath"), "C:\\ygz\\ygz.exe");
  EXPECT_EQ(ini.GetString("version", "newversion"), "2.2.0");
}

TEST(UpdateCheck, OnCommandReportsEveryOutcome) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::vector<std::string> events;
  } cases[] = {
      {"no file", std::nullopt, {"download", "show 升级失败，请重试"}},
      {"no newversion", "[other]\nx=1\n", {"download", "show 已经是最新版本"}},
      {"same", "[version]\nnewversion=2.1.0\n", {"download", "show 已经是最新版本"}},
      {"newer", "[version]\nnewversion=2.1.1\n", {"download", "updater", "signout", "exit"}},
  };
  for (const Case& c : cases) {
    ygz::test::TempDir dir;
    // A stale file from an earlier check must not count as a download.
    std::ofstream(dir / "version2.ini") << "[version]\nnewversion=9.9\n";
    RecordingHost host;
    host.versionFile = c.file;
    // Only a failed download in this run gives the failure message; a file without newversion, or
    // with the current version, gives the up-to-date message.
    ygz::CheckForUpdateOnCommand(host, {dir / "version.ini", dir / "version2.ini"}, "2.1.0");
    EXPECT_EQ(host.events, c.events) << c.name;
  }
}

}  // namespace
