/*
 * Copies data from an old database into the new main database during an upgrade. SplitColumns,
 * BuildInsert and BuildUpdate turn a comma-separated column list into parameterised SQL. The two
 * copy functions select those columns through the old connection. They open the LocalStore table
 * object on mainPath only once a first row exists, then bind each row's values through RowValues.
 */
#include "store/upgrade_copy.h"

#include <sqlite3.h>

namespace ygz {

namespace {

std::string SelectColumns(LocalStore& table, std::string_view columns) {
  // The table name is bracketed, while the columns go in verbatim, so bracketed names such as
  // "[carHWDW ]" keep their inner space.
  return "SELECT " + std::string(columns) + " FROM [" + std::string(table.GetTableName()) + "]";
}

SqlParams RowValues(const SqliteStatement& row) {
  SqlParams values;
  // ColumnValue keeps each value's storage class, so the write binds the same type that was read.
  for (int column = 0; column < row.ColumnCount(); ++column) values.push_back(row.ColumnValue(column));
  return values;
}

}  // namespace

std::vector<std::string> SplitColumns(std::string_view columns) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The `<=` test makes an empty list yield one empty name. A trailing comma yields an empty last
  // name: "a,b," gives {"a","b",""}.
  while (start <= columns.size()) {
    const std::size_t comma = columns.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? columns.size() : comma;
    names.emplace_back(columns.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return names;
}

std::string BuildInsert(std::string_view table, std::string_view columns) {
  // The parameter count comes from the same split, so "Id,startCity,endCity,keyWords,Sort" gives
  // VALUES(?,?,?,?,?).
  const std::size_t count = SplitColumns(columns).size();
  std::string sql = "INSERT INTO [" + std::string(table) + "](" + std::string(columns) + ") VALUES(";
  for (std::size_t i = 0; i < count; ++i) sql += i == 0 ? "?" : ",?";
  return sql + ")";
}

std::string BuildUpdate(std::string_view table, std::string_view columns, std::string_view condition) {
  std::string sql = "UPDATE [" + std::string(table) + "] SET ";
  bool first = true;
  for (const std::string& column : SplitColumns(columns)) {
    if (!first) sql += ",";
    // For example, "a,b" with the condition "id=1" gives "UPDATE [T] SET a=?,b=? WHERE id=1".
    // Without a condition, every row is updated.
    sql += column + "=?";
    first = false;
  }
  if (!condition.empty()) sql += " WHERE " + std::string(condition);
  return sql;
}

bool CopyRowsByInsert(SqliteDb& old, LocalStore& table, const std::string& mainPath, std::string_view columns) {
  SqliteStatement rows;
  if (!rows.Prepare(old.Handle(), SelectColumns(table, columns))) return false;
  int rc = rows.Step();
  // An empty old table counts as success before the new database is opened.
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) return false;
  if (!table.Open(mainPath)) return false;
  const std::string insert = BuildInsert(table.GetTableName(), columns);
  // The loop starts from the row already stepped. A failed insert returns false, and any step
  // result other than SQLITE_ROW or SQLITE_DONE also ends in false.
  const bool copied = table.RunInTransaction([&] {
    for (; rc == SQLITE_ROW; rc = rows.Step()) {
      if (!table.ExeSQL(insert, RowValues(rows))) return false;
    }
    return rc == SQLITE_DONE;
  });
  // The table is closed whether or not the copy succeeded.
  table.Close();
  return copied;
}

bool CopyRowByUpdate(SqliteDb& old, LocalStore& table, const std::string& mainPath, std::string_view columns) {
  SqliteStatement rows;
  if (!rows.Prepare(old.Handle(), SelectColumns(table, columns))) return false;
  // Only the first row is read, and any later rows of the old table are ignored.
  const int rc = rows.Step();
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) return false;
  if (!table.Open(mainPath)) return false;
  const bool copied = table.ExeSQL(BuildUpdate(table.GetTableName(), columns), RowValues(rows));
  table.Close();
  return copied;
}

}  // namespace ygz
