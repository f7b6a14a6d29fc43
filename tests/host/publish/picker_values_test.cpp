// The values the pickers offer, the phrases users add and delete, the edit
// built from clicked cells and the typed-phone key filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "publish/own_phone_filter.h"
#include "publish/picker_values.h"
#include "store/sqlite_db.h"
#include "support/temp_dir.h"

namespace {

using ygz::PickerMode;

TEST(PickerValuesTest, ClickedCellsBuildTheEditText) {
  struct Step {
    PickerMode mode;
    std::vector<std::string> clicks;
    const char* edit;
  };
  // Each step folds its clicks in order through EditAfterClick, starting from an empty edit.
  // Quantity digits and the dot append, giving 120 and 1.5. A digit after the word 大量 replaces it,
  // and 大量 after a digit replaces that. A second vehicle length replaces the first rather than
  // appending.
  const Step steps[] = {
      {PickerMode::Quantity, {"1", "2", "0"}, "120"},
      {PickerMode::Quantity, {"大量", "5"}, "5"},
      {PickerMode::VehicleCount, {"3", "大量"}, "大量"},
      {PickerMode::VehicleLength, {"9.6", "13"}, "13"},
      {PickerMode::Quantity, {"1", ".", "5"}, "1.5"},
  };
  for (const Step& step : steps) {
    std::string edit;
    for (const std::string& click : step.clicks) edit = ygz::EditAfterClick(step.mode, edit, click);
    EXPECT_EQ(edit, step.edit);
  }
}

TEST(PickerValuesTest, OwnPhoneKeys) {
  struct Case {
    const char* text;
    char32_t key;
    bool accepted;
  };
  // Letters and Chinese characters are refused. Whether a dash goes in depends on the text already
  // there: after "020" it is accepted, after "020-" it is not. Thirteen characters still take a
  // digit, while fourteen refuse one. Key 8, backspace, passes even then. Space and CR are
  // refused.
  const Case cases[] = {
      {"020", U'-', true},          {"020-", U'-', false},        {"-", U'-', true},
      {"-12", U'-', true},          {"0371", U'a', false},        {"0371", U'电', false},
      {"12345678901234", U'5', false}, {"1234567890123", U'4', true}, {"12345678901234", 8, true},
      {"", U' ', false},            {"", U'\r', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ygz::OwnPhoneAccepts(c.text, c.key), c.accepted) << c.text << " + " << static_cast<int>(c.key);
  }
}

TEST(PickerValuesTest, PhrasesAreAddedLastAndDeletedByNameWithQuotesAsData) {
  ygz::test::TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir / "ygz.db3");
  const std::string db = (dir / "ygz.db3").string();

  // The fixed lists have set sizes: 13 quantities and 25 vehicle lengths. The phrase lists only
  // need to be non-empty.
  EXPECT_EQ(ygz::PickerValues(db, PickerMode::Quantity).size(), 13u);
  EXPECT_EQ(ygz::PickerValues(db, PickerMode::VehicleLength).size(), 25u);
  const auto goods = ygz::PickerValues(db, PickerMode::GoodsType);
  ASSERT_NE(std::find(goods.begin(), goods.end(), "重货"), goods.end());
  for (PickerMode mode : {PickerMode::VehicleType, PickerMode::Remark, PickerMode::Unit})
    EXPECT_FALSE(ygz::PickerValues(db, mode).empty()) << static_cast<int>(mode);

  // The second phrase carries quotes and SQL text. It must come back verbatim as the last entry,
  // which shows it is stored as data.
  for (const char* phrase : {"种子", "it's'; drop table phrases_HPLX; --"}) {
    ASSERT_TRUE(ygz::AddPhrase(db, PickerMode::GoodsType, phrase));
    EXPECT_EQ(ygz::PickerValues(db, PickerMode::GoodsType).back(), phrase);
  }
  // Adding 种子 again succeeds and makes a second row.
  ASSERT_TRUE(ygz::AddPhrase(db, PickerMode::GoodsType, "种子"));
  ASSERT_TRUE(ygz::DeletePhrase(db, PickerMode::GoodsType, "种子"));
  ASSERT_TRUE(ygz::DeletePhrase(db, PickerMode::GoodsType, "重货"));
  const auto after = ygz::PickerValues(db, PickerMode::GoodsType);
  // Starting from n phrases: two 种子 rows plus the quoted phrase give n + 3. Deleting by name
  // removes both 种子 rows and the preset 重货, leaving n.
  EXPECT_EQ(after.size(), goods.size()) << "both 种子 rows and the preset 重货 went, the quoted phrase stays";
  EXPECT_EQ(std::count(after.begin(), after.end(), "种子"), 0);
  // Fixed-value lists refuse phrases, and an empty phrase is refused for any list.
  EXPECT_FALSE(ygz::AddPhrase(db, PickerMode::Quantity, "7")) << "fixed values take no phrases";
  EXPECT_FALSE(ygz::AddPhrase(db, PickerMode::Unit, ""));
}

TEST(PickerValuesTest, EveryPhraseListShowsEachPhraseOnce) {
  ygz::test::TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir / "ygz.db3");
  const std::string db = (dir / "ygz.db3").string();
  const PickerMode lists[] = {PickerMode::GoodsType, PickerMode::VehicleType, PickerMode::Remark, PickerMode::Unit};
  auto unique = [&](PickerMode mode) {
    const auto values = ygz::PickerValues(db, mode);
    return std::set<std::string>(values.begin(), values.end()).size() == values.size();
  };
  // The preset lists, then the remark list after adding one it holds.
  for (PickerMode mode : lists) EXPECT_TRUE(unique(mode)) << static_cast<int>(mode);
  const auto remarks = ygz::PickerValues(db, PickerMode::Remark);
  ASSERT_EQ(std::count(remarks.begin(), remarks.end(), "请打手机"), 1);
  // Adding a phrase the list already holds still reports success, but the list must not change.
  EXPECT_TRUE(ygz::AddPhrase(db, PickerMode::Remark, "请打手机"));
  EXPECT_EQ(ygz::PickerValues(db, PickerMode::Remark), remarks);

  // A database of an older version that holds a phrase twice lists it once,
  // where it first stands.
  {
    ygz::SqliteDb raw;
    ASSERT_TRUE(raw.Open(db));
    // The raw insert bypasses AddPhrase to plant a duplicate. The remark list is still expected
    // unchanged, with 三不超 only where it first stood.
    ASSERT_TRUE(raw.Execute("insert into phrases_CYXXCar (Name, Sort) values ('三不超', 0)"));
  }
  EXPECT_EQ(ygz::PickerValues(db, PickerMode::Remark), remarks);
}

}  // namespace
