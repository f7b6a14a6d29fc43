#pragma once

#include <string>
#include <string_view>

namespace ygz {

// The product's install folder, where the database files live.
inline constexpr std::string_view kDefaultInstallFolder = "C:\\Program Files\\ygz\\";

inline constexpr std::string_view kMainDatabaseName = "ygz.db3";
inline constexpr std::string_view kSecondDatabaseName = "ygz1.db3";
inline constexpr std::string_view kPreviousDatabaseName = "ygz0.db3";

// Where the local store keeps its files. The install folder is
// configuration (ygz.ini); tests and tools point it at their own folders.
struct StoreSettings {
  std::string installFolder{kDefaultInstallFolder};  // UTF-8

  std::string MainDatabasePath() const;      // "ygz.db3": all local data
  std::string SecondDatabasePath() const;    // "ygz1.db3": the live-feed cache
  std::string PreviousDatabasePath() const;  // "ygz0.db3": the main file before an upgrade
};

// folder + name with one separator between them (UTF-8).
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace ygz
