#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ygz {

// True when candidate is a newer version than current: the texts compare
// byte by byte, as the update server has always announced them ("2.10.0" is
// newer than "2.1.0", and so is "2.1.0 ").
bool IsNewerVersion(std::string_view candidate, std::string_view current);

// What the update check needs from the program around it.
class UpdateHost {
 public:
  virtual ~UpdateHost() = default;
  // Fetches "/version.ini" of the update server into path; false on any failure.
  virtual bool DownloadVersionFile(const std::filesystem::path& path) = 0;
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  // Starts "Update.exe" of the install folder with its window hidden.
  virtual void StartUpdater() = 0;
  // Sends the sign-out request of the logged-in user.
  virtual void SignOut() = 0;
  // Ends the process at once with exit code 0.
  virtual void ExitProcess() = 0;
  virtual std::string ExecutablePath() const = 0;
};

struct UpdatePaths {
  std::filesystem::path startFile;    // "C:\version.ini"
  std::filesystem::path commandFile;  // "C:\version2.ini"
};

// Compares the announced version with clientVersion before login; may hand
// over to the updater and end the process. Silent unless it asks to update.
void CheckForUpdateAtStart(UpdateHost& host, const UpdatePaths& paths, std::string_view clientVersion);

// The menu command "升级(&U)": always tells the outcome.
void CheckForUpdateOnCommand(UpdateHost& host, const UpdatePaths& paths, std::string_view clientVersion);

}  // namespace ygz
