// What the main window reads from the store: watched keywords, display
// settings and the tool-bar rows, on a copy of the real template.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/display_settings.h"
#include "board/keyword_text.h"
#include "board/tools_set_rows.h"
#include "store/local_store.h"
#include "store/settings_tables.h"
#include "support/temp_dir.h"

namespace {

// Each case gives the typed text, its normalised form and the count KeywordCount finds; spaces and
// ASCII or full-width commas and semicolons split, runs collapse to one comma, and separators at
// either end vanish.
TEST(NormalizeKeywords, SeparatorsBecomeSingleCommas) {
  const struct {
    const char* typed;
    const char* normalised;
    int count;
  } cases[] = {
      {"北京 上海；天津，，郑州", "北京,上海,天津,郑州", 4},
      {"  钢材;;煤炭 ", "钢材,煤炭", 2},
      {",，；;", "", 0},
      {"", "", 0},
      {"单个", "单个", 1},
      {"a,b , c", "a,b,c", 3},
      {"13903711234 0371-63521234", "13903711234,0371-63521234", 2},
      {"配货、零担", "配货、零担", 1},  // only the listed separators split
  };
  for (const auto& c : cases) {
    const std::string normalised = ygz::NormalizeKeywords(c.typed);
    EXPECT_EQ(normalised, c.normalised) << c.typed;
    EXPECT_EQ(ygz::KeywordCount(normalised), c.count) << c.typed;
  }
}

// Each test works on its own copy of the template database inside a temporary directory, so the
// updates and deletes never reach the template.
class BoardSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir_ / "ygz.db3");
  }
  std::string Database() const { return (dir_ / "ygz.db3").string(); }
  // Opens a fresh SystemSetTable for each statement and fails the test if opening or executing
  // fails.
  void Execute(const std::string& sql, const ygz::SqlParams& params = {}) {
    ygz::SystemSetTable any;
    ASSERT_TRUE(any.Open(Database()));
    ASSERT_TRUE(any.ExeSQL(sql, params)) << sql;
  }

  ygz::test::TempDir dir_;
};

TEST_F(BoardSettingsTest, DisplaySettingsAreTrimmedAndKeywordsNormalised) {
  Execute("update [SystemSet] set FrmFont = ?, FrmFontSize = 24, KeyWords = ?, TelFontColor = ?, FrmBackColor = ?, "
          "TreeStyle = 2 where Id = 1",
          {std::string("  黑体 "), std::string(" 钢材；煤炭  水泥 "), std::string("00FF00  "), std::string("   ")});
  const auto read = ygz::ReadDisplaySettings(Database());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->fontFace, "黑体");
  EXPECT_EQ(read->fontSize, 24);
  EXPECT_EQ(read->keyWords, "钢材,煤炭,水泥");
  EXPECT_EQ(read->telColor, "00FF00");
  EXPECT_EQ(read->rowBackground, "FFFFFF");  // a blank colour keeps the default
  EXPECT_EQ(read->treeStyle, 2);

  // An empty font face and a size of 0 fall back to the values of a value-initialised
  // DisplaySettings.
  Execute("update [SystemSet] set FrmFont = '', FrmFontSize = 0 where Id = 1");
  const auto defaults = ygz::ReadDisplaySettings(Database());
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->fontFace, ygz::DisplaySettings{}.fontFace);
  EXPECT_EQ(defaults->fontSize, ygz::DisplaySettings{}.fontSize);

  // With the row deleted, or with no file at all, ReadDisplaySettings returns an empty result.
  Execute("delete from [SystemSet]");
  EXPECT_FALSE(ygz::ReadDisplaySettings(Database()));
  EXPECT_FALSE(ygz::ReadDisplaySettings((dir_ / "missing.db3").string()));
}

TEST_F(BoardSettingsTest, ToolsSetRowsInSortOrderWithoutSortZero) {
  ygz::ToolsSetTable tools;
  ASSERT_TRUE(tools.Open(Database()));
  ASSERT_TRUE(tools.ExeSQL("delete from [ToolsSet]"));
  // The rows have sort 3, 1, 0 and 2: the sort-0 row is dropped, the rest come back in the order
  // 1, 2, 3, and the trailing space in '地图 ' is trimmed.
  ASSERT_TRUE(tools.ExeSQL("insert into [ToolsSet] (id, name, isUse, sort, isMainmenu) values "
                           "(1, '地图 ', 1, 3, 1), (2, '货源', 1, 1, 0), (3, '里程', 0, 0, 1), (4, '车源', 0, 2, 1)"));
  tools.Close();
  // The stale entry shows that ReadToolsSetRows replaces the vector's contents instead of
  // appending to them.
  std::vector<ygz::ToolsSetRow> rows{{"stale", 0, 0}};
  ASSERT_TRUE(ygz::ReadToolsSetRows(Database(), rows));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "货源");
  EXPECT_EQ(rows[0].isMainmenu, 0);
  EXPECT_EQ(rows[1].name, "车源");
  EXPECT_EQ(rows[1].isUse, 0);
  EXPECT_EQ(rows[2].name, "地图");

  // A failed read leaves the vector empty too.
  EXPECT_FALSE(ygz::ReadToolsSetRows((dir_ / "missing.db3").string(), rows));
  EXPECT_TRUE(rows.empty());
}

}  // namespace
