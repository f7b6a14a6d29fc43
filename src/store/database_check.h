#pragma once

#include <cstdint>
#include <string>

namespace ygz {

// What a database file found at start-up is.
enum class DatabaseFileState {
  Missing,     // nothing of that name
  Usable,      // a SQLite database that passes "PRAGMA quick_check"
  Broken,      // empty, not a SQLite database, or damaged: no user data to save
  Busy,        // locked by another connection or program past the busy time-out
  Unreadable,  // a folder, or a file that cannot be opened or read
};

DatabaseFileState CheckDatabaseFile(const std::string& path);

// True when the database can be opened for writing (not read-only).
bool IsWritableDatabase(const std::string& path);

// Renames a broken file beside itself with the local time of nowMs
// (milliseconds since 1970) in its name, "ygz.db3" ->
// "ygz.db3.broken-20240517-153000" (a number follows when that name is
// taken). The new name, or "" when the rename failed.
std::string MoveAsideBroken(const std::string& path, std::int64_t nowMs);

}  // namespace ygz
