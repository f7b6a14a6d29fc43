#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace ygz::service {

// The stand-in's own SQLite file in its data folder: accounts, listings,
// deal events, city-list changes, pushed messages and weather. Created and
// seeded on first start, kept across restarts, reset to the seed on request.
class ServiceDatabase {
 public:
  ServiceDatabase() = default;
  ~ServiceDatabase();
  ServiceDatabase(const ServiceDatabase&) = delete;
  ServiceDatabase& operator=(const ServiceDatabase&) = delete;

  // Opens (creating and seeding when new) the database file; false with a
  // reason in error on failure.
  bool Open(const std::filesystem::path& file, std::string& error);
  // Drops every table and seeds again, in one transaction.
  bool ResetToSeed(std::string& error);

  sqlite3* Handle() const { return db_; }

  // A read-only connection of the same file, borrowed for the life of the
  // object: WAL mode lets it read beside the writer, so work that only reads
  // runs outside the global lock. Handle() is null when none could be
  // opened.
  class Reader {
   public:
    explicit Reader(ServiceDatabase& owner);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    sqlite3* Handle() const { return db_; }

   private:
    ServiceDatabase& owner_;
    sqlite3* db_ = nullptr;
  };

 private:
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  // Read-only connections not borrowed at the moment.
  std::mutex readersLock_;
  std::vector<sqlite3*> idleReaders_;
};

// Milliseconds since 1970-01-01 UTC.
std::int64_t NowMillis();

}  // namespace ygz::service
