// The table wrapper on real database files (copies of the templates) in
// temporary folders.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/client_log.h"
#include "store/city_tables.h"
#include "store/contact_tables.h"
#include "store/listing_tables.h"
#include "store/settings_tables.h"
#include "store/sqlite_db.h"
#include "store_test_support.h"
#include "support/temp_dir.h"

namespace {

using ygz::test::Shell;

// Each test gets fresh copies of both template databases in its own temporary folder, so rows
// written or schema changed by one test never reach another.
class LocalStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ygz::test::CopyFile(ygz::test::MainTemplate(), dir_ / "ygz.db3");
    ygz::test::CopyFile(ygz::test::SecondTemplate(), dir_ / "ygz1.db3");
  }
  std::string Main() const { return (dir_ / "ygz.db3").string(); }
  std::string Second() const { return (dir_ / "ygz1.db3").string(); }

  ygz::test::TempDir dir_;
};

// Open runs the filtered, sorted query and loads the first row into the fields. MoveNext returns
// true even when it steps from the last row onto the end, and only a move beyond that returns
// false.
TEST_F(LocalStoreTest, WalksTheRowsInFilterAndSortOrderAndStopsPastTheEnd) {
  ygz::ToolsSetTable tools;
  // The ? is bound from the value list rather than written into the SQL.
  tools.SetFilter("isMainmenu = ?", {std::int64_t{1}});
  tools.SetSort("sort DESC");
  ASSERT_TRUE(tools.Open(Main()));
  EXPECT_EQ(tools.GetRecordCount(), 9);
  EXPECT_EQ(tools.name, "货运合同");  // sort 27, loaded by Open

  std::string names;
  int rows = 0;
  while (!tools.IsEOF()) {
    names += tools.name + ",";
    ++rows;
    ASSERT_TRUE(tools.MoveNext());
  }
  EXPECT_EQ(rows, 9);
  EXPECT_EQ(names, "货运合同,里程,地图,发布三,发布二,搜索信息,车源,货源,全部信息,");
  // Past the end: no further move, the last row's values stay.
  EXPECT_FALSE(tools.MoveNext());
  EXPECT_EQ(tools.name, "全部信息");
  EXPECT_EQ(tools.sort, 1);

  // From the end position, MovePrev goes back to the last row, not to the one before it.
  EXPECT_TRUE(tools.MovePrev());
  EXPECT_EQ(tools.name, "全部信息");
  EXPECT_TRUE(tools.MoveFirst());
  EXPECT_EQ(tools.name, "货运合同");
  // At the first row, MovePrev fails.
  EXPECT_FALSE(tools.MovePrev());
  EXPECT_TRUE(tools.MoveLast());
  EXPECT_EQ(tools.id, 11);
  EXPECT_TRUE(tools.Close());
  EXPECT_FALSE(tools.IsOpen());
  // Close also forgets the file path.
  EXPECT_TRUE(tools.Path().empty());
}

TEST_F(LocalStoreTest, AnEmptyResultIsAtTheEndAndLoadsNothing) {
  ygz::CityListTable cities;
  cities.Name = "unchanged";
  // The quote and semicolon are bound as a value, so the filter simply matches nothing and
  // CityList is left intact, as the final row count shows.
  cities.SetFilter("Name = ?", {std::string("no such place'; DROP TABLE CityList; --")});
  ASSERT_TRUE(cities.Open(Main()));
  EXPECT_TRUE(cities.IsEOF());
  EXPECT_EQ(cities.GetRecordCount(), 0);
  // With no row to load, the fields keep whatever the caller put in them.
  EXPECT_EQ(cities.Name, "unchanged");
  EXPECT_FALSE(cities.MoveNext());
  EXPECT_TRUE(cities.IsEOF());
  EXPECT_EQ(Shell(Main(), "SELECT count(*) > 3000 FROM CityList"), "1\n");
}

TEST_F(LocalStoreTest, OpenFailsOnMissingFilesAndTablesWithoutCreatingAnything) {
  ygz::ToolsSetTable tools;
  const std::string missing = (dir_ / "missing.db3").string();
  // Open must not create the file it failed to find.
  EXPECT_FALSE(tools.Open(missing));
  EXPECT_FALSE(tools.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(missing));

  ygz::AddressBookTable book;  // the second database has no AddressBook
  EXPECT_FALSE(book.Open(Second()));
  EXPECT_FALSE(book.IsOpen());
  // GetFieldCount counts the class's own fields and works even after a failed open, while
  // TableColumnCount reads the opened table. For AddressBook both are 15.
  EXPECT_EQ(book.GetFieldCount(), 15);
  ASSERT_TRUE(book.Open(Main()));
  EXPECT_EQ(book.TableColumnCount(), 15);

  ASSERT_TRUE(tools.Open(Main()));
  // A second Open on a wrapper that is already open is refused.
  EXPECT_FALSE(tools.Open(Main()));  // already open
}

TEST_F(LocalStoreTest, ExeSqlRunsTheFirstStatementOnly) {
  ygz::UsersTable users;
  ASSERT_TRUE(users.Open(Main()));
  // Only the first statement is prepared and run. The text after the semicolon is dropped, so
  // LinkMan stays NULL.
  EXPECT_TRUE(users.ExeSQL("UPDATE Users SET LoginName = 'first'; UPDATE Users SET LinkMan = 'second'"));
  EXPECT_EQ(Shell(Main(), "SELECT LoginName, LinkMan FROM Users"), "first|NULL\n");
  EXPECT_FALSE(users.ExeSQL("UPDATE NoSuchTable SET x = 1"));
  users.Close();
  // After Close, ExeSQL has no connection and returns false.
  EXPECT_FALSE(users.ExeSQL("UPDATE Users SET LoginName = 'closed'"));
}

TEST_F(LocalStoreTest, TextsWithQuotesSemicolonsAndMarkupStoreAndReadBackUnchanged) {
  const std::string nasty = "郑州'金水\"区; DROP TABLE SearchHistory; -- <font color=red>急</font> \\ %s %d";
  ygz::SearchHistoryTable searches;
  ASSERT_TRUE(searches.Open(Main()));
  // AddNew starts a pending row, and Update writes the fields set after it as one insert.
  ASSERT_TRUE(searches.AddNew());
  searches.Id = 7;
  searches.startCity = nasty;
  searches.endCity = "洛阳";
  searches.KeyWords = "钢材;'\"";
  searches.Sort = 3;
  searches.addtime = "2024-05-01 08:00:00";
  ASSERT_TRUE(searches.Update());
  searches.Close();

  searches.SetFilter("startCity = ? AND KeyWords = ?", {nasty, std::string("钢材;'\"")});
  ASSERT_TRUE(searches.Open(Main()));
  ASSERT_EQ(searches.GetRecordCount(), 1);
  EXPECT_EQ(searches.startCity, nasty);
  EXPECT_EQ(searches.Id, 7);
  EXPECT_EQ(searches.Sort, 3);
  // Comparing hex output shows that the bytes in the file equal the C++ string exactly, with no
  // escaping or re-encoding.
  EXPECT_EQ(Shell(Main(), "SELECT hex(startCity) FROM SearchHistory"), ygz::test::Hex(nasty) + "\n");

  const auto count = searches.QueryScalar("SELECT count(*) FROM SearchHistory WHERE endCity = ?", {std::string("洛阳")});
  ASSERT_TRUE(count.has_value());
  EXPECT_EQ(ygz::SqlValueToInt(*count), 1);
  // A query that returns no row yields an empty optional rather than a default value.
  EXPECT_FALSE(searches.QueryScalar("SELECT Id FROM SearchHistory WHERE Id = 99").has_value());
}

TEST_F(LocalStoreTest, OpeningHistoryAddsTheTwoColumnsWithoutTheBlank) {
  ygz::HistoryTable history;
  ASSERT_TRUE(history.Open(Main()));
  history.Close();
  // Opening the table alone adds the two columns and takes t_history to 36 columns. The two at cid
  // 34 and 35 are named without a trailing space.
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM pragma_table_info('t_history')"), "36\n");
  EXPECT_EQ(Shell(Main(), "SELECT name || ':' || type FROM pragma_table_info('t_history') WHERE cid >= 34"),
            "carHWDW:TEXT\ncarCYXX:TEXT\n");

  // From then on the class reads and writes them, here by position-free insert.
  ASSERT_TRUE(history.Open(Main()));
  EXPECT_EQ(history.TableColumnCount(), 36);
  ASSERT_TRUE(history.AddNew());
  history.carHWDW = "吨";
  history.carCYXX = "三不超";
  history.Content = "郑州到洛阳";
  ASSERT_TRUE(history.Update());
  // The bracketed name with a trailing space is a different column that is already in the table.
  // It stays NULL, so the fields write only to the added columns. DealState, which is never set
  // here, reads back as 0.
  EXPECT_EQ(Shell(Main(), "SELECT carHWDW, carCYXX, quote([carHWDW ]), Content, DealState FROM t_history"),
            "吨|三不超|NULL|郑州到洛阳|0\n");
}

TEST_F(LocalStoreTest, ColumnsMissingFromTheTableAreAddedAndFilled) {
  ygz::SqliteDb db;
  ASSERT_TRUE(db.Open(Main()));
  // Distance is rebuilt with only Address1 and one row, so Address2 and Distance are missing when
  // the wrapper opens it.
  ASSERT_TRUE(db.ExecuteScript("DROP TABLE Distance; CREATE TABLE Distance (Address1 TEXT);"
                               "INSERT INTO Distance VALUES ('郑州');"));
  db.Close();

  ygz::DistanceTable distance;
  ASSERT_TRUE(distance.Open(Main()));
  EXPECT_EQ(distance.Address1, "郑州");
  EXPECT_EQ(distance.Distance, "");
  // The added columns are filled with empty text, not left NULL, as quote shows.
  EXPECT_EQ(Shell(Main(), "SELECT Address1, quote(Address2), quote(Distance) FROM Distance"), "郑州|''|''\n");
}

TEST_F(LocalStoreTest, AnIndexTheTableDeclaresIsMadeInAFileWithoutIt) {
  const std::string index = "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'AddressBook_ID'";
  const std::string made = Shell(Main(), index);
  // The template's own index text has no brackets.
  EXPECT_EQ(made, "CREATE INDEX AddressBook_ID ON AddressBook(AddressBookID, UserID)\n");
  ygz::SqliteDb db;
  ASSERT_TRUE(db.Open(Main()));
  ASSERT_TRUE(db.ExecuteScript("DROP INDEX AddressBook_ID;"
                               "INSERT INTO AddressBook (AddressBookID, FriendName, UserID) VALUES (74, '王立新', 7);"));
  db.Close();

  ygz::AddressBookTable book;
  book.SetFilter("UserID = ? AND AddressBookID = ?", {std::int64_t{7}, std::int64_t{74}});
  ASSERT_TRUE(book.Open(Main()));
  EXPECT_EQ(book.FriendName, "王立新");
  book.Close();
  // After the index is dropped, Open makes it again. The bracketed names show this text was
  // written by the wrapper, and the query plan confirms the index is used.
  EXPECT_EQ(Shell(Main(), index), "CREATE INDEX [AddressBook_ID] ON [AddressBook](AddressBookID, UserID)\n");
  EXPECT_NE(Shell(Main(), "EXPLAIN QUERY PLAN SELECT * FROM AddressBook WHERE UserID = 7 AND AddressBookID = 74")
                .find("USING INDEX AddressBook_ID"),
            std::string::npos);
  // Opened again, nothing changes.
  ASSERT_TRUE(book.Open(Main()));
  book.Close();
  // Reopening with the index present adds no second one.
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'AddressBook'"),
            "1\n");
}

TEST_F(LocalStoreTest, ColumnNamesMatchFieldsWhateverTheirCase) {
  // SQLite names ignore case; the field Id finds a column called id.
  ygz::SqliteDb db;
  ASSERT_TRUE(db.Open(Main()));
  // Id is renamed to lower case after the row is inserted, so the fields must find their columns
  // without regard to case.
  ASSERT_TRUE(db.ExecuteScript("INSERT INTO CityListMy (Name, Id, [Index]) VALUES ('郑州', 4101, 2);"
                               "ALTER TABLE CityListMy RENAME COLUMN Id TO id;"));
  db.Close();
  ygz::CityListMyTable mine;
  ASSERT_TRUE(mine.Open(Main()));
  EXPECT_EQ(mine.Id, 4101);
  EXPECT_EQ(mine.Index, 2);
  // Three columns means no extra Id column was added next to id.
  EXPECT_EQ(mine.TableColumnCount(), 3);
}

TEST_F(LocalStoreTest, ThousandsOfInsertsKeepEveryRowId) {
  ygz::AddressGroupTable groups;
  ASSERT_TRUE(groups.Open(Main()));
  constexpr int kInserts = 6000;
  // All inserts run inside one transaction, and returning false from the lambda aborts it.
  ASSERT_TRUE(groups.RunInTransaction([&] {
    for (int i = 0; i < kInserts; ++i) {
      if (!groups.AddNew()) return false;
      groups.GroupID = 100 + i;
      groups.GroupName = "组" + std::to_string(i);
      if (!groups.Update()) return false;
    }
    return true;
  }));
  // The template holds 2 groups, so 6000 inserts give 6002 rows and row ids 1 to 6002. Position
  // counts from 1 and is left on the last insert.
  ASSERT_EQ(groups.RowCount(), kInserts + 2);
  ASSERT_EQ(groups.RowIds().size(), static_cast<std::size_t>(kInserts + 2));
  EXPECT_EQ(groups.Position(), kInserts + 2);
  for (int i = 0; i < kInserts + 2; ++i) EXPECT_EQ(groups.RowIds()[static_cast<std::size_t>(i)], i + 1);

  // Positions 1 and 2 are the template rows, so insert i sits at position i + 3. Position 5003 is
  // insert 5000, with GroupID 100 + 5000 = 5100. The highest GroupID is 100 + 5999 = 6099.
  ASSERT_TRUE(groups.MoveTo(5003));  // row 5003 is insert 5000
  EXPECT_EQ(groups.GroupID, 5100);
  EXPECT_EQ(groups.GroupName, "组5000");
  EXPECT_EQ(Shell(Main(), "SELECT count(*), max(GroupID) FROM t_addressGroup"), "6002|6099\n");
}

TEST_F(LocalStoreTest, DeleteKeepsTheIdAndMovingBackToItLoadsNothing) {
  ygz::AddressGroupTable groups;
  ASSERT_TRUE(groups.Open(Main()));
  ASSERT_TRUE(groups.MoveTo(2));
  EXPECT_EQ(groups.GroupName, "合作伙伴");
  // Delete removes row 2 from the file but keeps its id in the wrapper's list of rows.
  ASSERT_TRUE(groups.Delete());
  EXPECT_EQ(Shell(Main(), "SELECT * FROM t_addressGroup"), "1|我的好友\n");

  ASSERT_TRUE(groups.MovePrev());
  EXPECT_EQ(groups.GroupName, "我的好友");
  // Moving back to the deleted id keeps the position and the id but finds no row. Numeric fields
  // therefore read 0 and text fields read empty.
  ASSERT_TRUE(groups.MoveNext());
  EXPECT_EQ(groups.Position(), 2);
  EXPECT_EQ(groups.CurrentRowId(), 2);
  EXPECT_EQ(groups.GroupID, 0);
  EXPECT_EQ(groups.GroupName, "");
}

TEST_F(LocalStoreTest, AnInsertSqliteRejectsIsReportedAndNotListed) {
  ygz::SqliteDb db;
  ASSERT_TRUE(db.Open(Main()));
  // A unique index on GroupID makes an insert with an existing value fail.
  ASSERT_TRUE(db.Execute("CREATE UNIQUE INDEX unique_group ON t_addressGroup (GroupID)"));
  db.Close();

  ygz::AddressGroupTable groups;
  ASSERT_TRUE(groups.Open(Main()));
  ASSERT_TRUE(groups.AddNew());
  groups.GroupID = 1;  // taken
  groups.GroupName = "重复";
  // The rejected insert is not added to the row list, and it also clears the pending row. A second
  // Update then has nothing to write, while AddNew still works.
  EXPECT_FALSE(groups.Update());
  EXPECT_EQ(groups.RowCount(), 2);
  EXPECT_FALSE(groups.Update());  // nothing pending any more
  EXPECT_TRUE(groups.AddNew());
}

TEST_F(LocalStoreTest, AFailedTransactionLeavesNothingBehind) {
  ygz::ToolsSetTable tools;
  ASSERT_TRUE(tools.Open(Main()));
  const std::string before = Shell(Main(), "SELECT count(*) FROM ToolsSet");
  ASSERT_NE(before, "0\n");
  // The DELETE succeeds but the insert into a missing table fails. The lambda returns false, so
  // the whole transaction is rolled back.
  EXPECT_FALSE(tools.RunInTransaction([&] {
    return tools.ExeSQL("DELETE FROM ToolsSet") && tools.ExeSQL("INSERT INTO NoSuchTable VALUES (1)");
  }));
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM ToolsSet"), before);
  EXPECT_TRUE(tools.RunInTransaction([&] { return tools.ExeSQL("DELETE FROM ToolsSet WHERE id > ?", {std::int64_t{10}}); }));
  // Removing ids above 10 leaves 10 rows of the template.
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM ToolsSet"), "10\n");
}

TEST_F(LocalStoreTest, EveryFailedStatementIsLoggedOnceWithSqlitesMessage) {
  std::vector<std::string> lines;
  // The sink collects each log line. It captures lines by reference, which is why it is reset at
  // the end, before lines goes out of scope.
  ygz::ClientLog::Instance().SetSink([&](std::string_view text) { lines.emplace_back(text); });
  ygz::CityListTable cities;
  ASSERT_TRUE(cities.Open(Main()));
  const struct {
    const char* sql;
    ygz::SqlParams params;
    const char* message;
  } cases[] = {
      {"insert into NoSuchTable values (1)", {}, "no such table: NoSuchTable"},                          // prepare
      {"insert into CityList (Id, Name) values (1, NULL)", {}, "NOT NULL constraint failed: CityList.Name"},  // step
      {"select ?", {std::int64_t{1}, std::int64_t{2}}, "column index out of range"},  // bind: one value too many
  };
  // Each case fails at a different stage: prepare, step or bind. Each must produce exactly one log
  // line that starts with "sqlite: ", holds SQLite's message and ends in a newline.
  for (const auto& c : cases) {
    lines.clear();
    const bool ran = cities.ExeSQL(c.sql, c.params);
    EXPECT_FALSE(ran) << c.sql;
    ASSERT_EQ(lines.size(), 1u) << c.sql;
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].starts_with("sqlite: ") && lines[0].ends_with("\n")) << lines[0];
  }
  lines.clear();
  // A statement that succeeds writes nothing to the log.
  EXPECT_TRUE(cities.ExeSQL("update CityList set Name = Name where Id = 4101"));
  EXPECT_TRUE(lines.empty());
  ygz::ClientLog::Instance().SetSink(nullptr);
}

TEST_F(LocalStoreTest, WritersWaitForAnotherConnectionsLock) {
  ygz::SqliteDb holder;
  ASSERT_TRUE(holder.Open(Second()));
  // BEGIN IMMEDIATE takes the write lock on the second database, and the thread below releases it
  // by committing after 300 ms.
  ASSERT_TRUE(holder.Execute("BEGIN IMMEDIATE"));
  ASSERT_TRUE(holder.Execute("INSERT INTO T_ALLINFO (ID, userID, msgType, state, userLevel, addTime) "
                             "VALUES (1, 1, 1, 1, 1, 0)"));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(holder.Execute("COMMIT"));
  });

  ygz::AllInfoTable feed;
  ASSERT_TRUE(feed.Open(Second()));
  // This insert runs while the lock is still held. It returns true only if the write waits for the
  // other connection instead of failing at once.
  const bool written = feed.ExeSQL("INSERT INTO [T_ALLINFO] (ID, userID, msgType, state, userLevel, addTime) "
                                   "VALUES (?, 2, 2, 1, 1, ?)",
                                   {std::int64_t{5000000000}, 1714521600000.0});
  release.join();
  EXPECT_TRUE(written);
  feed.SetSort("ID DESC");
  // Requery runs the query again with the new sort, so the row with the largest ID is loaded
  // first.
  ASSERT_TRUE(feed.Requery());
  EXPECT_EQ(feed.RowCount(), 2);
  EXPECT_EQ(feed.ID, 5000000000);  // 64-bit ids survive
  EXPECT_DOUBLE_EQ(feed.addTime, 1714521600000.0);
}

}  // namespace
