/*
 * Builds the paths of the database files by joining the configured install folder with each fixed
 * file name.
 */
#include "store/store_settings.h"

namespace ygz {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // A separator is added only when the folder lacks one. On Windows, "C:\\ygz" + "ygz.db3" gives
  // "C:\\ygz\\ygz.db3", and an empty folder gives just "ygz.db3".
  if (!path.empty() && path.back() != '/' && path.back() != '\\') {
#if YGZ_WINDOWS
    path += '\\';
#else
    path += '/';
#endif
  }
  path += name;
  return path;
}

std::string StoreSettings::MainDatabasePath() const { return JoinPath(installFolder, kMainDatabaseName); }
std::string StoreSettings::SecondDatabasePath() const { return JoinPath(installFolder, kSecondDatabaseName); }
std::string StoreSettings::PreviousDatabasePath() const { return JoinPath(installFolder, kPreviousDatabaseName); }

}  // namespace ygz
