// The database templates the build makes, read with the sqlite3 shell and
// compared with the schema and starting rows the client's tables are bound
// to and older files carry.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "store_test_support.h"

namespace {

using ygz::test::MainTemplate;
using ygz::test::SecondTemplate;
using ygz::test::Shell;

// Describes a table's columns in declaration (cid) order as "name type", then " NOT NULL", "
// DEFAULT value" and " PK" where they apply, joined by ", "; for ToolsSet this gives "id INTEGER,
// name TEXT(15), isUse INTEGER DEFAULT 0, ...". The shell ends the row with a newline, and a
// missing table gives no rows, so group_concat returns NULL and the shell prints "NULL".
std::string Columns(const std::string& db, const std::string& table) {
  // The table name goes into the SQL text inside single quotes, so callers here pass only the
  // fixed names of this file.
  return Shell(db,
               "SELECT group_concat(d, ', ') FROM (SELECT name || ' ' || type"
               " || CASE WHEN \"notnull\" THEN ' NOT NULL' ELSE '' END"
               " || CASE WHEN dflt_value IS NOT NULL THEN ' DEFAULT ' || dflt_value ELSE '' END"
               " || CASE WHEN pk THEN ' PK' ELSE '' END AS d FROM pragma_table_info('" +
                   table + "') ORDER BY cid)");
}

// Tables both templates must carry, keyed by name; the text is compared byte for byte with the
// Columns output, so spacing, case and declared widths such as CHAR(50) all count.
const std::map<std::string, std::string>& ExpectedColumns() {
  static const std::map<std::string, std::string> tables = {
      {"Users",
       "id INTEGER, LoginName TEXT, LoginPass TEXT, IsNotRememberPass INTEGER, IsNotAutoLogin INTEGER, "
       "isBootStart INTEGER, IdentityCard CHAR(50), CompanyName CHAR(50), LoginMobel CHAR(50), "
       "CompanyTelphone2 CHAR(50), CompanyTelphone3 CHAR(50), CompanyArea INTEGER(100), CompanyAddress CHAR(500), "
       "LinkMan CHAR(50), IsNotRemberUser CHAR"},
      {"ToolsSet", "id INTEGER, name TEXT(15), isUse INTEGER DEFAULT 0, sort INTEGER DEFAULT 0, "
                   "isMainmenu INTEGER DEFAULT 0"},
      {"CityList", "Id INTEGER(10) NOT NULL, Pid INTEGER(15), Name TEXT(15) NOT NULL, Index INTEGER DEFAULT 0, "
                   "IsDisplaying INTEGER DEFAULT 1"},
      {"CityListMy", "Name TEXT(13), Id INTEGER(10), Index INTEGER(2)"},
      {"SearchHistory", "Id INTEGER, startCity CHAR(500), endCity CHAR(500), KeyWords CHAR(500), Sort INTEGER(10), "
                        "addtime TEXT"},
      {"Favorites", "ID TEXT(20) NOT NULL, msgType INTEGER, startCity CHAR(1000), endCity CHAR(1000), "
                    "msgcontent CHAR(1000), addtime CHAR(50), userid BIGINT(50), contact CHAR(50), mobile CHAR(50), "
                    "company CHAR(50), Phone CHAR(50)"},
      {"Draftbox", "id INT(10) NOT NULL, fabufangsi INT(10), fromplace CHAR(100), toplace CHAR(100), "
                   "content CHAR(500), fbdatatime CHAR(100), cargotype CHAR(100), isRetran INT(1), "
                   "retraninterval INT(10), retrantime INT(10), contactperson CHAR(100), contactcompany CHAR(100), "
                   "tel CHAR(100), tel1 CHAR(100), tel2 CHAR(100), tel3 CHAR(100), divide CHAR(2), fabuno CHAR(2)"},
      {"t_history",
       "ID INTEGER NOT NULL PK, MsgType LARGEINT(50), releaseType LARGEINT, startCity CHAR(1000), "
       "endCity CHAR(1000), goodsLC CHAR(50), goodsHPLX CHAR(50), goodsHSL CHAR(50), goodsDW CHAR(50), "
       "goodsCSL CHAR(50), goodsCC CHAR(50), goodsCX CHAR(50), goodsCYXX CHAR(50), carCC CHAR(50), "
       "carCLLX CHAR(50), carCSL CHAR(50), carHSL CHAR(50), carHWDW  CHAR(50), carHWLX CHAR(50), "
       "carCYXX  CHAR(50), Content CHAR(1000), AddTime CHAR(50), Userid LARGEINT, InfoId INTEGER, "
       "Contact1 CHAR(50), Contact2 CHAR(50), Phone1 CHAR(50), Phone2 CHAR(50), Phone3 CHAR(50), Phone4 CHAR(50), "
       "isAutoRelease INTEGER, AutoReleaseTime INTEGER, AutoReleaseCount INTEGER, DealState INTEGER DEFAULT 1"},
      {"t_address", "ID INTEGER NOT NULL PK, GroupID INTEGER DEFAULT -1, Userid INTEGER, Contact CHAR(50), "
                    "company CHAR(50), Mobile CHAR(50), Duty CHAR(50), Phone CHAR(50), Fax CHAR(50), "
                    "Email CHAR(100), Url CHAR(100), Address CHAR(200), Other CHAR(500), qq TEXT, birthday TEXT, "
                    "favorite TEXT"},
      {"t_addressGroup", "GroupID INTEGER, GroupName CHAR(50)"},
      {"pushMsg", "msgId INTEGER, msgType INTEGER, content TEXT(1000), linkTo TEXT(500), expireType INTEGER, "
                  "expireTime TEXT(100), isShow INTEGER DEFAULT 0"},
      {"ad", "adid INTEGER NOT NULL, adManagerId INTEGER, orderid INTEGER, type INTEGER, adTitle CHAR(50), "
             "path CHAR(100), other CHAR(100), url CHAR(100)"},
      {"Distance", "Address1 INTEGER(15), Address2 INTEGER(15), Distance INTEGER(15)"},
      {"phrases_CLLX", "Id INTEGER PK, Name TEXT(100), Sort INTEGER(10)"},
      {"phrases_CYXXCar", "Id INTEGER PK, Name TEXT(100), Sort INTEGER(10)"},
      {"phrases_CYXXGoods", "Id INTEGER PK, Name TEXT(100), Sort INTEGER(10)"},
      {"phrases_DW", "Id INTEGER PK, Name TEXT(100), Sort INTEGER(10)"},
      {"Phrases_HPLX", "Id INTEGER PK, Name TEXT(100), Sort INTEGER(10)"},
      {"T_ALLINFO", "ID BIGINT NOT NULL PK, userID BIGINT NOT NULL, msgType INT NOT NULL, startCity CHAR(400), "
                    "endCity CHAR(400), contact CHAR(400), phone CHAR(200), content CHAR(400), "
                    "state INT NOT NULL DEFAULT 1, userLevel INT NOT NULL, addTime BIGINT NOT NULL, foldKey INTEGER"},
      {"T_SEARCHALLINFO", "ID BIGINT NOT NULL PK, userID BIGINT NOT NULL, msgType INT, startCity CHAR(400), "
                          "endCity CHAR(400), contact CHAR(400), phone CHAR(200), state INT NOT NULL DEFAULT 1, "
                          "userLevel INT NOT NULL, addTime BIGINT NOT NULL"},
  };
  return tables;
}

// SystemSet columns common to both templates; the main template has two more columns after these,
// which the test appends to this prefix.
const char* const kSystemSetColumns =
    "Id INTEGER, FrmFont CHAR(50), FrmFontSize INTEGER, FrmFontColor CHAR(50), FrmBackColor CHAR(50), "
    "KeyWords CHAR(50), KeyWordFontColor CHAR(50), SearchWord CHAR(50), SearchWordFontColor CHAR(50), "
    "KeyWordFont CHAR(50), KeyWordFontSize INTEGER, TelFontColor CHAR(50), TelFont CHAR(50), TelFontSize INTEGER, "
    "regionalFontColor CHAR(50), regionalFont CHAR(50), regionalFontSize INTEGER(50), "
    "releaseInfoVoiceprompts CHAR(50), QryInfoVoiceprompts CHAR(50), SkinFileName CHAR(50), "
    "Checkcontacter1 INTEGER DEFAULT 0, Checkcontacter2 INTEGER DEFAULT 0, Checkphone1 INTEGER DEFAULT 0, "
    "Checkphone2 INTEGER DEFAULT 0, Checkphone3 INTEGER DEFAULT 0, Checkphone4 INTEGER DEFAULT 0, "
    "CheckisAutoRelease INTEGER DEFAULT 0, CheckAutoReleaseTime INTEGER DEFAULT 0, "
    "CheckAutoReleaseCount INTEGER DEFAULT 0, GroupID INTEGER, CityVersion INTEGER DEFAULT 0, "
    "DatabaseVersion CHAR(50), SoftwareUpgradeVersion CHAR(50), SoftwareUpgradePath CHAR(200), Editphone4 TEXT, "
    "myzzhclr CHAR(50)";

// Tables held only by the main template, each as a name and its expected Columns text; the
// table-name check shows the second template lacks them.
const char* const kMainOnlyTables[][2] = {
    {"AddressBook",
     "AddressBookID INTEGER, FriendID INTEGER, FriendName CHAR(50), Company CHAR(100), Mobile CHAR(50), "
     "Phone CHAR(50), Fax CHAR(50), Email CHAR(50), URL CHAR(100), NowLocation CHAR(100), DetailAddress CHAR(200), "
     "GroupID INTEGER, Other CHAR(500), UserID INTEGER, CType CHAR(50)"},
    {"chatMsg", "id INT NOT NULL, from INT, to INT, time DOUBLE, text TEXT, isNew BOOL DEFAULT 1, "
                "fromName TEXT(100), toName TEXT(100), type INT DEFAULT 0"},
};

// Lists every table in the file sorted without regard to case, so "ad" comes before "AddressBook"
// and "t_address" before "T_ALLINFO"; sqlite_sequence is listed because SQLite creates it for
// tables declared with AUTOINCREMENT.
std::string TableNames(const std::string& db) {
  return Shell(db, "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
                   "ORDER BY name COLLATE NOCASE)");
}

// Checks the shared tables in both templates, then SystemSet per template, the main-only tables
// and the exact list of names, so an extra or missing table fails even where no column check
// covers it.
TEST(DatabaseTemplates, HoldEveryTableWithItsColumnsTypesAndDefaults) {
  for (const std::string& db : {MainTemplate(), SecondTemplate()}) {
    // Tags each failure in the loop with the template's path, since the same expectations run on
    // both files.
    SCOPED_TRACE(db);
    for (const auto& [table, columns] : ExpectedColumns()) {
      // The trailing "\n" is the line end the shell prints after the single result row.
      EXPECT_EQ(Columns(db, table), columns + "\n") << table;
    }
  }
  // Only the main template ends SystemSet with TreeStyle and IsNotFoldRepeat; the second holds the
  // shared columns alone.
  EXPECT_EQ(Columns(MainTemplate(), "SystemSet"), std::string(kSystemSetColumns) + ", TreeStyle INTEGER, IsNotFoldRepeat INTEGER\n");
  EXPECT_EQ(Columns(SecondTemplate(), "SystemSet"), std::string(kSystemSetColumns) + "\n");
  // Each entry is a two-element array, which the structured binding splits into name and expected
  // text.
  for (const auto& [table, columns] : kMainOnlyTables) {
    EXPECT_EQ(Columns(MainTemplate(), table), std::string(columns) + "\n") << table;
  }

  // Complete ordered name lists: the main template holds 24 tables, the second the same minus
  // AddressBook and chatMsg.
  EXPECT_EQ(TableNames(MainTemplate()),
            "ad,AddressBook,chatMsg,CityList,CityListMy,Distance,Draftbox,Favorites,phrases_CLLX,phrases_CYXXCar,"
            "phrases_CYXXGoods,phrases_DW,Phrases_HPLX,pushMsg,SearchHistory,sqlite_sequence,SystemSet,t_address,"
            "t_addressGroup,T_ALLINFO,t_history,T_SEARCHALLINFO,ToolsSet,Users\n");
  EXPECT_EQ(TableNames(SecondTemplate()),
            "ad,CityList,CityListMy,Distance,Draftbox,Favorites,phrases_CLLX,phrases_CYXXCar,phrases_CYXXGoods,"
            "phrases_DW,Phrases_HPLX,pushMsg,SearchHistory,sqlite_sequence,SystemSet,t_address,t_addressGroup,"
            "T_ALLINFO,t_history,T_SEARCHALLINFO,ToolsSet,Users\n");
  // The text encoding is checked on the main template only.
  EXPECT_EQ(Shell(MainTemplate(), "PRAGMA encoding"), "UTF-8\n");
}

// Compares the rows each template starts with: settings, the single user row, the tool list and
// the phrase tables, while the tables for user data must be empty.
TEST(DatabaseTemplates, StartWithTheProductsRows) {
  for (const std::string& db : {MainTemplate(), SecondTemplate()}) {
    SCOPED_TRACE(db);
    // quote() wraps some text columns because with -nullvalue NULL an empty string prints as
    // nothing; quoted it shows as '', while GroupID, DatabaseVersion and the two upgrade columns
    // print NULL as real NULLs. regionalFontSize holds '' although it is declared INTEGER(50).
    EXPECT_EQ(Shell(db, "SELECT Id, FrmFont, FrmFontSize, FrmFontColor, FrmBackColor, KeyWords, KeyWordFontColor, "
                        "quote(SearchWord), SearchWordFontColor, KeyWordFont, KeyWordFontSize, TelFontColor, TelFont, "
                        "TelFontSize, regionalFontColor, regionalFont, quote(regionalFontSize), "
                        "releaseInfoVoiceprompts, QryInfoVoiceprompts, SkinFileName, Checkcontacter1, "
                        "Checkcontacter2, Checkphone1, Checkphone2, Checkphone3, Checkphone4, CheckisAutoRelease, "
                        "CheckAutoReleaseTime, CheckAutoReleaseCount, GroupID, CityVersion, DatabaseVersion, "
                        "SoftwareUpgradeVersion, SoftwareUpgradePath, quote(Editphone4), myzzhclr FROM SystemSet"),
              "1|宋体|20|282828|FFFFFF|输入关键字|FF8000|''|800080|黑体|16|0B5CF4|楷体_GB2312|20|#808040|0|''|"
              "声音1|声音3|0|0|0|1|0|0|0|0|0|0|NULL|4|NULL|NULL|NULL|''|000000\n");
    // Users starts with one row whose id is NULL; quote() shows that IsNotRemberUser holds the
    // text '1' rather than the integer 1, and that the login name, password and identity card are
    // empty strings, not NULL.
    EXPECT_EQ(Shell(db, "SELECT id, quote(LoginName), quote(LoginPass), IsNotRememberPass, IsNotAutoLogin, "
                        "isBootStart, quote(IdentityCard), CompanyName, LoginMobel, CompanyTelphone2, "
                        "CompanyTelphone3, CompanyArea, CompanyAddress, LinkMan, quote(IsNotRemberUser) FROM Users"),
              "NULL|''|''|1|0|0|''|NULL|NULL|NULL|NULL|NULL|NULL|NULL|'1'\n");
    // The || concatenation turns each row into "id name isUse sort isMainmenu", and group_concat
    // joins the 17 rows taken in ROWID order with "; ", so one line holds the whole tool list.
    EXPECT_EQ(Shell(db, "SELECT group_concat(id || ' ' || name || ' ' || isUse || ' ' || sort || ' ' || isMainmenu, "
                        "'; ') FROM (SELECT * FROM ToolsSet ORDER BY ROWID)"),
              "1 计算器 0 21 0; 2 三证查验 0 20 0; 3 里程 1 26 1; 4 短信群发 0 16 0; 5 地图 1 25 1; 6 快递 0 19 0; "
              "7 货运合同 1 27 1; 8 发布一 0 22 0; 9 发布二 1 23 1; 10 发布三 1 24 1; 11 全部信息 1 1 1; "
              "12 货源 1 2 1; 13 车源 1 3 1; 14 搜索信息 1 9 1; 15 通讯录 0 15 0; 16 最新资讯 0 13 0; "
              "17 行情 0 28 0\n");
    // One row of five counts, one per phrase table, separated by '|'.
    EXPECT_EQ(Shell(db, "SELECT (SELECT count(*) FROM phrases_CLLX), (SELECT count(*) FROM phrases_CYXXCar), "
                        "(SELECT count(*) FROM phrases_CYXXGoods), (SELECT count(*) FROM phrases_DW), "
                        "(SELECT count(*) FROM Phrases_HPLX)"),
              "23|8|17|10|11\n");
    // Full name lists for the two short tables; the longer ones are checked by count and a few
    // rows.
    EXPECT_EQ(Shell(db, "SELECT group_concat(Name, ',') FROM (SELECT Name FROM phrases_DW ORDER BY Id)"),
              "吨,方,件,车,张,公斤,头,只,条,根\n");
    EXPECT_EQ(Shell(db, "SELECT group_concat(Name, ',') FROM (SELECT Name FROM Phrases_HPLX ORDER BY Id)"),
              "重货,轻货,抛货,冷藏,危险品,食品,蔬菜,水果,钢材,机器,酒类\n");
    // With Sort = 0 in the filter, all four rows must also have Sort 0; a row with any other Sort
    // drops out and the expectation fails.
    EXPECT_EQ(Shell(db, "SELECT Id, Name FROM phrases_CLLX WHERE Id IN (1, 2, 11, 23) AND Sort = 0"),
              "1|挂车\n2|半挂车\n11|平板车\n23|底盘车\n");
    EXPECT_EQ(Shell(db, "SELECT Id, Name FROM phrases_CYXXCar WHERE Id IN (1, 2, 8)"),
              "1|有货速联系\n2|三不超\n8|装车付一半运费，货到付清。\n");
    EXPECT_EQ(Shell(db, "SELECT Id, Name FROM phrases_CYXXGoods WHERE Id IN (1, 2, 17)"),
              "1|有车速联系\n2|车辆不限\n17|货到就卸，不压车！\n");
    EXPECT_EQ(Shell(db, "SELECT * FROM t_addressGroup"), "1|我的好友\n2|合作伙伴\n");
    // ad starts with two rows of zeros and empty strings; quote() tells those empty strings apart
    // from NULL.
    EXPECT_EQ(Shell(db, "SELECT adid, adManagerId, orderid, type, quote(adTitle), quote(path), quote(other), "
                        "quote(url) FROM ad"),
              "0|0|0|0|''|''|''|''\n0|0|0|0|''|''|''|''\n");
    // Sum of the six row counts, so a single stray row in any of these tables makes the total
    // non-zero.
    EXPECT_EQ(Shell(db, "SELECT (SELECT count(*) FROM T_ALLINFO) + (SELECT count(*) FROM Favorites) + "
                        "(SELECT count(*) FROM t_history) + (SELECT count(*) FROM Draftbox) + "
                        "(SELECT count(*) FROM CityListMy) + (SELECT count(*) FROM SearchHistory)"),
              "0\n");
  }
  // TreeStyle and the two main-only tables exist only in the main template, so these checks sit
  // outside the loop.
  EXPECT_EQ(Shell(MainTemplate(), "SELECT TreeStyle FROM SystemSet"), "2\n");
  EXPECT_EQ(Shell(MainTemplate(), "SELECT count(*) FROM AddressBook"), "0\n");
  EXPECT_EQ(Shell(MainTemplate(), "SELECT count(*) FROM chatMsg"), "0\n");
}

// Checks the region directory through the Id scheme the queries rely on: two-digit province Ids
// with Pid 0, then four-digit cities and six-digit counties whose Id divided by 100 is the
// parent's, e.g. 410105 / 100 = 4101, and 4 + 2 = 6 digits.
TEST(DatabaseTemplates, HoldTheRegionDirectory) {
  for (const std::string& db : {MainTemplate(), SecondTemplate()}) {
    SCOPED_TRACE(db);
    // 31 province-level regions in display order 1 to 31.
    EXPECT_EQ(Shell(db, "SELECT count(*), min([Index]), max([Index]), count(DISTINCT [Index]) FROM CityList "
                        "WHERE Pid = 0 AND Id BETWEEN 10 AND 99"),
              "31|1|31|31\n");
    // Every city sits under a province, every county under a city; below
    // province level Index is 0; every row is displayed.
    EXPECT_EQ(Shell(db, "SELECT count(*) FROM CityList c WHERE Id > 99 AND NOT EXISTS (SELECT 1 FROM CityList p "
                        "WHERE p.Id = c.Pid AND length(p.Id) + 2 = length(c.Id) AND c.Id / 100 = p.Id)"),
              "0\n");
    // Besides Index and IsDisplaying, the same count fails on any empty name or any name
    // containing 市辖区.
    EXPECT_EQ(Shell(db, "SELECT count(*) FROM CityList WHERE (Id > 99 AND [Index] <> 0) OR IsDisplaying <> 1 "
                        "OR Name = '' OR Name LIKE '%市辖区%'"),
              "0\n");
    // length() of an integer Id measures its decimal text, so length 4 picks city rows and length
    // 6 county rows; count(*) > N prints 1 or 0, a lower bound that leaves exact totals free.
    EXPECT_EQ(Shell(db, "SELECT count(*) > 300 FROM CityList WHERE length(Id) = 4"), "1\n");
    EXPECT_EQ(Shell(db, "SELECT count(*) > 2800 FROM CityList WHERE length(Id) = 6"), "1\n");
    // Spot checks on fixed provinces, cities and counties; ORDER BY Id keeps the output order
    // fixed.
    EXPECT_EQ(Shell(db, "SELECT Id, Pid, Name FROM CityList WHERE Id IN (11, 15, 41, 45, 65, 1101, 3101, 4101, "
                        "4103, 110101, 310115, 410105) ORDER BY Id"),
              "11|0|北京\n15|0|内蒙古\n41|0|河南\n45|0|广西\n65|0|新疆\n1101|11|北京\n3101|31|上海\n"
              "4101|41|郑州\n4103|41|洛阳\n110101|1101|东城区\n310115|3101|浦东新区\n410105|4101|金水区\n");
  }
}

}  // namespace
