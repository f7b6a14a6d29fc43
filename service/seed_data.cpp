/*
 * Fills a new database with fixed demo content: two accounts, city-list changes, pushed messages,
 * four days of weather per city, and listings spread over recent hours. Each seeder binds its rows
 * through one prepared statement that is reset between rows, and returns false at the first failed
 * step. SeedAll short-circuits on that false. Random values come from generators with fixed seeds,
 * so every reseed yields the same rows.
 */
#include "seed_data.h"

#include <random>
#include <string>

#include "account_store.h"
#include "listing_composer.h"
#include "listing_store.h"
#include "region_table.h"
#include "sqlite_statement.h"

namespace ygz::service {
namespace {

constexpr int kSeedListingsPerCity = 60;
// Six hours is 21,600,000 ms; listing add times spread evenly over this span, ending at the
// seeding moment.
constexpr std::int64_t kSeedSpanMillis = 6LL * 3600 * 1000;

bool SeedAccounts(sqlite3* db) {
  AccountStore accounts(db);
  Account demo;
  demo.userID = 10001;
  demo.userName = "demo";
  demo.companyName = "郑州顺达物流有限公司";
  demo.trueName = "张建国";
  demo.mobile = "13903711234";
  demo.phones = "0371-63521234,0371-63521235";
  demo.userLevel = 2;
  demo.cityName = "郑州";
  demo.cityID = "4101";
  demo.isFirstCall = 0;
  demo.number = "YGZ10001";
  demo.managerPhone = "0371-65590001";

  Account wang;
  wang.userID = 10002;
  wang.userName = "wang";
  wang.companyName = "洛阳通达货运部";
  wang.trueName = "王立新";
  wang.mobile = "13837912345";
  wang.phones = "0379-64321234";
  wang.userLevel = 1;
  wang.cityName = "洛阳";
  wang.cityID = "4103";
  wang.isFirstCall = 1;
  wang.number = "YGZ10002";
  wang.managerPhone = "0379-65590002";
  // The second account is not tried when the first fails.
  return accounts.Add(demo, "demo123") && accounts.Add(wang, "wang123");
}

bool SeedCityChanges(sqlite3* db) {
  struct Change {
    int version;
    const char* id;
    const char* pid;
    const char* name;
    const char* operation;
  };
  // Versions rise up to kCurrentCityVersion, the version the seeded list is declared to lead to.
  const Change changes[] = {
      {1, "1101", "11", "北京", "update"},
      {2, "4101", "41", "郑州", "update"},
      {kCurrentCityVersion, "4103", "41", "洛阳", "update"},
  };
  Statement insert(db, "INSERT INTO city_changes (version, id, pid, name, operation) VALUES (?, ?, ?, ?, ?)");
  for (const Change& change : changes) {
    // Reset lets the statement be bound and stepped again after the previous row's run.
    insert.Reset();
    if (!insert.Bind(1, change.version)
             .Bind(2, change.id)
             .Bind(3, change.pid)
             .Bind(4, change.name)
             .Bind(5, change.operation)
             .Run())
      return false;
  }
  return true;
}

bool SeedPushMessages(sqlite3* db) {
  struct Push {
    int id;
    int msgType;
    const char* content;
    const char* linkTo;
  };
  const Push messages[] = {
      {1, 1, "运格栈提醒：发布信息请如实填写，虚假信息将被删除。", ""},
      {2, 2, "货运高峰期到来，请提前安排车辆，注意行车安全。", ""},
      {3, 1, "成交后请及时将信息设为成交，方便其他用户查找。", ""},
  };
  Statement insert(db,
                   "INSERT INTO push_messages (id, msg_type, content, link_to, expire_type, expire_days) "
                   "VALUES (?, ?, ?, ?, 1, 7)");
  for (const Push& message : messages) {
    insert.Reset();
    if (!insert.Bind(1, message.id).Bind(2, message.msgType).Bind(3, message.content).Bind(4, message.linkTo).Run())
      return false;
  }
  return true;
}

// Weather of today (day 0) and the next three days for every known city,
// with the national forecast under the empty code. Types follow the
// weather pictures of the client (0 sunny, 1 cloudy, 2 overcast, 3 showers,
// 7 light rain, 8 moderate rain, 14 light snow, 18 fog).
bool SeedWeather(sqlite3* db) {
  struct Kind {
    const char* info;
    int type;
  };
  const Kind kinds[] = {{"晴", 0}, {"多云", 1}, {"阴", 2}, {"阵雨", 3}, {"小雨", 7}, {"中雨", 8}, {"小雪", 14}, {"雾", 18}};
  // A fixed seed makes the generated weather the same on every reseed.
  std::mt19937 random(2260);
  Statement insert(db,
                   "INSERT INTO weather (city_code, day, min_temp, max_temp, info, type) VALUES (?, ?, ?, ?, ?, ?)");
  auto add = [&](const std::string& code, int latitudeBand) {
    for (int day = 0; day < 4; ++day) {
      const Kind& kind = kinds[std::uniform_int_distribution<int>(0, 5)(random)];
      // Example: a city code starting with '1' gets band 4, so its low is 22 - 16 = 6, give or
      // take 3. The high is 5 to 11 degrees above the low.
      int low = 22 - latitudeBand * 4 + std::uniform_int_distribution<int>(-3, 3)(random);
      int high = low + std::uniform_int_distribution<int>(5, 11)(random);
      insert.Reset();
      if (!insert.Bind(1, code).Bind(2, day).Bind(3, low).Bind(4, high).Bind(5, kind.info).Bind(6, kind.type).Run())
        return false;
    }
    return true;
  };
  // The empty code holds the national forecast, using the middle band 2.
  if (!add("", 2)) return false;
  for (const Region& city : KnownCities()) {
    // Northern provinces (codes 1x and 2x, 6x) run colder than the south.
    char province = city.code[0];
    int band = province == '1' || province == '2' || province == '6' ? 4 : province == '3' || province == '4' ? 2 : 1;
    if (!add(std::string(city.code), band)) return false;
  }
  return true;
}

bool SeedListings(sqlite3* db, std::int64_t nowMillis) {
  // Setting the sequence makes the first AUTOINCREMENT id 1000001. This works because the listings
  // table was just recreated empty.
  if (!Exec(db, "INSERT INTO sqlite_sequence (name, seq) VALUES ('listings', 1000000)")) return false;
  ListingStore listings(db);
  std::mt19937 random(4101);
  auto cities = KnownCities();
  const int total = kSeedListingsPerCity * static_cast<int>(cities.size());
  for (int i = 0; i < total; ++i) {
    // Cities take turns so that every city's newest page spans the same hours.
    const Region& city = cities[static_cast<std::size_t>(i) % cities.size()];
    // With 46 cities, total is 2760. Listing i = 1380 gets now minus three hours, and the last
    // listing lands just before now.
    std::int64_t addTime = nowMillis - kSeedSpanMillis + kSeedSpanMillis * i / total;
    Listing listing = ComposeListing(random, std::string(city.code), addTime);
    // About one listing in ten is stored with state 2 instead of the state ComposeListing gave it.
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) listing.state = 2;
    if (listings.Insert(listing) == 0) return false;
  }
  return true;
}

}  // namespace

bool SeedAll(sqlite3* db, std::int64_t nowMillis) {
  // The 'seeded' mark is written last. Open treats a database without it as new and seeds again.
  return SeedAccounts(db) && SeedCityChanges(db) && SeedPushMessages(db) && SeedWeather(db) && SeedContacts(db) &&
         SeedListings(db, nowMillis) && Exec(db, "INSERT INTO meta (key, value) VALUES ('seeded', '1')");
}

}  // namespace ygz::service
