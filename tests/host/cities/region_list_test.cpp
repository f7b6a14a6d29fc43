// The region tree's data, reordering and the saved hot regions, on a copy of
// the real template database.
#include <gtest/gtest.h>

#include <filesystem>

#include "cities/region_list.h"
#include "store/sqlite_db.h"
#include "support/temp_dir.h"

namespace {

// Each test works on its own copy of the template database, so inserts, hidden flags and saved
// orders never leak between tests.
class RegionListTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir_ / "ygz.db3");
  }
  std::string Db() const { return (dir_ / "ygz.db3").string(); }
  // Opens a new connection for each statement; returns false if the file cannot be opened or the
  // statement fails, and the callers assert on that.
  bool Sql(const std::string& sql) {
    ygz::SqliteDb db;
    return db.Open(Db()) && db.Execute(sql);
  }
  // With showAll true, regions whose shown flag is off stay in the model; with false they are
  // dropped. A failed load is recorded as a test failure and gives an empty tree.
  std::vector<ygz::RegionNode> Tree(bool showAll) {
    const auto rows = ygz::LoadRegions(Db());
    EXPECT_TRUE(rows);
    return rows ? ygz::BuildRegionModel(*rows, showAll) : std::vector<ygz::RegionNode>{};
  }
  // Searches only the top level and returns null when no region has the code; cities are reached
  // through each node's cities.
  const ygz::RegionNode* Find(const std::vector<ygz::RegionNode>& tree, std::int64_t code) {
    for (const auto& node : tree) {
      if (node.region.code == code) return &node;
    }
    return nullptr;
  }
  ygz::test::TempDir dir_;
};

TEST_F(RegionListTest, TreeHoldsEveryTopLevelRegionInIndexOrderAndHidesWhatIsNotShown) {
  auto tree = Tree(false);
  ASSERT_EQ(tree.size(), 31u);
  EXPECT_EQ(tree.front().region.name, "北京");
  // The service may add regions: a 40th top-level region still gets in.
  for (int code = 90; code < 99; ++code) {
    ASSERT_TRUE(Sql("INSERT INTO CityList (Id, Pid, Name, [Index], IsDisplaying) VALUES (" + std::to_string(code) +
                    ", 0, 'R" + std::to_string(code) + "', " + std::to_string(code) + ", 1)"));
  }
  // A city under region 98 checks that an added region also gets its children.
  ASSERT_TRUE(Sql("INSERT INTO CityList (Id, Pid, Name, [Index], IsDisplaying) VALUES (9801, 98, 'C9801', 0, 1)"));
  tree = Tree(false);
  ASSERT_EQ(tree.size(), 40u);
  EXPECT_EQ(tree.back().region.code, 98);
  ASSERT_EQ(tree.back().cities.size(), 1u);

  // Hiding 41 removes it and its cities from the unfiltered tree; hiding only 1101 must drop that
  // city while 北京 itself stays.
  ASSERT_TRUE(ygz::SetRegionsShown(Db(), {41, 4101, 4103}, false));
  ASSERT_TRUE(ygz::SetRegionsShown(Db(), {1101}, false));
  tree = Tree(false);
  EXPECT_EQ(Find(tree, 41), nullptr) << "a hidden region goes with its cities";
  const auto* beijing = Find(tree, 11);
  ASSERT_NE(beijing, nullptr);
  for (const auto& city : beijing->cities) EXPECT_NE(city.code, 1101);
  // With showAll the hidden region comes back, its shown flag false.
  const auto all = Tree(true);
  const auto* henan = Find(all, 41);
  ASSERT_NE(henan, nullptr);
  EXPECT_FALSE(henan->region.shown);
}

TEST_F(RegionListTest, MovingACityToTheTopNumbersItsSiblingsAndIsStoredWithTheHotList) {
  const auto tree = Tree(true);
  const auto* henan = Find(tree, 41);
  ASSERT_NE(henan, nullptr);
  std::vector<std::int64_t> siblings;
  for (const auto& city : henan->cities) siblings.push_back(city.code);
  ASSERT_EQ(siblings.front(), 4101);
  // RegionOrder maps a code to its new Index; MoveAmongSiblings fills it and reorders the sibling
  // list in place.
  ygz::RegionOrder order;
  // Moving onto itself or onto a code outside the sibling list returns false and leaves the order
  // empty.
  EXPECT_FALSE(ygz::MoveAmongSiblings(order, siblings, 4103, 4103));
  EXPECT_FALSE(ygz::MoveAmongSiblings(order, siblings, 4103, 1101)) << "not a sibling";
  EXPECT_TRUE(order.empty());
  // Moving 4103 up onto the first sibling 4101 puts it before the target; every sibling is then
  // given Index i + 1, so positions 0..n-1 are stored as 1..n.
  ASSERT_TRUE(ygz::MoveAmongSiblings(order, siblings, 4103, 4101));
  EXPECT_EQ(siblings[0], 4103);
  EXPECT_EQ(siblings[1], 4101);
  for (std::size_t i = 0; i < siblings.size(); ++i) EXPECT_EQ(order[siblings[i]], static_cast<std::int64_t>(i + 1));
  // Moving down: the dragged region takes the target's place.
  auto down = siblings;
  ygz::RegionOrder downOrder;
  // Starting from [4103, 4101, X, ...], moving 4103 onto X gives [4101, X, 4103, ...]: the items
  // between shift up one.
  ASSERT_TRUE(ygz::MoveAmongSiblings(downOrder, down, 4103, down[2]));
  EXPECT_EQ(down[1], siblings[2]);
  EXPECT_EQ(down[2], 4103);

  const std::vector<ygz::HotRegion> hot{{"洛阳", 4103}, {"北京", 11}, {"郑州", 4101}};
  // One call writes the new Index values and replaces the hot list; reloading shows 4103 first
  // under 41 and the hot regions in the order given.
  ASSERT_TRUE(ygz::SaveRegionList(Db(), order, hot));
  const auto after = Tree(false);
  const auto* saved = Find(after, 41);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->cities.front().code, 4103);
  EXPECT_EQ(saved->cities[1].code, 4101);
  const auto loaded = ygz::LoadHotRegions(Db());
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 3u);
  for (std::size_t i = 0; i < hot.size(); ++i) {
    EXPECT_EQ((*loaded)[i].name, hot[i].name);
    EXPECT_EQ((*loaded)[i].code, hot[i].code);
  }
}

TEST_F(RegionListTest, HotRegionsLoadByIndexAndAFailedSaveChangesNothing) {
  // Rows stored out of order and with a gap: all come back, by Index.
  ASSERT_TRUE(Sql("INSERT INTO CityListMy (Name, Id, [Index]) VALUES ('郑州', 4101, 7), ('洛阳', 4103, 0), "
                  "('北京', 11, 3)"));
  auto loaded = ygz::LoadHotRegions(Db());
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 3u);
  EXPECT_EQ((*loaded)[0].name, "洛阳");
  EXPECT_EQ((*loaded)[1].name, "北京");
  EXPECT_EQ((*loaded)[2].name, "郑州");
  // An insert that fails rolls back the delete and the order updates too.
  ASSERT_TRUE(Sql("CREATE TRIGGER refuse BEFORE INSERT ON CityListMy WHEN NEW.Id = 13 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_FALSE(ygz::SaveRegionList(Db(), {{4103, 1}}, {{"上海", 31}, {"河北", 13}}));
  loaded = ygz::LoadHotRegions(Db());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->size(), 3u);
  const auto rows = ygz::LoadRegions(Db());
  ASSERT_TRUE(rows);
  for (const auto& row : *rows) {
    if (row.code == 4103) {
      EXPECT_EQ(row.index, 0);
    }
  }
  // A missing database makes both writers return false.
  EXPECT_FALSE(ygz::SaveRegionList((dir_ / "missing.db3").string(), {}, {}));
  EXPECT_FALSE(ygz::SetRegionsShown((dir_ / "missing.db3").string(), {41}, false));
}

}  // namespace
