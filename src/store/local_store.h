#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "store/sql_value.h"
#include "store/sqlite_db.h"

namespace ygz {

// A record-set cursor over one table of a database file, with the table's
// columns bound to members of a small class per table. Opening a table
// object opens its own connection, checks the table's columns against the
// bound fields (adding missing ones), and loads the ids of the rows that
// match the filter in the sort order; moving the cursor loads one row into
// the bound members. A table object belongs to one thread.
//
// Usual reading loop: construct, Open(path), then while !IsEOF() read the
// members and MoveNext(), then Close().
class LocalStore {
 public:
  enum class FieldType { Text = 1, Int = 2, Double = 3, LongBinary = 4 };

  virtual ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  virtual std::string_view GetTableName() const = 0;
  virtual int GetFieldCount() const = 0;

  // Opens the existing file (path in UTF-8; never creates it) and runs
  // Requery. False, and closed, on a missing file, a missing table or an
  // unreadable schema.
  [[nodiscard]] bool Open(const std::string& path);
  // Open without loading any row ids: for ReadAll.
  [[nodiscard]] bool OpenWithoutRows(const std::string& path);
  bool IsOpen() const { return open_; }
  bool Close();

  // Loads the row ids that match the filter in the sort order and moves to
  // the first row. Runs the schema check once per Open. Reserves room for
  // the ids it found (plus a spare for inserts), not for the whole table.
  [[nodiscard]] bool Requery();
  // Rows that match the filter, 0 on failure.
  int GetRecordCount();
  // Every row that matches the filter, in the sort order, loaded into the
  // bound members one after the other for visit: one statement (one file
  // lock, no row lookup by id), for lists read whole. The cursor does not
  // move. False when the rows could not all be read.
  [[nodiscard]] bool ReadAll(const std::function<void()>& visit);

  bool MoveTo(int n);
  bool MoveFirst();
  bool MoveLast();
  bool MoveNext();
  bool MovePrev();
  bool IsEOF() const;

  // Clears the bound members for a new row; Update inserts them.
  [[nodiscard]] bool AddNew();
  [[nodiscard]] bool Update();
  // Deletes the current row. Its id stays in the list; moving back to it
  // loads nothing and clears the members.
  [[nodiscard]] bool Delete();

  // Runs the first statement of the text (the rest is ignored); true when it
  // completed or returned a row. Values go in as bound parameters.
  [[nodiscard]] bool ExeSQL(std::string_view sql, const SqlParams& params = {});
  // Runs every statement of a script (no parameters).
  [[nodiscard]] bool ExecuteScript(const std::string& sql);
  // One value from one statement; nothing on failure or no row.
  [[nodiscard]] std::optional<SqlValue> QueryScalar(std::string_view sql, const SqlParams& params = {});
  // Runs work inside one transaction: committed when work returns true,
  // rolled back otherwise or when the commit fails.
  [[nodiscard]] bool RunInTransaction(const std::function<bool()>& work);
  // Runs work inside one read transaction, so that its statements share one
  // file lock instead of taking it each; inside a transaction already open
  // it simply runs. Returns what work returns.
  bool RunInReadTransaction(const std::function<bool()>& work);

  // SQL condition after " WHERE " (empty: none) with its bound values, and
  // ordering after " ORDER BY " (empty: none; a column list written by code,
  // may end in "limit n,m"). Take effect at the next Open or Requery.
  void SetFilter(std::string condition, SqlParams params = {});
  void SetSort(std::string order);
  const std::string& Filter() const { return filter_; }
  const std::string& Sort() const { return sort_; }

  const std::string& Path() const { return path_; }
  int RowCount() const { return row_count_; }
  int Position() const { return position_; }
  // Columns the table had when the schema check ran, plus those it added.
  int TableColumnCount() const { return table_column_count_; }
  // ROWID of the current row; 0 past the end or before Requery.
  std::int64_t CurrentRowId() const;
  // ROWIDs found by the last Requery, then those inserted since.
  const std::vector<std::int64_t>& RowIds() const { return row_ids_; }

 protected:
  LocalStore() = default;

  // Called once per field, in field order, by the table class's constructor.
  // Ignored when index is out of range or the name has 100 characters or more.
  void BindField(int index, std::string_view name, std::string* member);
  void BindField(int index, std::string_view name, std::int64_t* member);
  void BindField(int index, std::string_view name, double* member);
  void BindField(int index, std::string_view name, Blob* member);
  // Called by a table class's constructor for an index its reads count on:
  // the schema check makes it in a file made before it, as it adds columns.
  void DeclareIndex(std::string_view name, std::string_view columns);

 private:
  using Member = std::variant<std::monostate, std::string*, std::int64_t*, double*, Blob*>;
  struct Field {
    FieldType type = FieldType::Text;
    Member member;
    int column = -1;
    std::string name;
  };

  void Bind(int index, std::string_view name, FieldType type, Member member);
  bool CheckSchema();
  std::string WhereAndOrder() const;
  void ClearMembers();
  void LoadRow(const SqliteStatement& row);
  SqlValue FieldValue(const Field& field) const;
  bool InsertByName();
  bool InsertByPosition();

  SqliteDb db_;
  SqliteStatement row_statement_;
  std::vector<Field> fields_;
  std::vector<std::pair<std::string, std::string>> indexes_;  // name, columns
  bool open_ = false;
  std::string path_;
  std::string filter_;
  SqlParams filter_params_;
  std::string sort_;
  int row_count_ = 0;
  int position_ = 0;
  int table_column_count_ = 0;
  bool schema_checked_ = false;
  bool have_row_list_ = false;
  std::vector<std::int64_t> row_ids_;
  bool insert_pending_ = false;
};

}  // namespace ygz
