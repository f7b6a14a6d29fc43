/*
 * Wraps SQLite's C interface in two owners, SqliteDb for a connection and SqliteStatement for a
 * prepared statement, each released in its destructor. Execute and QueryScalar prepare, bind and
 * step one statement on the connection, while ExecuteScript hands a whole text to sqlite3_exec.
 * Each failure of open, prepare, bind, step or exec is written through LogFailure, whose single
 * limiter counts repeats.
 */
#include "store/sqlite_db.h"

#include <sqlite3.h>

#include <utility>

#include "base/client_log.h"
#include "base/repeat_limiter.h"

namespace ygz {

namespace {

// Statements longer than this keep their first 200 bytes followed by "...", so a long script costs
// one short line and one short limiter key.
constexpr std::size_t kLoggedSqlBytes = 200;

// Every failed statement of the wrapper reaches the log here with SQLite's
// own message, once per kind (the message and the statement): a statement
// that fails for every row of a feed adds a line at the 10th, 100th...
// failure, not one per row. Values are bound, so the statement text holds
// none.
void LogFailure(sqlite3* db, std::string_view sql, const char* fallback = nullptr) {
  // The message is read before anything else runs on the connection, since sqlite3_errmsg reports
  // the latest call. Without a connection the fallback text is used.
  std::string kind = db ? sqlite3_errmsg(db) : (fallback ? fallback : "no connection");
  if (!sql.empty()) {
    kind += " in \"";
    kind += sql.substr(0, kLoggedSqlBytes);
    if (sql.size() > kLoggedSqlBytes) kind += "...";
    kind += '"';
  }
  // One limiter serves every connection and statement in the process. Note gives 0 for an
  // occurrence not to log, and otherwise how often this kind has been seen, which the line reports
  // once past one.
  static RepeatLimiter repeats;
  const std::uint64_t count = repeats.Note(kind);
  if (count == 0) return;
  std::string line = "sqlite: " + kind;
  if (count > 1) line += " (" + std::to_string(count) + " times)";
  line += '\n';
  ClientLog::Instance().Write(line);
}

}  // namespace

SqliteStatement::~SqliteStatement() { Finalize(); }

// The source is left empty, so only one of the two objects finalizes the statement.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    Finalize();
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

bool SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  Finalize();
  if (db == nullptr) {
    LogFailure(nullptr, sql);
    return false;
  }
  // The length lets a string_view without a terminating NUL be passed. The tail pointer is null,
  // so only the first statement of the text is prepared.
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (rc != SQLITE_OK) {
    LogFailure(db, sql);
    Finalize();
    return false;
  }
  // An empty text or a comment prepares to no statement at all.
  return statement_ != nullptr;
}

bool SqliteStatement::Bind(const SqlParams& params, int first) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (!BindValue(first + static_cast<int>(i), params[i])) return false;
  }
  return true;
}

bool SqliteStatement::BindValue(int index, const SqlValue& value) {
  if (statement_ == nullptr) return false;
  int rc = SQLITE_OK;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(statement_, index, *integer);
  } else if (const auto* real = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(statement_, index, *real);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the SqlValue may go away before Step.
    rc = sqlite3_bind_text64(statement_, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else if (const auto* blob = std::get_if<Blob>(&value)) {
    // An empty vector may have no data pointer, and binding a null pointer stores NULL; a
    // zero-length zeroblob stores an empty blob instead.
    rc = blob->empty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                       : sqlite3_bind_blob64(statement_, index, blob->data(), blob->size(), SQLITE_TRANSIENT);
  } else {
    rc = sqlite3_bind_null(statement_, index);
  }
  if (rc != SQLITE_OK) LogFailure(sqlite3_db_handle(statement_), sqlite3_sql(statement_));
  return rc == SQLITE_OK;
}

// SQLITE_ROW and SQLITE_DONE are normal results and go unlogged. A missing statement gives
// SQLITE_MISUSE without a log.
int SqliteStatement::Step() {
  if (statement_ == nullptr) return SQLITE_MISUSE;
  const int rc = sqlite3_step(statement_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(sqlite3_db_handle(statement_), sqlite3_sql(statement_));
  return rc;
}

void SqliteStatement::Reset() {
  if (statement_) sqlite3_reset(statement_);
}

void SqliteStatement::Finalize() {
  if (statement_) sqlite3_finalize(statement_);
  statement_ = nullptr;
}

int SqliteStatement::ColumnCount() const { return statement_ ? sqlite3_column_count(statement_) : 0; }

std::string SqliteStatement::ColumnName(int column) const {
  const char* name = statement_ ? sqlite3_column_name(statement_, column) : nullptr;
  return name ? std::string(name) : std::string();
}

std::string SqliteStatement::ColumnText(int column) const {
  // sqlite3_column_text is called before sqlite3_column_bytes so the count is that of the
  // converted text, and using the count keeps embedded NULs.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

// The view points into SQLite's memory and is valid only until the next Step, Reset or Finalize.
std::string_view SqliteStatement::ColumnTextView(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

Blob SqliteStatement::ColumnBlob(int column) const {
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  if (bytes == nullptr || size <= 0) return {};
  return Blob(bytes, bytes + size);
}

SqlValue SqliteStatement::ColumnValue(int column) const {
  // The column's own storage class picks the variant, so nothing is converted, and NULL gives
  // monostate.
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return ColumnInt(column);
    case SQLITE_FLOAT: return ColumnDouble(column);
    case SQLITE_TEXT: return ColumnText(column);
    case SQLITE_BLOB: return ColumnBlob(column);
    default: return std::monostate{};
  }
}

SqliteDb::~SqliteDb() { Close(); }

bool SqliteDb::Open(const std::string& path, Mode mode) {
  Close();
  int flags = SQLITE_OPEN_FULLMUTEX;
  switch (mode) {
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
  }
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a connection even when it fails, so Close releases it. With no
    // connection at all, the fallback message is logged.
    LogFailure(db_, "open " + path, "out of memory");
    Close();
    return false;
  }
  // A file locked by another connection is retried for up to kBusyTimeoutMs before SQLITE_BUSY is
  // returned.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

void SqliteDb::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteDb::Execute(std::string_view sql, const SqlParams& params) {
  SqliteStatement statement;
  if (!statement.Prepare(db_, sql) || !statement.Bind(params)) return false;
  const int rc = statement.Step();
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool SqliteDb::ExecuteScript(const std::string& sql) {
  // sqlite3_exec runs the statements in order and stops at the first error. Those before it stay
  // applied unless a transaction surrounds them.
  if (db_ != nullptr && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  LogFailure(db_, sql);
  return false;
}

std::optional<SqlValue> SqliteDb::QueryScalar(std::string_view sql, const SqlParams& params) {
  SqliteStatement statement;
  if (!statement.Prepare(db_, sql) || !statement.Bind(params)) return std::nullopt;
  // No row gives nothing, while a NULL in the first column gives a value holding monostate.
  if (statement.Step() != SQLITE_ROW || statement.ColumnCount() < 1) return std::nullopt;
  return statement.ColumnValue(0);
}

bool SqliteDb::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

std::int64_t SqliteDb::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::string SqliteDb::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

}  // namespace ygz
