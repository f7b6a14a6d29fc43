// Database bootstrap and upgrade on real files in temporary folders.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "store/database_bootstrap.h"
#include "store/file_template_source.h"
#include "store/listing_tables.h"
#include "store/settings_tables.h"
#include "store/sqlite_db.h"
#include "store/store_files.h"
#include "store/upgrade_copy.h"
#include "store_test_support.h"
#include "support/temp_dir.h"

namespace {

using Outcome = ygz::DatabaseBootstrap::Outcome;
using ygz::test::Shell;

// A failed read records a non-fatal failure naming the path and returns whatever was read, so
// later comparisons still run.
std::string FileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ygz::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

// Values of the columns, with their types, in row order, read by the shell.
std::string Quoted(const std::string& db, const std::string& table, std::string_view columns) {
  // Columns "a,b" become quote(a) || '|' || quote(b). Ordering by ROWID makes both databases list
  // their rows in insertion order.
  std::string select;
  for (const std::string& column : ygz::SplitColumns(columns)) {
    select += (select.empty() ? "quote(" : " || '|' || quote(") + column + ")";
  }
  return Shell(db, "SELECT " + select + " FROM [" + table + "] ORDER BY ROWID");
}

// Each test works in its own temporary folder. prompts_ records questions, messages and retry
// requests instead of showing them.
class BootstrapTest : public testing::Test {
 protected:
  // Members are built in declaration order, so dir_ exists before the body uses it. The install
  // folder is a subfolder that does not exist yet.
  BootstrapTest() : templates_(ygz::test::TemplateDir()) { settings_.installFolder = (dir_ / "ygz").string(); }

  // Builds a new bootstrap on every call, so a second call acts as a later program start.
  ygz::DatabaseBootstrap Bootstrap() { return ygz::DatabaseBootstrap(settings_, templates_, prompts_); }
  // Paths are read from installFolder on each call, because some tests change that folder.
  std::string Main() const { return settings_.MainDatabasePath(); }
  std::string Second() const { return settings_.SecondDatabasePath(); }
  std::string Previous() const { return settings_.PreviousDatabasePath(); }

  // A main database from before chatMsg, holding the user's data.
  void WriteOldMainDatabase(const std::string& extraSql = {}) {
    std::filesystem::create_directories(settings_.installFolder);
    ygz::test::CopyFile(ygz::test::MainTemplate(), Main());
    {
      // The scope closes this connection before the raw connection below opens the same file.
      ygz::HistoryTable history;  // an older client added carHWDW and carCYXX
      ASSERT_TRUE(history.Open(Main()));
    }
    ygz::SqliteDb db;
    ASSERT_TRUE(db.Open(Main()));
    // Dropping chatMsg makes the file outdated. The values hold quotes, double quotes, semicolons,
    // markup and non-ASCII text, so the upgrade must copy bytes exactly. extraSql runs in the same
    // script, letting a test reshape tables first.
    ASSERT_TRUE(db.ExecuteScript(R"SQL(
      DROP TABLE chatMsg;
      INSERT INTO Favorites VALUES ('9001', 2, '郑州''s "金水"', '洛阳;', '急！<b>钢材</b> 30吨; ''价格面议''',
        '1714521600000.000000', '77', '王师傅', '13800000000', 'company', '0371-1234');
      INSERT INTO Favorites VALUES ('9002', 1, '北京', '上海', 'x', '1714521600001.5', '77', '', '', 'company', '');
      INSERT INTO SearchHistory VALUES (3, '郑州', '广州''南站', '冷藏;"急"', 2, '2024-05-01 08:00:00');
      UPDATE SystemSet SET FrmFont = '微软雅黑', FrmFontSize = 24, KeyWords = '钢材;''煤"', KeyWordFont = '楷体',
        regionalFontColor = 'AABBCC', CityVersion = 9, SoftwareUpgradePath = 'C:\新''版\', GroupID = 5;
      INSERT INTO t_history (ID, MsgType, releaseType, startCity, endCity, goodsLC, [carHWDW ], [carCYXX ], carHWDW,
        carCYXX, Content, AddTime, Userid, InfoId, Contact1, Phone1, isAutoRelease, AutoReleaseTime, AutoReleaseCount,
        DealState)
        VALUES (41, 2, 1, '郑州', '西安', '500', '吨''', '老', '方', '三不超;', '郑州到西安 "急" ''货''; 电话',
        '2024-05-01 09:30:00', 77, 123456, '李''四', '139', 1, 30, 5, 2);
      UPDATE Users SET id = 1, LoginName = '张''三"', LoginPass = 'YWJj+/==', IsNotRememberPass = 0,
        IsNotAutoLogin = 1, isBootStart = 1, IdentityCard = '41010119900101001X', CompanyName = '郑州;物流',
        LinkMan = '张三', IsNotRemberUser = '0';
      INSERT INTO AddressBook (AddressBookID, FriendName) VALUES (1, '旧联系人');
      INSERT INTO Draftbox (id, content) VALUES (1, '旧草稿');
    )SQL" + extraSql));
  }

  // Declared first so the folder exists before the constructor body fills settings_.
  ygz::test::TempDir dir_;
  ygz::StoreSettings settings_;
  ygz::FileTemplateSource templates_;
  ygz::test::RecordingPrompts prompts_;
};

// The first start copies both templates byte for byte. A later start keeps the user's change,
// writes no upgrade copy and asks nothing.
TEST_F(BootstrapTest, AFirstStartWritesBothTemplatesAndALaterStartKeepsThem) {
  auto bootstrap = Bootstrap();
  EXPECT_EQ(bootstrap.PrepareMainDatabase(), Outcome::Written);
  EXPECT_EQ(bootstrap.PrepareSecondDatabase(), Outcome::Written);
  EXPECT_EQ(FileBytes(Main()), FileBytes(ygz::test::MainTemplate()));
  EXPECT_EQ(FileBytes(Second()), FileBytes(ygz::test::SecondTemplate()));

  // Checks that the written file opens as a database; the temporary connection closes at the end
  // of the statement.
  ASSERT_TRUE(ygz::SqliteDb().Open(Main()));
  {
    ygz::SqliteDb db;
    ASSERT_TRUE(db.Open(Main()));
    ASSERT_TRUE(db.Execute("UPDATE Users SET LoginName = 'kept'"));
  }
  EXPECT_EQ(bootstrap.PrepareMainDatabase(), Outcome::Kept);
  EXPECT_EQ(bootstrap.PrepareSecondDatabase(), Outcome::Kept);
  EXPECT_EQ(Shell(Main(), "SELECT LoginName FROM Users"), "kept\n");
  EXPECT_FALSE(std::filesystem::exists(Previous()));
  EXPECT_TRUE(prompts_.questions.empty());
  EXPECT_TRUE(prompts_.messages.empty());
}

// The second database is only checked for presence. A file holding other content is kept, and one
// that is missing is written again from its template.
TEST_F(BootstrapTest, AMissingSecondDatabaseIsWrittenAgainAnOutdatedOneIsLeftAlone) {
  std::filesystem::create_directories(settings_.installFolder);
  ygz::test::CopyFile(ygz::test::MainTemplate(), Second());  // not what the second template holds
  EXPECT_EQ(Bootstrap().PrepareSecondDatabase(), Outcome::Kept);
  EXPECT_EQ(FileBytes(Second()), FileBytes(ygz::test::MainTemplate()));

  std::filesystem::remove(Second());
  EXPECT_EQ(Bootstrap().PrepareSecondDatabase(), Outcome::Written);
  EXPECT_EQ(FileBytes(Second()), FileBytes(ygz::test::SecondTemplate()));
}

// A plain file named blocker stands where a folder must be created, so creating it fails. Whether
// the answer is yes or no, neither database is written, and each of the two calls asks once.
TEST_F(BootstrapTest, AFolderThatCannotBeCreatedAsksWhetherToGoOn) {
  std::ofstream(dir_ / "blocker") << "a file where a folder should be";
  settings_.installFolder = (dir_ / "blocker" / "ygz").string();
  for (const bool yes : {true, false}) {
    // Fresh prompts for each answer, so the question count starts at zero.
    ygz::test::RecordingPrompts prompts(yes);
    ygz::DatabaseBootstrap bootstrap(settings_, templates_, prompts);
    EXPECT_EQ(bootstrap.PrepareMainDatabase(), Outcome::NotWritten);
    EXPECT_EQ(bootstrap.PrepareSecondDatabase(), Outcome::NotWritten);
    ASSERT_EQ(prompts.questions.size(), 2u);
    EXPECT_EQ(prompts.questions[0], "创建路径\"" + settings_.installFolder + "\"失败！是否继续?");
    EXPECT_TRUE(prompts.messages.empty());
  }
}

TEST_F(BootstrapTest, AnOutdatedMainDatabaseIsReplacedAndTheUsersDataCarriedOverByteForByte) {
  WriteOldMainDatabase();
  std::filesystem::create_directories(settings_.installFolder);
  // A stale copy at Previous must be overwritten by the old main database's bytes.
  std::ofstream(Previous()) << "an older upgrade copy";
  const std::string oldBytes = FileBytes(Main());

  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Upgraded);
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_EQ(FileBytes(Previous()), oldBytes);  // the older copy was replaced
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM sqlite_master WHERE name = 'chatMsg'"), "1\n");

  // Each copied table is compared column by column through quote(), so both the values and their
  // types must match the old file.
  EXPECT_EQ(Quoted(Main(), "Favorites", ygz::kFavoritesCopyColumns),
            Quoted(Previous(), "Favorites", ygz::kFavoritesCopyColumns));
  // addtime and the unspaced carHWDW and carCYXX columns are compared as well.
  const std::string searchColumns = std::string(ygz::kSearchHistoryCopyColumns) + ",addtime";
  EXPECT_EQ(Quoted(Main(), "SearchHistory", searchColumns), Quoted(Previous(), "SearchHistory", searchColumns));
  EXPECT_EQ(Quoted(Main(), "SystemSet", ygz::kSystemSetCopyColumns),
            Quoted(Previous(), "SystemSet", ygz::kSystemSetCopyColumns));
  const std::string historyColumns = std::string(ygz::kHistoryCopyColumns) + ",carHWDW,carCYXX";
  EXPECT_EQ(Quoted(Main(), "t_history", historyColumns), Quoted(Previous(), "t_history", historyColumns));
  EXPECT_EQ(Quoted(Main(), "Users", ygz::kUsersCopyColumns), Quoted(Previous(), "Users", ygz::kUsersCopyColumns));

  // Spot checks that the comparison saw the user's texts.
  EXPECT_EQ(Shell(Main(), "SELECT hex(msgcontent) FROM Favorites WHERE ID = '9001'"),
            ygz::test::Hex("急！<b>钢材</b> 30吨; '价格面议'") + "\n");
  // Shell separates columns with '|' and ends each row with a newline. The one-row Users and
  // SystemSet give one line.
  EXPECT_EQ(Shell(Main(), "SELECT LoginName, KeyWords, TreeStyle FROM Users, SystemSet"), "张'三\"|钢材;'煤\"|2\n");
  EXPECT_EQ(Shell(Main(), "SELECT carHWDW, carCYXX, Content FROM t_history"), "方|三不超;|郑州到西安 \"急\" '货'; 电话\n");

  // Address book and drafts start again from the template.
  EXPECT_EQ(Shell(Main(), "SELECT (SELECT count(*) FROM AddressBook) + (SELECT count(*) FROM Draftbox)"), "0\n");

  // The next start finds a current database.
  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Kept);
}

// Rows keep the values they have. Columns an older table lacks come out NULL, and a table missing
// them still copies.
TEST_F(BootstrapTest, SavedConditionsKeepTheirDateAndStartCodesAndOlderTablesWithoutThemStillCopy) {
  // A file this version wrote: SearchHistory has startCode and the alert tick.
  WriteOldMainDatabase(
      "ALTER TABLE SearchHistory ADD COLUMN startCode TEXT;"
      "ALTER TABLE SearchHistory ADD COLUMN Alert Integer;"
      "INSERT INTO SearchHistory VALUES (4, '郑州金水区', '上海', '钢材', 0, '2024-06-01', '410105', 1);");
  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Upgraded);
  // Row 3 came from a table without startCode and Alert, so both are NULL; row 4 keeps 410105 and
  // 1.
  EXPECT_EQ(Shell(Main(), "SELECT Id, startCity, addtime, startCode, Alert FROM SearchHistory ORDER BY Id"),
            "3|郑州|2024-05-01 08:00:00|NULL|NULL\n4|郑州金水区|2024-06-01|410105|1\n");

  // An older file whose table has neither column.
  std::filesystem::remove_all(settings_.installFolder);
  // This SearchHistory has neither addtime, startCode nor Alert, yet the upgrade still succeeds.
  WriteOldMainDatabase(
      "DROP TABLE SearchHistory; CREATE TABLE SearchHistory (Id INTEGER, startCity CHAR(500), endCity CHAR(500),"
      " KeyWords CHAR(500), Sort INTEGER(10));"
      "INSERT INTO SearchHistory VALUES (5, '洛阳', '', '煤炭', 0);");
  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Upgraded);
  EXPECT_EQ(Shell(Main(), "SELECT Id, startCity, KeyWords FROM SearchHistory"), "5|洛阳|煤炭\n");
  EXPECT_TRUE(prompts_.messages.empty());
}

// An empty Favorites copies no rows, and the tables after it are still copied.
TEST_F(BootstrapTest, AnEmptyTableCopiesNothingAndTheNextStepsGoOn) {
  WriteOldMainDatabase("DELETE FROM Favorites;");
  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Upgraded);
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM Favorites"), "0\n");
  EXPECT_EQ(Shell(Main(), "SELECT endCity FROM SearchHistory"), "广州'南站\n");
  EXPECT_EQ(Shell(Main(), "SELECT LoginName FROM Users"), "张'三\"\n");
}

// The copy steps run in order and stop at the first failure. Favorites is already copied with 2
// rows, Users never is, and exactly one error message is shown.
TEST_F(BootstrapTest, AFailingCopyIsReportedAndTheNewDatabaseStays) {
  // An old SearchHistory without the Sort column: the second step fails.
  WriteOldMainDatabase("DROP TABLE SearchHistory; CREATE TABLE SearchHistory (Id INTEGER, startCity CHAR(500));");
  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::UpgradeCopyFailed);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].first, "数据升级失败！");
  EXPECT_EQ(prompts_.messages[0].second, ygz::BootstrapPrompts::Icon::Error);
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM sqlite_master WHERE name = 'chatMsg'"), "1\n");
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM Favorites"), "2\n");         // copied before the failure
  EXPECT_EQ(Shell(Main(), "SELECT LoginName FROM Users"), "\n");            // not reached
}

// A non-empty folder at Previous cannot be replaced. NeedsUpgrade then answers false after one
// message, and the main file keeps its bytes, so the next start keeps it.
TEST_F(BootstrapTest, ARenameThatFailsKeepsTheCurrentFileAndSaysSo) {
  WriteOldMainDatabase();
  std::filesystem::create_directories(std::filesystem::path(Previous()) / "busy");  // cannot be deleted
  const std::string oldBytes = FileBytes(Main());

  EXPECT_FALSE(Bootstrap().NeedsUpgrade());
  ASSERT_EQ(prompts_.messages.size(), 1u);
  const std::string& text = prompts_.messages[0].first;
  EXPECT_EQ(text.rfind("升级失败：\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n请联系开发商。"), std::string::npos);
  EXPECT_EQ(FileBytes(Main()), oldBytes);
  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Kept);
}

// Each broken file is renamed aside and a fresh template written, with one message naming the new
// name. The user's copy at Previous is not touched.
TEST_F(BootstrapTest, ABrokenMainDatabaseIsMovedAsideAndWrittenAfreshLeavingTheBackup) {
  std::string damaged = FileBytes(ygz::test::MainTemplate());
  ASSERT_GT(damaged.size(), 3 * 4096u);
  // Overwrites the third 4096-byte block with filler bytes. The ASSERT above makes sure the file
  // is long enough for that block.
  damaged.replace(2 * 4096, 4096, std::string(4096, '\x5A'));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a database", "not a database"},
      {"a SQLite header only", std::string("SQLite format 3\0", 16)},
      {"damaged pages", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(settings_.installFolder);
    std::filesystem::create_directories(settings_.installFolder);
    // This file must survive, because a broken main database is not handled as an upgrade.
    std::ofstream(Previous()) << "the user's backup";
    std::ofstream(Main(), std::ios::binary) << c.bytes;
    prompts_.messages.clear();

    EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Replaced);
    EXPECT_EQ(FileBytes(Previous()), "the user's backup");
    EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM sqlite_master WHERE name = 'chatMsg'"), "1\n");
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(settings_.installFolder)) {
      // Counts files whose names start with ygz.db3.broken-; exactly one must hold the original
      // bytes.
      if (entry.path().filename().string().rfind("ygz.db3.broken-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileBytes(aside[0].string()), c.bytes);
    // Told once, in plain words, where the old file went.
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_NE(prompts_.messages[0].first.find(aside[0].filename().string()), std::string::npos);
    // The message must not speak of an upgrade.
    EXPECT_EQ(prompts_.messages[0].first.find("升级"), std::string::npos);

    // The fresh file is kept on the next start and adds no second message.
    EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Kept);
    EXPECT_EQ(prompts_.messages.size(), 1u);
  }
}

// A folder standing at the main database path cannot be read as a file. It is neither replaced nor
// moved, the backup stays, and a first-start write there fails too.
TEST_F(BootstrapTest, AMainDatabaseThatCannotBeReadIsLeftAlone) {
  std::filesystem::create_directories(std::filesystem::path(Main()) / "inside");
  std::ofstream(Previous()) << "the user's backup";
  EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::NotWritten);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(Main()) / "inside"));
  EXPECT_EQ(FileBytes(Previous()), "the user's backup");
  EXPECT_FALSE(ygz::WriteFirstStartDatabases(settings_.installFolder, templates_, prompts_, false));
}

// Same handling as the main database, for the second database, and the main file stays byte for
// byte.
TEST_F(BootstrapTest, ABrokenCacheIsMovedAsideAndWrittenAfreshTellingTheUserOnce) {
  const struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", std::string(5000, '\x5A')},
      {"a SQLite header only", std::string("SQLite format 3\0", 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(settings_.installFolder);
    std::filesystem::create_directories(settings_.installFolder);
    ygz::test::CopyFile(ygz::test::MainTemplate(), Main());
    std::ofstream(Second(), std::ios::binary) << c.bytes;
    prompts_.messages.clear();

    // A broken second database does not stop the start. It is moved aside, written again and
    // reported once, with no retry question.
    EXPECT_TRUE(Bootstrap().PrepareForStart());
    EXPECT_EQ(FileBytes(Second()), FileBytes(ygz::test::SecondTemplate()));
    EXPECT_EQ(FileBytes(Main()), FileBytes(ygz::test::MainTemplate())) << "the main database is not touched";
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(settings_.installFolder)) {
      if (entry.path().filename().string().rfind("ygz1.db3.broken-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileBytes(aside[0].string()), c.bytes);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_NE(prompts_.messages[0].first.find("缓存"), std::string::npos) << prompts_.messages[0].first;
    EXPECT_NE(prompts_.messages[0].first.find(aside[0].filename().string()), std::string::npos);
    EXPECT_TRUE(prompts_.retries.empty());

    // The next start finds it sound and says nothing.
    EXPECT_TRUE(Bootstrap().PrepareForStart());
    EXPECT_EQ(prompts_.messages.size(), 1u);
  }
}

TEST_F(BootstrapTest, ALockedDatabaseIsNeitherReplacedNorForgottenTheUserRetriesOrCancels) {
  ASSERT_TRUE(Bootstrap().PrepareForStart());
  {
    ygz::SqliteDb db;
    ASSERT_TRUE(db.Open(Main()));
    ASSERT_TRUE(db.Execute("UPDATE Users SET LoginName = 'demo'"));
  }
  for (const std::string& path : {Main(), Second()}) {
    SCOPED_TRACE(path);
    const std::string before = FileBytes(path);
    // Another program's exclusive lock, as a second connection holds it.
    auto holder = std::make_unique<ygz::SqliteDb>();
    ASSERT_TRUE(holder->Open(path));
    // The exclusive transaction holds the lock until holder is destroyed.
    ASSERT_TRUE(holder->Execute("BEGIN EXCLUSIVE"));

    // Cancel: the start ends, nothing written.
    prompts_.retries.clear();
    // With no retry callback, the prompt answers cancel, so PrepareForStart returns false after
    // asking once.
    prompts_.retry = nullptr;
    EXPECT_FALSE(Bootstrap().PrepareForStart());
    ASSERT_EQ(prompts_.retries.size(), 1u);
    EXPECT_NE(prompts_.retries[0].find("数据库正被其他程序使用"), std::string::npos) << prompts_.retries[0];

    // Retry once the other program let go: the start goes on with the file as it was.
    prompts_.retries.clear();
    // The callback releases the lock and answers retry. The second check then passes, and the
    // locked file counts as sound, not broken.
    prompts_.retry = [&] {
      holder.reset();
      return true;
    };
    EXPECT_TRUE(Bootstrap().PrepareForStart());
    EXPECT_EQ(prompts_.retries.size(), 1u);
    EXPECT_EQ(FileBytes(path), before);
  }
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_EQ(Shell(Main(), "SELECT LoginName FROM Users"), "demo\n");
  // A locked file must never be set aside under a broken- name.
  for (const auto& entry : std::filesystem::directory_iterator(settings_.installFolder)) {
    EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
  }
}

TEST_F(BootstrapTest, PresetScriptsReplaceToolsAndPhrasesAndSwitchAutoLoginOff) {
  // false leaves the presets out, so RunPresetScripts below applies them to untouched template
  // rows.
  ASSERT_TRUE(ygz::WriteFirstStartDatabases(settings_.installFolder, templates_, prompts_, false));
  EXPECT_TRUE(Bootstrap().RunPresetScripts());
  EXPECT_EQ(Shell(Main(), "SELECT IsNotAutoLogin FROM Users"), "0\n");
  // Lists id, name, isUse, sort and isMainmenu in row order. The twelve tools in use hold sorts 1
  // to 10, 12 and 13.
  EXPECT_EQ(Shell(Main(), "SELECT group_concat(id || ' ' || name || ' ' || isUse || ' ' || sort || ' ' || isMainmenu, "
                          "'; ') FROM (SELECT * FROM ToolsSet ORDER BY ROWID)"),
            "1 计算器 0 16 0; 2 三证查验 0 15 0; 3 里程 0 14 0; 4 短信群发 1 13 1; 5 地图 1 12 1; 6 快递 0 11 0; "
            "7 货运合同 1 10 1; 8 发布一 1 4 1; 9 发布二 1 5 1; 10 发布三 1 6 1; 11 全部信息 1 1 1; 12 货源 1 2 1; "
            "13 车源 1 3 1; 14 搜索信息 1 7 1; 15 通讯录 1 8 1; 16 最新资讯 1 9 1; 17 行情 0 17 0\n");
  // The script stores ids and flags as integers, not text.
  EXPECT_EQ(Shell(Main(), "SELECT typeof(id), typeof(isUse) FROM ToolsSet LIMIT 1"), "integer|integer\n");
  EXPECT_EQ(Shell(Main(), "SELECT group_concat(Id || Name, ',') FROM (SELECT * FROM phrases_CLLX ORDER BY Id)"),
            "1挂车,2半挂车,3单桥车,4双桥车,5高栏车,6五轮车,7后八轮车,8前四后八车,9二拖三车,10二拖四车,11平板车,"
            "12保温车,13冷藏车,14自卸车,15封闭车,16半封闭车,17集装箱车,18斯太尔车,19大货车,20小货车,21罐车,"
            "22大蓬车,23底盘车\n");
  EXPECT_EQ(Shell(Main(), "SELECT group_concat(Id || Name, ',') FROM (SELECT * FROM phrases_CYXXCar ORDER BY Id)"),
            "1有货速联系,2三不超,3请打手机,4下雨也能装,5配货也可以,6晚上也能装,7不占空间,"
            "8装车付一半运费，货到付清。\n");
  // 17 rows, every Sort 0, and the max of 1 shows that row 17 holds the given name.
  EXPECT_EQ(Shell(Main(), "SELECT count(*), sum(Sort), max(Name = '货到就卸，不压车！' AND Id = 17) "
                          "FROM phrases_CYXXGoods"),
            "17|0|1\n");
}

// Row 17 is deleted and 地图 moved to sort 30. Each start adds the missing tool back, not in use, at
// sort 31, one past the highest. Running twice shows it is added only once.
TEST_F(BootstrapTest, AKeptDatabaseGetsTheToolsThatCameAfterItOffTheToolBar) {
  ASSERT_TRUE(ygz::WriteFirstStartDatabases(settings_.installFolder, templates_, prompts_, true));
  {
    ygz::SqliteDb db;
    ASSERT_TRUE(db.Open(Main()));
    ASSERT_TRUE(db.Execute("DELETE FROM ToolsSet WHERE name = '行情'"));
    ASSERT_TRUE(db.Execute("UPDATE ToolsSet SET sort = 30 WHERE name = '地图'"));
  }
  for (int start = 0; start < 2; ++start) {
    EXPECT_EQ(Bootstrap().PrepareMainDatabase(), Outcome::Kept);
    EXPECT_EQ(Shell(Main(), "SELECT group_concat(id || ' ' || isUse || ' ' || sort || ' ' || isMainmenu) "
                            "FROM ToolsSet WHERE name = '行情'"),
              "17 0 31 0\n")
        << "start " << start;
  }
}

// Dropping phrases_CLLX makes the second script fail, reported as "insert error" on stderr. The
// first and third scripts still run, and the third refills the emptied table to 17 rows.
TEST_F(BootstrapTest, AFailingPresetScriptDoesNotStopTheNext) {
  ASSERT_TRUE(ygz::WriteFirstStartDatabases(settings_.installFolder, templates_, prompts_, false));
  {
    ygz::SqliteDb db;
    ASSERT_TRUE(db.Open(Main()));
    ASSERT_TRUE(db.ExecuteScript("DROP TABLE phrases_CLLX; DELETE FROM phrases_CYXXGoods;"));
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Bootstrap().RunPresetScripts());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "insert error\n");
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM ToolsSet WHERE isUse = 1"), "12\n");   // script 1 ran
  EXPECT_EQ(Shell(Main(), "SELECT count(*) FROM phrases_CYXXGoods"), "17\n");          // script 3 ran
}

TEST_F(BootstrapTest, FirstStartDatabasesWithPresets) {
  // true applies the presets, so tool id 1 gets its preset sort of 16.
  EXPECT_TRUE(ygz::WriteFirstStartDatabases(settings_.installFolder, templates_, prompts_, true));
  EXPECT_EQ(Shell(Main(), "SELECT sort FROM ToolsSet WHERE id = 1"), "16\n");
  EXPECT_EQ(FileBytes(Second()), FileBytes(ygz::test::SecondTemplate()));

  // A template folder that does not exist makes the write fail, and no main database appears in
  // the target folder.
  ygz::FileTemplateSource nowhere((dir_ / "no-templates").string());
  EXPECT_FALSE(ygz::WriteFirstStartDatabases((dir_ / "other").string(), nowhere, prompts_, false));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "other" / "ygz.db3"));
}

}  // namespace
