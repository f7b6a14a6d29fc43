// The market figures over a real cache file written by the feed's own
// cache code, with the region directory of the real template.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/listing_cache.h"
#include "market/destination_places.h"
#include "market/market_figures.h"
#include "store/sqlite_db.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"

namespace ygz {
namespace {

constexpr std::int64_t kNow = 1718000000000;
constexpr std::int64_t kHour = 3600 * 1000;

class MarketFiguresTest : public testing::Test {
 protected:
  void SetUp() override {
    cachePath_ = (dir_ / "ygz1.db3").string();
    test::CopyFile(test::SecondTemplate(), cachePath_);
  }

  void Publish(int userID, int msgType, const std::string& endCity, const std::string& content, std::int64_t ageMillis,
               int state = 1) {
    ListingRecord listing;
    listing.userID = userID;
    listing.msgType = msgType;
    listing.startCity = "郑州";
    listing.endCity = endCity;
    listing.contact = "王先生";
    listing.phone = "13800000000";
    listing.content = content;
    listing.state = state;
    listing.addTime = static_cast<double>(kNow - ageMillis);
    pending_.push_back(listing);
  }
  // Ids grow with publication, as the service gives them.
  void Store() {
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const ListingRecord& a, const ListingRecord& b) { return a.addTime < b.addTime; });
    for (ListingRecord& listing : pending_) listing.ID = ++lastId_;
    // Newest first, as a backlog page comes.
    std::vector<ListingRecord> page(pending_.rbegin(), pending_.rend());
    ASSERT_TRUE(ListingCache(cachePath_).InsertPages({page}));
    pending_.clear();
  }
  MarketReport Compute(MarketSpan span) {
    return MarketFigures(cachePath_, test::MainTemplate()).Compute(span, kNow);
  }

  test::TempDir dir_;
  std::string cachePath_;
  std::vector<ListingRecord> pending_;
  int lastId_ = 5000;
};

struct Row {
  std::string province;
  std::string city;  // empty: the province's own figures
  int cargo;
  int vehicle;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.province << "/" << row.city << " " << row.cargo << ":" << row.vehicle;
}

std::vector<Row> Rows(const MarketReport& report) {
  std::vector<Row> rows;
  for (const MarketProvince& province : report.provinces) {
    rows.push_back({province.name, "", province.count.cargo, province.count.vehicle});
    for (const MarketCity& city : province.cities) rows.push_back({province.name, city.name, city.count.cargo, city.count.vehicle});
  }
  return rows;
}

TEST_F(MarketFiguresTest, CountsEachLoadOnceByProvinceAndCityWithinTheSpan) {
  const std::int64_t minute = 60 * 1000;
  // 北京: one cargo load re-posted every ten minutes (blanks vary, one copy
  // dealt), another publisher's identical text, and two vehicles.
  for (int i = 0; i < 5; ++i) {
    Publish(20001, 2, "北京", i % 2 ? "郑州->北京  有钢材30吨 求车" : "郑州->北京 有钢材30吨\t求车 ", (50 - 10 * i) * minute,
            i == 2 ? 2 : 1);
  }
  Publish(20002, 2, "北京", "郑州->北京 有钢材30吨 求车", 30 * minute);
  Publish(20003, 1, "北京", "郑州->北京 有9.6米高栏车 求货", 3 * kHour);
  Publish(20003, 1, "北京", "郑州->北京 有9.6米高栏车 求货", 2 * kHour);  // a re-post
  Publish(20004, 1, "北京", "郑州->北京 有6.8米厢式车 求货", 1 * kHour);
  // The same publisher and text as a cargo and as a vehicle listing: two.
  Publish(20005, 2, "洛阳", "郑州->洛阳 有货有车", 5 * kHour);
  Publish(20005, 1, "洛阳", "郑州->洛阳 有货有车", 5 * kHour);
  // Other ways of naming places in 河南.
  Publish(20006, 2, "南阳市", "郑州->南阳 有化肥20吨", 6 * kHour);
  Publish(20007, 2, "金水区", "郑州->金水区 有家具3方", 7 * kHour);
  Publish(20008, 2, "河南", "郑州->河南 有粮食", 8 * kHour);
  Publish(20009, 2, "洛阳 西安", "郑州->洛阳 西安 有木材", 9 * kHour);
  // Destinations the directory does not know, and none.
  Publish(20010, 2, "火星基地", "郑州->火星 有设备", 10 * kHour);
  Publish(20011, 1, "", "郑州 有车求货", 11 * kHour);
  // Older than a day, and older than a week.
  Publish(20012, 2, "上海", "郑州->上海 有纸箱", 30 * kHour);
  Publish(20012, 2, "上海", "郑州->上海 有纸箱", 29 * kHour);  // a re-post
  Publish(20013, 1, "上海", "郑州->上海 有车", 6 * 24 * kHour);
  Publish(20014, 2, "广州", "郑州->广州 有瓷砖", 8 * 24 * kHour);
  Store();

  const MarketReport day = Compute(MarketSpan::kDay);
  ASSERT_TRUE(day.read);
  EXPECT_EQ(day.copies, 17);
  EXPECT_EQ(day.total.cargo, 8);
  EXPECT_EQ(day.total.vehicle, 4);
  EXPECT_EQ(Rows(day), (std::vector<Row>{
                           {"河南", "", 5, 1},
                           {"河南", "洛阳", 2, 1},
                           {"河南", "全省", 1, 0},
                           {"河南", "南阳", 1, 0},
                           {"河南", "郑州", 1, 0},
                           {"北京", "", 2, 2},
                           {"北京", "北京", 2, 2},
                           {"其他", "", 1, 1},
                           {"其他", "火星基地", 1, 0},
                           {"其他", "未填写", 0, 1},
                       }));
  ASSERT_TRUE(CargoPerVehicle(day.provinces[0].count).has_value());
  EXPECT_DOUBLE_EQ(*CargoPerVehicle(day.provinces[0].count), 5.0);
  EXPECT_FALSE(CargoPerVehicle(day.provinces[0].cities[1].count).has_value()) << "no vehicle listing to divide by";

  const MarketReport week = Compute(MarketSpan::kWeek);
  EXPECT_EQ(week.copies, 20);
  EXPECT_EQ(week.total.cargo, 9);
  EXPECT_EQ(week.total.vehicle, 5);
  EXPECT_EQ(Rows(week)[7], (Row{"上海", "", 1, 1}));
  EXPECT_EQ(Rows(week).back(), (Row{"其他", "未填写", 0, 1}));
}

TEST_F(MarketFiguresTest, AnEmptyCacheIsReadAndAMissingOneIsNot) {
  const MarketReport empty = Compute(MarketSpan::kWeek);
  EXPECT_TRUE(empty.read);
  EXPECT_TRUE(empty.provinces.empty());
  Publish(20001, 2, "北京", "郑州->北京 有钢材", 8 * 24 * kHour);
  Store();
  EXPECT_TRUE(Compute(MarketSpan::kWeek).provinces.empty()) << "only listings older than the span";

  const MarketReport missing = MarketFigures((dir_ / "none.db3").string(), test::MainTemplate()).Compute(MarketSpan::kDay, kNow);
  EXPECT_FALSE(missing.read);
}

TEST_F(MarketFiguresTest, TheWalkReadsPastBatchesAndAClockAheadDoesNotStopIt) {
  // More listings than one statement reads.
  for (int i = 0; i < 20500; ++i) {
    Publish(30000 + i % 300, 1 + i % 2, "天津", "郑州->天津 第" + std::to_string(i) + "车", kHour + i);
  }
  Store();
  // A listing among them stamped half an hour before the day began (its
  // publisher's clock was behind): left out, but the walk goes on.
  SqliteDb raw;
  ASSERT_TRUE(raw.Open(cachePath_));
  ASSERT_TRUE(raw.Execute("UPDATE T_ALLINFO SET addTime = ? WHERE ID = ?",
                          {std::int64_t{kNow - 24 * kHour - kHour / 2}, std::int64_t{lastId_ - 10000}}));
  const MarketReport day = Compute(MarketSpan::kDay);
  EXPECT_EQ(day.copies, 20499);
  EXPECT_EQ(day.total.cargo, 10250);
  EXPECT_EQ(day.total.vehicle, 10249);
}

TEST(DestinationPlacesTest, NamesBecomeProvinceAndCity) {
  DestinationPlaces places;
  ASSERT_TRUE(places.Load(test::MainTemplate()));
  const std::vector<std::pair<std::string, DestinationPlace>> cases = {
      {"郑州", {"河南", "郑州"}},         {"北京", {"北京", "北京"}},       {"朝阳区", {"北京", "北京"}},
      {"郑州金水区", {"河南", "郑州"}},   {"广州市", {"广东", "广州"}},     {"内蒙古", {"内蒙古", "全省"}},
      {" 西安　咸阳", {"陕西", "西安"}}, {"火星", {"其他", "火星"}},       {"  ", {"其他", "未填写"}},
  };
  for (const auto& [text, expected] : cases) {
    const DestinationPlace place = places.Find(text);
    EXPECT_EQ(place.province, expected.province) << text;
    EXPECT_EQ(place.city, expected.city) << text;
  }
}

}  // namespace
}  // namespace ygz
