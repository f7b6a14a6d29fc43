/*
 * Maps the members of a derived table class onto the columns of one SQLite table and moves rows
 * between them. Constructors bind each member to a slot in fields_. Open connects and runs
 * CheckSchema, which finds each field's column by name and adds the missing ones, then Requery
 * collects the matching ROWIDs in filter and sort order. MoveTo loads one row into the members by
 * its ROWID, AddNew and Update append a row from them, and Delete removes the current one. The
 * filter, its parameters and the sort are shared by CheckSchema, Requery, ReadAll and
 * GetRecordCount.
 */
#include "store/local_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace ygz {

namespace {

constexpr std::size_t kMaxFieldNameLength = 99;
// Spare slots reserved in the ROWID list, so thousands of Update calls append without
// reallocating.
constexpr std::size_t kRowListSpare = 5000;

std::string Bracketed(std::string_view name) { return "[" + std::string(name) + "]"; }

bool SameName(std::string_view column, std::string_view field) {
  // SQLite names are case-insensitive (ASCII), so a column "id" is the
  // field "Id": treating them as different would add a column SQLite
  // refuses and leave the field empty.
  if (column.size() != field.size()) return false;
  for (std::size_t i = 0; i < column.size(); ++i) {
    // Only ASCII letters are folded; other bytes, such as those of UTF-8 names, must match
    // exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(column[i]) != lower(field[i])) return false;
  }
  return true;
}

}  // namespace

LocalStore::~LocalStore() { Close(); }

void LocalStore::Bind(int index, std::string_view name, FieldType type, Member member) {
  // Called from a derived constructor's body, GetFieldCount already answers the derived count; a
  // negative count leaves no slots, so every bind is ignored.
  if (fields_.empty()) fields_.resize(static_cast<std::size_t>(std::max(GetFieldCount(), 0)));
  if (index < 0 || index >= static_cast<int>(fields_.size()) || name.size() > kMaxFieldNameLength) return;
  // column stays -1 until CheckSchema finds the column; binding an index again replaces the
  // earlier field.
  fields_[static_cast<std::size_t>(index)] = Field{type, member, -1, std::string(name)};
}

void LocalStore::BindField(int index, std::string_view name, std::string* member) {
  Bind(index, name, FieldType::Text, member);
}
void LocalStore::BindField(int index, std::string_view name, std::int64_t* member) {
  Bind(index, name, FieldType::Int, member);
}
void LocalStore::BindField(int index, std::string_view name, double* member) {
  Bind(index, name, FieldType::Double, member);
}
void LocalStore::BindField(int index, std::string_view name, Blob* member) {
  Bind(index, name, FieldType::LongBinary, member);
}

void LocalStore::DeclareIndex(std::string_view name, std::string_view columns) {
  indexes_.emplace_back(name, columns);
}

bool LocalStore::Open(const std::string& path) {
  if (!OpenWithoutRows(path)) return false;
  if (!Requery()) {
    Close();
    return false;
  }
  return true;
}

bool LocalStore::OpenWithoutRows(const std::string& path) {
  if (open_ || db_.IsOpen()) return false;
  if (!db_.Open(path, SqliteDb::Mode::ReadWrite)) return false;
  open_ = true;
  path_ = path;
  // Takes effect only on a file without tables; elsewhere it changes nothing.
  (void)db_.Execute("PRAGMA auto_vacuum=1");
  if (!CheckSchema()) {
    Close();
    return false;
  }
  return true;
}

bool LocalStore::ReadAll(const std::function<void()>& visit) {
  // Visits every matching row in filter and sort order, loading the members before each call. The
  // row list and position are untouched, and any step error answers false after the rows already
  // visited.
  if (!open_ || (!schema_checked_ && !CheckSchema())) return false;
  SqliteStatement statement;
  if (!statement.Prepare(db_.Handle(), "SELECT * FROM " + Bracketed(GetTableName()) + WhereAndOrder()) ||
      !statement.Bind(filter_params_)) {
    return false;
  }
  int rc = SQLITE_ROW;
  while ((rc = statement.Step()) == SQLITE_ROW) {
    LoadRow(statement);
    visit();
  }
  return rc == SQLITE_DONE;
}

bool LocalStore::Close() {
  row_statement_.Finalize();
  db_.Close();
  open_ = false;
  schema_checked_ = false;
  insert_pending_ = false;
  path_.clear();
  // Bindings, filter, sort and declared indexes survive a Close; only the column mapping is reset,
  // to be found again by the next open.
  for (Field& field : fields_) field.column = -1;
  return true;
}

std::string LocalStore::WhereAndOrder() const {
  std::string text;
  // Filter and sort are inserted as raw SQL; values belong in filter_params_, bound at each query.
  if (!filter_.empty()) text += " WHERE " + filter_;
  if (!sort_.empty()) text += " ORDER BY " + sort_;
  return text;
}

bool LocalStore::CheckSchema() {
  SqliteStatement statement;
  // Only prepared, never stepped, so the column names are known without reading a row or binding
  // the filter.
  if (!statement.Prepare(db_.Handle(), "SELECT * FROM " + Bracketed(GetTableName()) + WhereAndOrder())) {
    return false;
  }
  for (Field& field : fields_) field.column = -1;
  table_column_count_ = statement.ColumnCount();
  for (int column = 0; column < table_column_count_; ++column) {
    const std::string name = statement.ColumnName(column);
    for (Field& field : fields_) {
      // Each column goes to the first unmatched field of that name, so two columns never share one
      // field.
      if (field.column == -1 && !field.name.empty() && SameName(name, field.name)) {
        field.column = column;
        break;
      }
    }
  }
  statement.Finalize();

  const std::string table = Bracketed(GetTableName());
  for (const Field& field : fields_) {
    if (field.column != -1 || field.name.empty()) continue;
    const std::string column = Bracketed(field.name);
    std::string add = "ALTER TABLE " + table + " ADD COLUMN " + column;
    std::string fill;
    switch (field.type) {
      case FieldType::Text:
        add += " TEXT";
        fill = "UPDATE " + table + " SET " + column + " = ''";
        break;
      case FieldType::Int:
        add += " Integer";
        fill = "UPDATE " + table + " SET " + column + " = 0";
        break;
      case FieldType::Double:
        add += " Double";
        fill = "UPDATE " + table + " SET " + column + " = 0.0";
        break;
      case FieldType::LongBinary:
        add += " LongBinary";
        break;
    }
    // The count grows only on a successful ALTER; Update compares it with the number of fields to
    // pick its insert form.
    if (ExeSQL(add)) ++table_column_count_;
    // An unfilled column holds NULLs, which read as empty or 0 all the same.
    if (!fill.empty()) (void)ExeSQL(fill);
  }
  // Without it the reads are slower, not wrong: a file that cannot take it
  // now (read-only, locked) is read all the same.
  for (const auto& [name, columns] : indexes_) {
    (void)ExeSQL("CREATE INDEX IF NOT EXISTS " + Bracketed(name) + " ON " + table + "(" + columns + ")");
  }
  schema_checked_ = true;
  return true;
}

int LocalStore::GetRecordCount() {
  if (!db_.IsOpen()) return 0;
  std::string sql = "SELECT COUNT (*) FROM " + Bracketed(GetTableName());
  if (!filter_.empty()) sql += " WHERE " + filter_;
  const auto count = db_.QueryScalar(sql, filter_params_);
  // Counts afresh from the table, independent of the row list; a failed query answers 0.
  return count ? static_cast<int>(SqlValueToInt(*count)) : 0;
}

bool LocalStore::Requery() {
  if (!open_) return false;
  if (!schema_checked_ && !CheckSchema()) return false;
  position_ = 1;
  row_ids_.clear();
  // shrink_to_fit drops the old list's memory before the spare is reserved for the new one.
  row_ids_.shrink_to_fit();
  have_row_list_ = true;
  // The walk itself tells how many rows match: a count before it would
  // visit every row of the filter once more, even for a page of 30.
  SqliteStatement statement;
  // A failing prepare or bind leaves an empty list, and Requery still answers true.
  if (statement.Prepare(db_.Handle(), "SELECT ROWID FROM " + Bracketed(GetTableName()) + WhereAndOrder()) &&
      statement.Bind(filter_params_)) {
    while (statement.Step() == SQLITE_ROW) row_ids_.push_back(statement.ColumnInt(0));
  }
  statement.Finalize();
  row_ids_.reserve(row_ids_.size() + kRowListSpare);
  row_count_ = static_cast<int>(row_ids_.size());
  // With no rows nothing is loaded, so the members keep whatever they held.
  if (row_count_ > 0) MoveTo(1);
  return true;
}

void LocalStore::ClearMembers() {
  for (Field& field : fields_) {
    if (auto* text = std::get_if<std::string*>(&field.member)) {
      (*text)->clear();
    } else if (auto* integer = std::get_if<std::int64_t*>(&field.member)) {
      **integer = 0;
    } else if (auto* real = std::get_if<double*>(&field.member)) {
      **real = 0.0;
    } else if (auto* blob = std::get_if<Blob*>(&field.member)) {
      (*blob)->clear();
    }
  }
}

void LocalStore::LoadRow(const SqliteStatement& row) {
  // Clearing first makes fields with no column read as empty or 0.
  ClearMembers();
  for (Field& field : fields_) {
    if (field.column < 0) continue;
    if (auto* text = std::get_if<std::string*>(&field.member)) {
      **text = row.ColumnText(field.column);
    } else if (auto* integer = std::get_if<std::int64_t*>(&field.member)) {
      **integer = row.ColumnInt(field.column);
    } else if (auto* real = std::get_if<double*>(&field.member)) {
      **real = row.ColumnDouble(field.column);
    } else if (auto* blob = std::get_if<Blob*>(&field.member)) {
      **blob = row.ColumnBlob(field.column);
    }
  }
}

bool LocalStore::MoveTo(int n) {
  if (!open_ || !have_row_list_ || insert_pending_ || n <= 0) return false;
  if (row_count_ == 0) return true;
  // Past the last row nothing is loaded and the members keep their values, but position_ still
  // moves, so IsEOF turns true. With 3 rows at row 3, MoveNext goes to 4 and answers true; a
  // second MoveNext answers false.
  if (n <= row_count_) {
    // One statement serves every move of this connection.
    const bool prepared =
        row_statement_.IsPrepared() ||
        row_statement_.Prepare(db_.Handle(), "SELECT * FROM " + Bracketed(GetTableName()) + " WHERE ROWID = ?");
    if (prepared && row_statement_.Bind({row_ids_[static_cast<std::size_t>(n - 1)]}) &&
        row_statement_.Step() == SQLITE_ROW) {
      LoadRow(row_statement_);
    } else {
      // A ROWID no longer in the table, for example after Delete, clears the members instead.
      ClearMembers();
    }
    row_statement_.Reset();
  }
  position_ = n;
  return true;
}

bool LocalStore::MoveFirst() { return open_ && MoveTo(1); }
bool LocalStore::MoveLast() { return open_ && MoveTo(row_count_); }

bool LocalStore::MoveNext() {
  if (position_ > row_count_) return false;
  return MoveTo(position_ + 1);
}

bool LocalStore::MovePrev() {
  if (position_ <= 1) return false;
  return MoveTo(position_ - 1);
}

bool LocalStore::IsEOF() const { return row_count_ == 0 || position_ > row_count_; }

std::int64_t LocalStore::CurrentRowId() const {
  if (position_ < 1 || position_ > static_cast<int>(row_ids_.size())) return 0;
  return row_ids_[static_cast<std::size_t>(position_ - 1)];
}

bool LocalStore::AddNew() {
  if (!open_ || fields_.empty() || insert_pending_) return false;
  ClearMembers();
  // While an insert is pending, MoveTo and Delete refuse, and only Update clears it.
  insert_pending_ = true;
  return true;
}

SqlValue LocalStore::FieldValue(const Field& field) const {
  if (auto* const* text = std::get_if<std::string*>(&field.member)) return **text;
  if (auto* const* integer = std::get_if<std::int64_t*>(&field.member)) return **integer;
  if (auto* const* real = std::get_if<double*>(&field.member)) return **real;
  if (auto* const* blob = std::get_if<Blob*>(&field.member)) {
    // An empty blob is written as NULL; an empty string stays ''.
    if (!(*blob)->empty()) return **blob;
  }
  return std::monostate{};
}

bool LocalStore::InsertByName() {
  std::string names;
  std::string marks;
  SqlParams values;
  for (const Field& field : fields_) {
    // Unbound slots are left out, so their columns take the table's default.
    if (field.name.empty()) continue;
    const char* separator = values.empty() ? " " : ",";
    names += separator + Bracketed(field.name);
    marks += std::string(separator) + "?";
    values.push_back(FieldValue(field));
  }
  return ExeSQL("INSERT INTO " + Bracketed(GetTableName()) + " (" + names + ") VALUES (" + marks + ")", values);
}

bool LocalStore::InsertByPosition() {
  std::string marks = "?";
  // Relies on one field per column in table order, as the bind indexes give.
  for (std::size_t i = 1; i < fields_.size(); ++i) marks += ",?";
  SqlParams values;
  for (const Field& field : fields_) values.push_back(FieldValue(field));
  return ExeSQL("INSERT INTO " + Bracketed(GetTableName()) + " VALUES(" + marks + ") ", values);
}

bool LocalStore::Update() {
  if (!open_ || fields_.empty() || !insert_pending_) return false;
  // HistoryTable on a 36-column t_history inserts by name; AddressGroupTable, with no more columns
  // than its 2 fields, inserts by position.
  const bool inserted =
      table_column_count_ > static_cast<int>(fields_.size()) ? InsertByName() : InsertByPosition();
  // Cleared even after a failed insert, so a new attempt starts with AddNew.
  insert_pending_ = false;
  if (!inserted) return false;
  if (row_ids_.size() == row_ids_.capacity()) row_ids_.reserve(row_ids_.size() + kRowListSpare);
  row_ids_.push_back(db_.LastInsertRowId());
  row_count_ = static_cast<int>(row_ids_.size());
  // The new row becomes current; the members still hold what was written.
  position_ = row_count_;
  return true;
}

bool LocalStore::Delete() {
  if (!open_ || insert_pending_ || position_ < 1 || position_ > row_count_) return false;
  // The ROWID stays in the row list until the next Requery, so row_count_ and position_ do not
  // change.
  return ExeSQL("DELETE FROM " + Bracketed(GetTableName()) + " WHERE ROWID = ?", {CurrentRowId()});
}

bool LocalStore::ExeSQL(std::string_view sql, const SqlParams& params) {
  return open_ && db_.Execute(sql, params);
}

bool LocalStore::ExecuteScript(const std::string& sql) { return open_ && db_.ExecuteScript(sql); }

std::optional<SqlValue> LocalStore::QueryScalar(std::string_view sql, const SqlParams& params) {
  if (!open_) return std::nullopt;
  return db_.QueryScalar(sql, params);
}

bool LocalStore::RunInTransaction(const std::function<bool()>& work) {
  // BEGIN IMMEDIATE fails inside an open transaction, so nested calls answer false without running
  // work.
  if (!open_ || !db_.Execute("BEGIN IMMEDIATE")) return false;
  if (work() && db_.Execute("COMMIT")) return true;
  // When SQLite has rolled back by itself there is nothing left to undo.
  (void)db_.Execute("ROLLBACK");
  return false;
}

bool LocalStore::RunInReadTransaction(const std::function<bool()>& work) {
  // Inside a transaction, when closed, or when BEGIN fails, work runs alone and its result is
  // returned.
  if (!open_ || db_.InTransaction() || !db_.Execute("BEGIN")) return work();
  const bool done = work();
  // A read transaction has nothing to undo; ending it releases the lock.
  if (!db_.Execute("COMMIT")) (void)db_.Execute("ROLLBACK");
  return done;
}

void LocalStore::SetFilter(std::string condition, SqlParams params) {
  // Takes effect at the next Requery, ReadAll or GetRecordCount; the current row list stays.
  filter_ = std::move(condition);
  filter_params_ = std::move(params);
}

void LocalStore::SetSort(std::string order) { sort_ = std::move(order); }

}  // namespace ygz
