/*
 * Wraps a SQLite prepared statement. The constructor prepares it, the Bind calls attach values,
 * Step reads rows or Run executes, Reset rewinds for reuse, and the column getters read the
 * current row. Once failed_ is set by a prepare, bind or step error, Step and Run return false;
 * Reset clears failed_ only for a statement that was prepared.
 */
#include "sqlite_statement.h"

#include <string>

namespace ygz::service {

Statement::Statement(sqlite3* db, std::string_view sql) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    // Keeps Ok() false after a failed prepare and leaves only a null handle for the destructor's
    // sqlite3_finalize.
    stmt_ = nullptr;
    failed_ = true;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::int64_t value) {
  if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
  // statement runs.
  if (stmt_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    failed_ = true;
  return *this;
}

Statement& Statement::BindBlob(int index, const std::string& bytes) {
  if (stmt_ && sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    failed_ = true;
  return *this;
}

bool Statement::Step() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  // SQLITE_DONE is the normal end of rows and leaves failed_ clear; any other code marks the
  // statement failed.
  if (rc != SQLITE_DONE) failed_ = true;
  return false;
}

bool Statement::Run() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  // Run steps exactly once and also counts a returned row as success.
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  failed_ = true;
  return false;
}

void Statement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  failed_ = false;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  // A NULL column gives an empty string. The length comes from sqlite3_column_bytes, so text
  // containing zero bytes is kept whole.
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  if (!data) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Exec(sqlite3* db, std::string_view sql) {
  // sqlite3_exec needs zero-terminated text, which a string_view does not promise, so the SQL is
  // copied first.
  std::string text(sql);
  return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace ygz::service
