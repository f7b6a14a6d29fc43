// Page reads of the feed cache against the plain "ID DESC limit <offset>,30"
// query on the same file: at every scroll position, for each feed filter,
// while the feed's own connections and somebody else change the table.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "base/client_log.h"
#include "board/listing_cache.h"
#include "board/listing_order.h"
#include "store/sqlite_db.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"

namespace ygz {
namespace {

ListingRecord Listing(int id, int msgType) {
  ListingRecord listing;
  listing.ID = id;
  listing.userID = 10001;
  listing.msgType = msgType;
  listing.content = "货 " + std::to_string(id);
  listing.state = 1;
  listing.addTime = 1718000000000.0 + id;
  return listing;
}

// Ids from..to stepping by step, types 1 and 2 in a pattern that is not
// periodic in the page size.
std::vector<ListingRecord> Listings(int from, int to, int step) {
  std::vector<ListingRecord> rows;
  for (int id = from; id <= to; id += step) rows.push_back(Listing(id, id % 7 < 3 ? 1 : 2));
  return rows;
}

struct Row {
  std::int64_t id;
  std::int64_t state;
  std::string content;
  bool operator==(const Row&) const = default;
};

class ListingPageTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "ygz1.db3").string();
    test::CopyFile(test::SecondTemplate(), path_);
    ASSERT_TRUE(raw_.Open(path_));
  }

  std::vector<Row> Plain(int offset, const std::string& msgType) {
    SqliteStatement select;
    const bool all = msgType == "0";
    EXPECT_TRUE(select.Prepare(raw_.Handle(), all ? "SELECT ID, state, content FROM T_ALLINFO ORDER BY ID DESC LIMIT 30 OFFSET ?"
                                                  : "SELECT ID, state, content FROM T_ALLINFO WHERE msgType = ? "
                                                    "ORDER BY ID DESC LIMIT 30 OFFSET ?"));
    EXPECT_TRUE(all ? select.Bind({std::int64_t{offset}}) : select.Bind({std::int64_t{std::stoi(msgType)}, std::int64_t{offset}}));
    std::vector<Row> rows;
    while (select.Step() == SQLITE_ROW) rows.push_back({select.ColumnInt(0), select.ColumnInt(1), select.ColumnText(2)});
    return rows;
  }

  static std::vector<Row> Rows(const std::vector<ListingRecord>& listings) {
    std::vector<Row> rows;
    for (const ListingRecord& listing : listings) {
      rows.push_back({ListingIdToInt32(listing.ID), listing.state, listing.content});
    }
    return rows;
  }

  int PlainCount(const std::string& msgType) {
    const auto count = msgType == "0" ? raw_.QueryScalar("SELECT COUNT(*) FROM T_ALLINFO")
                                      : raw_.QueryScalar("SELECT COUNT(*) FROM T_ALLINFO WHERE msgType = ?",
                                                         {std::int64_t{std::stoi(msgType)}});
    return count ? static_cast<int>(SqlValueToInt(*count)) : -1;
  }

  // Every scroll position near the ends and around page edges, and a
  // spread through the middle: first while the order may still be being
  // learned, then with it learned.
  void ExpectSamePages(ListingCache& cache, ListingOrder& order) {
    for (const std::string msgType : {"0", "1", "2"}) {
      ExpectSamePagesOf(cache, msgType);
      order.AwaitLearning();
      const ListingOrder::Filter filter = msgType == "0" ? ListingOrder::Filter{} : ListingOrder::Filter{std::stoi(msgType)};
      EXPECT_TRUE(order.Known(filter)) << msgType;
      ExpectSamePagesOf(cache, msgType);
    }
  }

  void ExpectSamePagesOf(ListingCache& cache, const std::string& msgType) {
    const int count = PlainCount(msgType);
    ASSERT_EQ(cache.Count(msgType), count) << msgType;
    std::vector<int> offsets{0, 1, 29, 30, 31, count / 3, count / 2 + 7, count - 31, count - 30, count - 1, count, count + 5};
    for (int offset = 0; offset < count; offset += 97) offsets.push_back(offset);
    for (int offset : offsets) {
      if (offset < 0) continue;
      SCOPED_TRACE("msgType " + msgType + " offset " + std::to_string(offset));
      ASSERT_EQ(Rows(cache.ReadPage(offset, msgType)), Plain(offset, msgType));
    }
  }

  test::TempDir dir_;
  std::string path_;
  SqliteDb raw_;
};

TEST_F(ListingPageTest, PagesAreThoseOfThePlainQueryWhateverChangesTheTable) {
  // Three connections of one feed, as LiveFeed has them.
  auto order = std::make_shared<ListingOrder>();
  ListingCache page(path_, order);
  ListingCache feed(path_, order);
  ListingCache backlog(path_, order);

  ASSERT_TRUE(backlog.InsertPages({Listings(5000, 6000, 3), Listings(3000, 4999, 2)}));
  ExpectSamePages(page, *order);

  // A poll: dealt marks and new listings on top, one already cached.
  feed.ApplyPoll({5001, 3002, 6000}, {Listing(6001, 1), Listing(6002, 2), Listing(5999, 1), Listing(6003, 1)});
  ExpectSamePages(page, *order);

  // Backlog pages below, one overlapping what is cached (row by row), and
  // one filling gaps in the middle.
  ASSERT_TRUE(backlog.InsertPages({Listings(2900, 3001, 1)}));
  ASSERT_TRUE(backlog.InsertPages({Listings(5001, 5100, 3)}));
  ExpectSamePages(page, *order);

  // Somebody else deletes rows in the middle, far from the pages read
  // last, marks some dealt, and adds one.
  ASSERT_TRUE(raw_.Execute("DELETE FROM T_ALLINFO WHERE ID BETWEEN ? AND ?", {std::int64_t{3500}, std::int64_t{3600}}));
  ASSERT_TRUE(raw_.Execute("UPDATE T_ALLINFO SET state = 2 WHERE ID % 11 = 0"));
  ASSERT_TRUE(raw_.Execute("INSERT INTO T_ALLINFO (ID, userID, msgType, state, userLevel, addTime) VALUES (?, 1, 2, 1, 0, 0)",
                           {std::int64_t{3550}}));
  ExpectSamePages(page, *order);
  ExpectSamePages(feed, *order);

  // Emptied and filled again.
  ASSERT_TRUE(page.Clear());
  ExpectSamePages(page, *order);
  ASSERT_TRUE(backlog.InsertPages({Listings(100, 400, 1)}));
  ExpectSamePages(page, *order);
}

// A cache file that is no cache (the table missing, as in an empty file):
// every poll fails, and the log says so a few times, not once per listing.
TEST(ListingCacheFailures, AStatementFailingForEveryListingIsLoggedOncePerKind) {
  test::TempDir dir;
  const std::string path = (dir / "ygz1.db3").string();
  {
    SqliteDb db;
    ASSERT_TRUE(db.Open(path, SqliteDb::Mode::ReadWriteCreate));
    ASSERT_TRUE(db.Execute("CREATE TABLE other(x)"));
  }
  ClientLog& log = ClientLog::Instance();
  ASSERT_TRUE(log.Open(dir / "ygz.txt"));
  ListingCache cache(path);
  for (int id = 1; id <= 300; ++id) {
    cache.ApplyPoll({}, {Listing(id, 1)});
    EXPECT_TRUE(cache.ReadNewer(0).empty());
  }
  EXPECT_FALSE(cache.InsertPages({Listings(1000, 1100, 1)}));
  log.Close();

  std::ifstream in(dir / "ygz.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 9u) << lines.front();
  bool repeated = false;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("sqlite: ", 0), 0u) << line;
    repeated = repeated || line.find("(100 times)") != std::string::npos;
  }
  EXPECT_TRUE(repeated) << "a fault that goes on still shows";
}

TEST(ListingOrder, KeepsIdsOncePerFilterInPageOrder) {
  ListingOrder order;
  const ListingOrder::Filter all;
  const ListingOrder::Filter cargo = 2;
  EXPECT_FALSE(order.Ids(all, 0, 30));
  order.Learn(all, {5, 3, 9});
  order.Learn(cargo, {9});
  order.Add({{12, 2}, {1, 1}, {7, 2}, {9, 2}, {0, 2}, {1, 1}});
  EXPECT_EQ(*order.Ids(all, 0, 30), (std::vector<std::int64_t>{12, 9, 7, 5, 3, 1, 0}));
  EXPECT_EQ(*order.Ids(all, 5, 30), (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(*order.Ids(all, 7, 30), std::vector<std::int64_t>{});
  EXPECT_EQ(*order.Ids(cargo, 1, 2), (std::vector<std::int64_t>{9, 7}));
  EXPECT_EQ(order.Count(cargo), 4);
  EXPECT_FALSE(order.Count(ListingOrder::Filter{1}));
  order.Clear();
  EXPECT_EQ(order.Count(all), 0);
  order.Forget();
  EXPECT_FALSE(order.Known(all));
}

// The order is learned on its own thread while the feed goes on writing:
// what the feed adds meanwhile joins what the reader saw, and a clear or a
// foreign change meanwhile drops the reading (learned again when asked).
TEST(ListingOrder, LearnsAsideWhileTheFeedWrites) {
  struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool reading = false;
    bool open = false;
  };
  const ListingOrder::Filter cargo = 2;
  // A reader that says it started, then waits to be let go.
  auto held = [](Gate& gate, std::vector<std::int64_t> ids) {
    return [&gate, ids](const ListingOrder::Filter&, const std::function<bool()>&) {
      std::unique_lock guard(gate.lock);
      gate.reading = true;
      gate.changed.notify_all();
      gate.changed.wait(guard, [&] { return gate.open; });
      return std::optional(ids);
    };
  };
  auto whileReading = [](Gate& gate, const std::function<void()>& change) {
    {
      std::unique_lock guard(gate.lock);
      gate.changed.wait(guard, [&] { return gate.reading; });
    }
    change();
    std::lock_guard guard(gate.lock);
    gate.open = true;
    gate.changed.notify_all();
  };

  struct Case {
    const char* what;
    std::function<void(ListingOrder&)> change;
    std::optional<std::vector<std::int64_t>> learned;  // page order, newest first
  };
  const std::vector<Case> cases{
      {"rows added", [](ListingOrder& order) { order.Add({{20, 2}, {21, 1}, {4, 2}, {2, 2}}); },
       std::vector<std::int64_t>{20, 8, 4, 3, 2}},
      {"nothing", [](ListingOrder&) {}, std::vector<std::int64_t>{8, 4, 3}},
      {"table cleared", [](ListingOrder& order) { order.Clear(); }, std::nullopt},
      {"changed by another program", [](ListingOrder& order) { order.Forget(); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListingOrder order;
    Gate gate;
    order.LearnAside(cargo, held(gate, {8, 3, 4}));
    EXPECT_FALSE(order.Known(cargo));
    whileReading(gate, [&] { c.change(order); });
    order.AwaitLearning();
    EXPECT_EQ(order.Ids(cargo, 0, 30), c.learned);
  }

  // Learned again after a dropped reading; an order being learned is not
  // asked twice, and a known one not at all.
  ListingOrder order;
  int reads = 0;
  auto counted = [&reads](const ListingOrder::Filter&, const std::function<bool()>&) {
    ++reads;
    return std::optional(std::vector<std::int64_t>{1, 2});
  };
  Gate gate;
  order.LearnAside(cargo, held(gate, {5}));
  order.LearnAside(cargo, counted);
  whileReading(gate, [&] { order.Forget(); });
  order.AwaitLearning();
  EXPECT_EQ(reads, 0);
  order.LearnAside(cargo, counted);
  order.AwaitLearning();
  order.LearnAside(cargo, counted);
  order.AwaitLearning();
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(order.Count(cargo), 2);
}

// An order going away stops its reading rather than waiting for a million ids.
TEST(ListingOrder, StopsItsReadingWhenItGoesAway) {
  std::atomic<bool> started{false};
  std::atomic<bool> stopSeen{false};
  {
    ListingOrder order;
    order.LearnAside(ListingOrder::Filter{}, [&](const ListingOrder::Filter&, const std::function<bool()>& stopped) {
      started = true;
      while (!stopped()) std::this_thread::yield();
      stopSeen = true;
      return std::optional<std::vector<std::int64_t>>{};
    });
    while (!started) std::this_thread::yield();
  }
  EXPECT_TRUE(stopSeen);
}

}  // namespace
}  // namespace ygz
