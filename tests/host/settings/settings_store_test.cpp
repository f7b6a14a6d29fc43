// Settings and tool-bar choices against a real copy of the main database
// template: what is saved, what is left alone, and the failures reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/account_flags.h"
#include "settings/general_settings.h"
#include "settings/tool_customisation.h"
#include "store/local_store.h"
#include "store/preset_scripts.h"
#include "store/settings_tables.h"
#include "support/temp_dir.h"

namespace {

// Each test gets its own copy of the main database template in a temporary folder. The helpers
// open a new UsersTable connection on every call, so each check sees what earlier calls committed.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // YGZ_DB_TEMPLATE_DIR names the template folder. Copying it first means tests change only
    // their own file and the template stays untouched.
    std::filesystem::copy_file(std::string(YGZ_DB_TEMPLATE_DIR) + "/ygz.db3", dir_ / "ygz.db3");
    path_ = (dir_ / "ygz.db3").string();
  }

  // The && stops the script from running when the file does not open. The connection is dropped on
  // return, so later reads start fresh.
  bool Run(const std::string& sql) {
    ygz::UsersTable any;
    return any.Open(path_) && any.ExecuteScript(sql);
  }

  std::string Text(const std::string& sql) {
    ygz::UsersTable any;
    if (!any.Open(path_)) return "<closed>";
    const auto value = any.QueryScalar(sql);
    return value ? ygz::SqlValueToText(*value) : "<none>";
  }

  // quote() keeps text, numbers and NULL apart, for example 'Arial'18 for face and size. Joining
  // fourteen columns lets one string comparison catch a change to any of them.
  std::string SystemRow() { return Text("SELECT quote(FrmFont)||quote(FrmFontSize)||quote(KeyWords)||quote(KeyWordFontColor)||quote(SearchWordFontColor)||quote(SearchWord)||quote(FrmFontColor)||quote(TelFontColor)||quote(releaseInfoVoiceprompts)||quote(QryInfoVoiceprompts)||quote(TreeStyle)||quote(FrmBackColor)||quote(regionalFontColor)||quote(CityVersion) FROM SystemSet"); }

  // Keeps the list order, so comparisons also check the order of the tools.
  std::vector<std::string> Names(const std::vector<ygz::ToolIcon>& icons) {
    std::vector<std::string> names;
    for (const auto& icon : icons) names.push_back(icon.name);
    return names;
  }

  ygz::test::TempDir dir_;
  std::string path_;
};

// Loads the row and saves it back unchanged; only the keyword hint and the unknown sound '0' may
// turn into empty text.
TEST_F(SettingsStoreTest, SavingWhatWasLoadedChangesOnlyTheHintAndUnknownSound) {
  // Sets an unknown sound name and a chosen face and size. The last assertion checks that face and
  // size survive a save in which the user picked neither.
  ASSERT_TRUE(Run("UPDATE SystemSet SET QryInfoVoiceprompts = '0', FrmFontSize = 18, FrmFont = 'Arial'"));
  const auto read = ygz::LoadGeneralSettings(path_);
  ASSERT_EQ(read.status, ygz::SettingsLoad::Loaded);
  EXPECT_EQ(read.settings.keyWords, "输入关键字");
  const std::string before = SystemRow();
  ASSERT_TRUE(ygz::SaveGeneralSettings(path_, read.settings));
  std::string expected = before;
  // Builds the row expected after saving: the quoted hint becomes '' and every other column keeps
  // its text.
  expected.replace(expected.find("'输入关键字'"), std::string("'输入关键字'").size(), "''");
  // Replaces the first quoted '0' in the row, taken as the QryInfoVoiceprompts value set above;
  // the length 3 covers both quotes.
  expected.replace(expected.find("'0'"), 3, "''");
  EXPECT_EQ(SystemRow(), expected);
  EXPECT_NE(expected.find("'Arial'18"), std::string::npos) << "face and size are kept when not picked";
}

// '#12' is too short, 'zzzzzz' is not hex and NULL is empty. Each falls back to its own default:
// 282828 for text, 0B5CF4 for phone numbers, FFFFFF for the background.
TEST_F(SettingsStoreTest, DamagedColoursReadAsDefaultsAndQuotesStoreUnchanged) {
  ASSERT_TRUE(Run("UPDATE SystemSet SET FrmFontColor = '#12', TelFontColor = 'zzzzzz', FrmBackColor = NULL"));
  auto read = ygz::LoadGeneralSettings(path_);
  EXPECT_EQ(read.settings.textColour, "282828");
  EXPECT_EQ(read.settings.phoneColour, "0B5CF4");
  EXPECT_EQ(read.settings.backColour, "FFFFFF");
  // Quotes, a semicolon and a comment marker must come back exactly as given. That holds only if
  // the save stores the text as a value and never runs it as SQL.
  read.settings.keyWords = "O'Neil,'; DROP TABLE SystemSet;--";
  read.settings.textColour = "0A0B0C";
  ASSERT_TRUE(ygz::SaveGeneralSettings(path_, read.settings));
  EXPECT_EQ(Text("SELECT KeyWords FROM SystemSet WHERE Id = 1"), "O'Neil,'; DROP TABLE SystemSet;--");
  EXPECT_EQ(Text("SELECT FrmFontColor FROM SystemSet"), "0A0B0C");
}

// Covers a second row in a one-row table, a missing row and a missing file, each reported without
// success.
TEST_F(SettingsStoreTest, LoadFailuresAreReportedAndAMissingRowIsNoSuccess) {
  // Gives both SystemSet and Users two rows, so each load must report NotOneRow instead of picking
  // one row.
  ASSERT_TRUE(Run("INSERT INTO SystemSet (Id) VALUES (2); INSERT INTO Users (id) VALUES (7)"));
  EXPECT_EQ(ygz::LoadGeneralSettings(path_).status, ygz::SettingsLoad::NotOneRow);
  EXPECT_EQ(ygz::LoadAccountFlags(path_).status, ygz::SettingsLoad::NotOneRow);
  // Two login rows: the update would change both, so it changes none.
  EXPECT_FALSE(ygz::SaveAccountFlags(path_, {true, true, true}));
  // A sum of 0 shows that neither login row got isBootStart set by the refused save.
  EXPECT_EQ(Text("SELECT SUM(isBootStart) FROM Users"), "0");
  ASSERT_TRUE(Run("DELETE FROM SystemSet"));
  // With SystemSet empty, the update matches no row, so the save reports failure.
  EXPECT_FALSE(ygz::SaveGeneralSettings(path_, ygz::GeneralSettings{}));
  // A file that does not exist gives NotOpened, which is kept apart from the row-count failure.
  EXPECT_EQ(ygz::LoadGeneralSettings((dir_ / "missing.db3").string()).status, ygz::SettingsLoad::NotOpened);
}

// Account flags live in Users. The round trip must leave all fourteen SystemSet columns as they
// were.
TEST_F(SettingsStoreTest, AccountFlagsRoundTripWithoutTouchingSystemSet) {
  const std::string system = SystemRow();
  ASSERT_TRUE(ygz::SaveAccountFlags(path_, {true, true, true}));
  const auto read = ygz::LoadAccountFlags(path_);
  ASSERT_EQ(read.status, ygz::SettingsLoad::Loaded);
  EXPECT_EQ(read.flags, (ygz::AccountFlags{true, true, true}));
  EXPECT_EQ(SystemRow(), system);
}

// Runs the first preset script on top of the copied template, so the tool rows are in their preset
// state.
class ToolListsTest : public SettingsStoreTest {
 protected:
  void SetUp() override {
    SettingsStoreTest::SetUp();
    // A failing ASSERT inside SetUp stops the test before its body runs.
    ASSERT_TRUE(Run(ygz::PresetScripts()[0]));
  }
};

// shown holds the tools in use, ordered by sort: 1 to 10, then 地图 at 12 and 短信群发 at 13. 快递 (sort
// 11) is not in use and is skipped. available holds all 17 rows, from id 1 to id 17.
TEST_F(ToolListsTest, PresetRowsGiveTwelveToolsAndAllSeventeen) {
  const auto lists = ygz::LoadToolLists(path_);
  ASSERT_TRUE(lists.loaded);
  EXPECT_EQ(Names(lists.shown), (std::vector<std::string>{"全部信息", "货源", "车源", "发布一", "发布二", "发布三",
                                                         "搜索信息", "通讯录", "最新资讯", "货运合同", "地图",
                                                         "短信群发"}));
  ASSERT_EQ(lists.available.size(), 17u);
  EXPECT_EQ(lists.available.front().name, "计算器");
  EXPECT_EQ(lists.available.back().name, "行情");
}

// 快递 gets sort 14, past the 13 of the last shown tool, so it loads last. A second add is refused
// while it is shown.
TEST_F(ToolListsTest, AddPutsATooLastOnceAndRemoveThenAddGoesToTheEnd) {
  auto lists = ygz::LoadToolLists(path_);
  const ygz::ToolIcon express{6, "快递"};
  EXPECT_EQ(ygz::AddTool(path_, lists.shown, express), ygz::ToolAdd::Added);
  EXPECT_EQ(Text("SELECT sort FROM ToolsSet WHERE id = 6"), "14");
  lists = ygz::LoadToolLists(path_);
  EXPECT_EQ(lists.shown.back().name, "快递");
  // The refusal comes from the shown list passed in, and the stored sort stays 14.
  EXPECT_EQ(ygz::AddTool(path_, lists.shown, express), ygz::ToolAdd::AlreadyShown);
  EXPECT_EQ(Text("SELECT sort FROM ToolsSet WHERE id = 6"), "14");

  // Removing keeps the row's sort of 1, so a later add must give it a new sort. Otherwise it would
  // come back at the front.
  ASSERT_TRUE(ygz::RemoveTool(path_, 11));  // 全部信息
  EXPECT_EQ(Text("SELECT sort FROM ToolsSet WHERE id = 11"), "1") << "the sort stays";
  lists = ygz::LoadToolLists(path_);
  // The 12 preset tools, minus 全部信息, plus 快递.
  EXPECT_EQ(lists.shown.size(), 12u);
  ASSERT_EQ(ygz::AddTool(path_, lists.shown, {11, "全部信息"}), ygz::ToolAdd::Added);
  EXPECT_EQ(ygz::LoadToolLists(path_).shown.back().name, "全部信息");
}

TEST_F(ToolListsTest, MovesSwapNeighboursAndStopAtTheEnds) {
  auto lists = ygz::LoadToolLists(path_);
  // The last argument is the step; +1 swaps the tool at index 0 with the one after it.
  ASSERT_TRUE(ygz::MoveTool(path_, lists.shown, 0, +1));
  lists = ygz::LoadToolLists(path_);
  EXPECT_EQ(lists.shown[0].name, "货源");
  EXPECT_EQ(lists.shown[1].name, "全部信息");
  const auto before = Names(lists.shown);
  // Index 11 is the last of the 12 shown tools and index 0 the first, so neither can move past its
  // end. An empty list and a negative index are refused too, and nothing is written.
  EXPECT_FALSE(ygz::MoveTool(path_, lists.shown, 11, +1));
  EXPECT_FALSE(ygz::MoveTool(path_, lists.shown, 0, -1));
  EXPECT_FALSE(ygz::MoveTool(path_, {}, 0, +1));
  EXPECT_FALSE(ygz::MoveTool(path_, lists.shown, -1, +1));
  EXPECT_EQ(Names(ygz::LoadToolLists(path_).shown), before);
  // Walking one tool to the end.
  for (int i = 1; i < 11; ++i) ASSERT_TRUE(ygz::MoveTool(path_, ygz::LoadToolLists(path_).shown, i, +1));
  EXPECT_EQ(ygz::LoadToolLists(path_).shown.back().name, "全部信息");
}

// No row has id 99, so removing fails and adding reports Failed rather than Added.
TEST_F(ToolListsTest, ARowThatIsGoneIsNoSuccess) {
  EXPECT_FALSE(ygz::RemoveTool(path_, 99));
  EXPECT_EQ(ygz::AddTool(path_, {}, {99, "无此工具"}), ygz::ToolAdd::Failed);
}

}  // namespace
