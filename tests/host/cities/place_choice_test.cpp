// The chosen list's rules and the county entry texts.
#include <gtest/gtest.h>

#include "cities/place_choice.h"

namespace {

using ygz::ChooserKind;

// Place and StartCity entries are plain city + county; only the Destination kind trims the county,
// as the table below shows.
TEST(PlaceChoiceTest, CountyEntriesAndTrimmedNames) {
  EXPECT_EQ(ygz::CountyEntryText(ChooserKind::Place, "郑州", "金水区"), "郑州金水区");
  EXPECT_EQ(ygz::CountyEntryText(ChooserKind::StartCity, "郑州", "金水区"), "郑州金水区");
  struct Case {
    const char* city;
    const char* county;
    const char* entry;
  };
  // For Destination, a county that ends in a cut text such as 区, 左旗, 自治旗, 县 or 市 and is longer
  // than it loses that ending and drops the city; any other county is joined to its city.
  const Case cases[] = {
      {"上海", "浦东新区", "浦东新"},
      {"阿拉善", "阿拉善左旗", "阿拉善"},
      {"呼伦贝尔", "鄂伦春自治旗", "鄂伦春"},
      {"郑州", "中牟县", "中牟"},
      {"郑州", "新郑市", "新郑"},
      {"北京", "东城", "北京东城"},  // none of the texts: city + county
      {"某市", "区", "某市区"},      // no longer than the cut: city + county
      {"某市", "自治", "某市自治"},
      {"某市", "左旗", "某市左旗"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ygz::CountyEntryText(ChooserKind::Destination, c.city, c.county), c.entry) << c.county;
  }
}

// Add refuses an empty name, an exact repeat and any name that begins a chosen entry, ignoring
// letter case; a longer entry added after its prefix is still accepted.
TEST(PlaceChoiceTest, DuplicateTestRefusesPrefixesOfChosenEntries) {
  ygz::ChosenPlaces chosen;
  EXPECT_TRUE(chosen.Add({"郑州金水区", 410105}));
  EXPECT_FALSE(chosen.Add({"郑州", 4101})) << "a chosen entry begins with it";
  EXPECT_FALSE(chosen.Add({"郑州金水区", 410105}));
  ygz::ChosenPlaces reverse;
  EXPECT_TRUE(reverse.Add({"郑州", 4101}));
  EXPECT_TRUE(reverse.Add({"郑州金水区", 410105}));
  EXPECT_FALSE(reverse.Add({"", std::nullopt}));
  ygz::ChosenPlaces latin;
  EXPECT_TRUE(latin.Add({"Hong Kong", std::nullopt}));
  EXPECT_FALSE(latin.Add({"hong", std::nullopt})) << "letter case ignored";
  // Remove(0) drops 郑州, and Remove(5), past the end of the one remaining entry, changes nothing.
  reverse.Remove(0);
  reverse.Remove(5);
  ASSERT_EQ(reverse.Count(), 1u);
  EXPECT_EQ(reverse.Places()[0].name, "郑州金水区");
}

TEST(PlaceChoiceTest, NamesAndCodesTextsAndLimits) {
  ygz::PlacePick pick{{{"郑州", 4101}, {"洛阳", 4103}, {"某地", std::nullopt}}};
  EXPECT_EQ(pick.NamesText(), "郑州 洛阳 某地");
  // A place without a code is written as 0, keeping the codes in step with the names.
  EXPECT_EQ(pick.CodesText(), "4101,4103,0");
  EXPECT_EQ(ygz::PlacePick{}.NamesText(), "");
  EXPECT_EQ(ygz::PlacePick{}.CodesText(), "");
  // Each kind has its own limit, 40 for Place and 5 for StartCity, and its message carries the
  // same number.
  EXPECT_EQ(ygz::ChoiceLimit(ChooserKind::Place), 40u);
  EXPECT_EQ(ygz::ChoiceLimit(ChooserKind::StartCity), 5u);
  EXPECT_EQ(ygz::ChoiceLimitMessage(ChooserKind::Place), "目的地最多可选40个，谢谢！");
  EXPECT_EQ(ygz::ChoiceLimitMessage(ChooserKind::StartCity), "出发地最多可选5个，谢谢！");
}

}  // namespace
