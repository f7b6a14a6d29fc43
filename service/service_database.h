#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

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

 private:
  sqlite3* db_ = nullptr;
};

// Milliseconds since 1970-01-01 UTC.
std::int64_t NowMillis();

}  // namespace ygz::service
