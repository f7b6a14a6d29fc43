#include "store/database_check.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/local_time.h"
#include "store/sqlite_db.h"
#include "store/store_files.h"

namespace ygz {

namespace {

// The 16 bytes every SQLite 3 file begins with, the closing NUL included through the explicit
// length.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

std::string LocalTimeStamp(std::int64_t nowMs) {
  const std::tm local = LocalTime(nowMs).value_or(std::tm{});
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

// What a failing check says of the file.
DatabaseFileState StateOfFailure(int rc) {
  // The low byte is the primary result code, so an extended code such as SQLITE_BUSY_SNAPSHOT
  // counts as SQLITE_BUSY.
  switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return DatabaseFileState::Broken;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DatabaseFileState::Busy;
    default:
      return DatabaseFileState::Unreadable;
  }
}

}  // namespace

DatabaseFileState CheckDatabaseFile(const std::string& path) {
  const std::filesystem::path file = PathFromUtf8(path);
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // status with an error_code reports a missing file as not_found rather than as an error.
  if (status.type() == std::filesystem::file_type::not_found) return DatabaseFileState::Missing;
  if (error || !std::filesystem::is_regular_file(status)) return DatabaseFileState::Unreadable;

  std::ifstream in(file, std::ios::binary);
  if (!in) return DatabaseFileState::Unreadable;
  std::array<char, kSqliteHeader.size()> header{};
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (in.bad()) return DatabaseFileState::Unreadable;
  // Shorter than a header (an empty file too) or another kind of file.
  if (static_cast<std::size_t>(in.gcount()) != header.size() ||
      std::string_view(header.data(), header.size()) != kSqliteHeader) {
    return DatabaseFileState::Broken;
  }
  in.close();

  SqliteDb db;
  if (!db.Open(path, SqliteDb::Mode::ReadOnly)) return DatabaseFileState::Unreadable;
  SqliteStatement check;
  // A prepare failure is judged by the connection's error code; a file damaged beyond its header
  // can fail here with SQLITE_NOTADB or SQLITE_CORRUPT.
  if (!check.Prepare(db.Handle(), "PRAGMA quick_check")) return StateOfFailure(sqlite3_errcode(db.Handle()));
  const int rc = check.Step();
  // quick_check answers the single row "ok" when it finds nothing; any other first row describes
  // damage.
  if (rc == SQLITE_ROW) return check.ColumnText(0) == "ok" ? DatabaseFileState::Usable : DatabaseFileState::Broken;
  return StateOfFailure(rc);
}

bool IsWritableDatabase(const std::string& path) {
  SqliteDb db;
  if (!db.Open(path, SqliteDb::Mode::ReadWrite)) return false;
  // A file without write permission opens read-only without an error.
  if (sqlite3_db_readonly(db.Handle(), "main") != 0) return false;
  // A write lock proves it: the folder may refuse the journal.
  return db.Execute("BEGIN IMMEDIATE") && db.Execute("ROLLBACK");
}

std::string MoveAsideBroken(const std::string& path, std::int64_t nowMs) {
  const std::string base = path + ".broken-" + LocalTimeStamp(nowMs);
  std::error_code error;
  // Tries base, then base-1 up to base-99; the first free name is used, and a failing rename ends
  // the search with "" rather than trying the next.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    if (std::filesystem::exists(PathFromUtf8(name), error)) continue;
    std::filesystem::rename(PathFromUtf8(path), PathFromUtf8(name), error);
    return error ? std::string() : name;
  }
  return {};
}

}  // namespace ygz
