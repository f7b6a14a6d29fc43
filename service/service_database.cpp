/*
 * Owns the SQLite file behind the service: one read-write connection for writes, plus a pool of
 * read-only connections lent out through Reader. Open creates the schema and seed data unless the
 * meta table already holds the 'seeded' mark. ResetToSeed rebuilds everything inside one write
 * transaction. A Reader takes an idle connection under readersLock_, or opens a new one on the
 * file Open recorded, and returns it to the pool when destroyed. So Open must succeed first, and
 * every Reader must end before its ServiceDatabase.
 */
#include "service_database.h"

#include <chrono>

#include "seed_data.h"
#include "sqlite_statement.h"

namespace ygz::service {
namespace {

// Every statement uses IF NOT EXISTS, so running this over an existing schema changes nothing.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  user_id INTEGER PRIMARY KEY, user_name TEXT NOT NULL UNIQUE, pwd_salt BLOB NOT NULL, pwd_digest BLOB NOT NULL,
  company_name TEXT NOT NULL, true_name TEXT NOT NULL, mobile TEXT NOT NULL, phones TEXT NOT NULL,
  user_level INTEGER NOT NULL, city_name TEXT NOT NULL, city_id TEXT NOT NULL, is_first_call INTEGER NOT NULL,
  number TEXT NOT NULL, manager_phone TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS listings (
  id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, msg_type INTEGER NOT NULL,
  start_code TEXT NOT NULL, start_city TEXT NOT NULL, end_city TEXT NOT NULL, contact TEXT NOT NULL,
  phone TEXT NOT NULL, content TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 1, user_level INTEGER NOT NULL,
  add_time INTEGER NOT NULL, origin_id INTEGER, deleted INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS listings_by_user ON listings(user_id, add_time);
CREATE INDEX IF NOT EXISTS listings_by_origin ON listings(origin_id);
CREATE TABLE IF NOT EXISTS deal_events (seq INTEGER PRIMARY KEY AUTOINCREMENT, listing_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS city_changes (
  version INTEGER PRIMARY KEY, id TEXT NOT NULL, pid TEXT NOT NULL, name TEXT NOT NULL, operation TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_messages (
  id INTEGER PRIMARY KEY, msg_type INTEGER NOT NULL, content TEXT NOT NULL, link_to TEXT NOT NULL,
  expire_type INTEGER NOT NULL, expire_days INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS weather (
  city_code TEXT NOT NULL, day INTEGER NOT NULL, min_temp INTEGER NOT NULL, max_temp INTEGER NOT NULL,
  info TEXT NOT NULL, type INTEGER NOT NULL, PRIMARY KEY (city_code, day));
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, from_id INTEGER NOT NULL, from_name TEXT NOT NULL,
  to_id INTEGER NOT NULL, text TEXT NOT NULL, add_time INTEGER NOT NULL, delivered INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS contacts (
  id INTEGER PRIMARY KEY AUTOINCREMENT, owner_id INTEGER NOT NULL, friend_id INTEGER NOT NULL, true_name TEXT NOT NULL,
  company TEXT NOT NULL, mobile TEXT NOT NULL, phone TEXT NOT NULL, fax TEXT NOT NULL, email TEXT NOT NULL,
  url TEXT NOT NULL, now_location TEXT NOT NULL, detail_addr TEXT NOT NULL, other TEXT NOT NULL,
  group_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT, reporter_id INTEGER NOT NULL, listing_id INTEGER NOT NULL,
  reason TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sms_sent (
  id INTEGER PRIMARY KEY AUTOINCREMENT, sender_id INTEGER NOT NULL, mobile TEXT NOT NULL, content TEXT NOT NULL);
)sql";

// Names each table kSchema creates, so a reset starts from empty tables; their indexes go with
// them.
constexpr const char* kDropAll = R"sql(
DROP TABLE IF EXISTS accounts; DROP TABLE IF EXISTS listings; DROP TABLE IF EXISTS deal_events;
DROP TABLE IF EXISTS city_changes; DROP TABLE IF EXISTS push_messages; DROP TABLE IF EXISTS weather;
DROP TABLE IF EXISTS meta; DROP TABLE IF EXISTS messages; DROP TABLE IF EXISTS contacts;
DROP TABLE IF EXISTS reports; DROP TABLE IF EXISTS sms_sent;
)sql";

// sqlite3_errmsg describes the last failure on this connection.
std::string LastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no database"; }

}  // namespace

std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ServiceDatabase::~ServiceDatabase() {
  for (sqlite3* reader : idleReaders_) sqlite3_close(reader);
  sqlite3_close(db_);
}

ServiceDatabase::Reader::Reader(ServiceDatabase& owner) : owner_(owner) {
  {
    std::lock_guard guard(owner_.readersLock_);
    // Pooled connections are reused last-in first-out, and the lock is released before any new
    // connection is opened.
    if (!owner_.idleReaders_.empty()) {
      db_ = owner_.idleReaders_.back();
      owner_.idleReaders_.pop_back();
      return;
    }
  }
  // If no file was recorded, because Open has not succeeded, the reader stays null.
  if (owner_.file_.empty()) return;
  // NOMUTEX drops SQLite's per-connection locking; each connection is held by one Reader at a
  // time.
  if (sqlite3_open_v2(owner_.file_.string().c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed before
    // giving up.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 5000);
}

ServiceDatabase::Reader::~Reader() {
  if (!db_) return;
  std::lock_guard guard(owner_.readersLock_);
  // The connection goes back to the pool instead of closing; ~ServiceDatabase closes the pooled
  // ones.
  owner_.idleReaders_.push_back(db_);
}

bool ServiceDatabase::Open(const std::filesystem::path& file, std::string& error) {
  if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = "cannot open " + file.string() + ": " + LastError(db_);
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
  file_ = file;
  Statement seeded(db_, "SELECT value FROM meta WHERE key = 'seeded'");
  // A 'seeded' row means an earlier seeding committed. Without it, the file is treated as new.
  if (seeded.Ok() && seeded.Step()) return true;
  return ResetToSeed(error);
}

bool ServiceDatabase::ResetToSeed(std::string& error) {
  // IMMEDIATE takes the write lock at the start, so drop, create and seed run with no other writer
  // in between.
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    error = LastError(db_);
    return false;
  }
  bool ok = Exec(db_, kDropAll) && Exec(db_, kSchema) && SeedAll(db_, NowMillis());
  if (!ok) {
    // The error is read before ROLLBACK so that it describes the failed statement rather than the
    // rollback.
    error = LastError(db_);
    Exec(db_, "ROLLBACK");
    return false;
  }
  return Exec(db_, "COMMIT");
}

}  // namespace ygz::service
