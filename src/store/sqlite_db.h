#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/sql_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ygz {

// How long a connection waits for another connection's lock before a
// statement gives up with "database is locked".
inline constexpr int kBusyTimeoutMs = 5000;

// One prepared statement; finalised when the object goes.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Prepares the first statement of the text; the rest is ignored.
  [[nodiscard]] bool Prepare(sqlite3* db, std::string_view sql);
  // Binds the values to parameters first, first + 1, ...
  [[nodiscard]] bool Bind(const SqlParams& params, int first = 1);
  [[nodiscard]] bool BindValue(int index, const SqlValue& value);
  // SQLite's result code: SQLITE_ROW, SQLITE_DONE or an error.
  int Step();
  void Reset();
  void Finalize();

  bool IsPrepared() const { return statement_ != nullptr; }
  int ColumnCount() const;
  std::string ColumnName(int column) const;
  // A NULL reads as the empty text, 0 or 0.0.
  std::string ColumnText(int column) const;
  // The same text without a copy: valid until the next Step or Reset
  // (for loops over many rows).
  std::string_view ColumnTextView(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  Blob ColumnBlob(int column) const;
  // The value with its own storage class.
  SqlValue ColumnValue(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// One connection to a database file. Every connection waits kBusyTimeoutMs
// for locks held by other connections.
class SqliteDb {
 public:
  enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly };

  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Path in UTF-8. ReadWrite and ReadOnly never create a file.
  [[nodiscard]] bool Open(const std::string& path, Mode mode = Mode::ReadWrite);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }
  // True between BEGIN and COMMIT or ROLLBACK.
  bool InTransaction() const;

  // Runs the first statement of the text with the values bound; true when
  // it completed or returned a row.
  [[nodiscard]] bool Execute(std::string_view sql, const SqlParams& params = {});
  // Runs every statement of the text (no parameters).
  [[nodiscard]] bool ExecuteScript(const std::string& sql);
  // The first column of the first row; nothing when the statement fails or
  // returns no row.
  [[nodiscard]] std::optional<SqlValue> QueryScalar(std::string_view sql, const SqlParams& params = {});
  std::int64_t LastInsertRowId() const;
  std::string LastError() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace ygz
