// Page reads of the feed cache against the plain "ID DESC limit <offset>,30"
// query on the same file, and against a plain query over the view with one
// row per re-post group: at every scroll position, for each feed filter,
// while the feed's own connections and somebody else change the table.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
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
// periodic in the page size; one in four a re-post of one of 40 loads
// (with its blanks written another way now and then), whose copies are
// spread over the whole range.
std::vector<ListingRecord> Listings(int from, int to, int step) {
  std::vector<ListingRecord> rows;
  for (int id = from; id <= to; id += step) {
    rows.push_back(Listing(id, id % 7 < 3 ? 1 : 2));
    if (id % 4 == 0) rows.back().content = (id % 3 == 0 ? "货\u3000 " : "货 ") + std::to_string(id % 40);
  }
  return rows;
}

struct Row {
  std::int64_t id;
  std::int64_t state;
  std::string content;
  std::int64_t copies;
  bool operator==(const Row&) const = default;
};

class ListingPageTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "ygz1.db3").string();
    test::CopyFile(test::SecondTemplate(), path_);
    ASSERT_TRUE(raw_.Open(path_));
  }

  // The rows, or with folded one row per group of the same msgType and fold
  // key: its newest, dealt when any copy is.
  static std::string View(const std::string& msgType, bool folded) {
    const std::string where = msgType == "0" ? "" : " WHERE msgType = ?";
    if (!folded) return "SELECT ID, state, content, 1 AS copies FROM T_ALLINFO" + where;
    return "SELECT t.ID, CASE WHEN g.dealt THEN 2 ELSE t.state END, t.content, g.copies FROM "
           "(SELECT MAX(ID) AS ID, COUNT(*) AS copies, MAX(state = 2) AS dealt FROM T_ALLINFO" + where +
           " GROUP BY msgType, foldKey) g JOIN T_ALLINFO t ON t.ID = g.ID";
  }

  std::vector<Row> Plain(int offset, const std::string& msgType, bool folded) {
    SqliteStatement select;
    EXPECT_TRUE(select.Prepare(raw_.Handle(), "SELECT * FROM (" + View(msgType, folded) + ") ORDER BY 1 DESC LIMIT 30 OFFSET ?"));
    EXPECT_TRUE(msgType == "0" ? select.Bind({std::int64_t{offset}})
                               : select.Bind({std::int64_t{std::stoi(msgType)}, std::int64_t{offset}}));
    std::vector<Row> rows;
    while (select.Step() == SQLITE_ROW) {
      rows.push_back({select.ColumnInt(0), select.ColumnInt(1), select.ColumnText(2), select.ColumnInt(3)});
    }
    return rows;
  }

  static std::vector<Row> Rows(const std::vector<ListingRecord>& listings) {
    std::vector<Row> rows;
    for (const ListingRecord& listing : listings) {
      rows.push_back({ListingIdToInt32(listing.ID), listing.state, listing.content, listing.copies});
    }
    return rows;
  }

  int PlainCount(const std::string& msgType, bool folded) {
    const std::string sql = "SELECT COUNT(*) FROM (" + View(msgType, folded) + ")";
    const auto count = msgType == "0" ? raw_.QueryScalar(sql) : raw_.QueryScalar(sql, {std::int64_t{std::stoi(msgType)}});
    return count ? static_cast<int>(SqlValueToInt(*count)) : -1;
  }

  // Every scroll position near the ends and around page edges, and a
  // spread through the middle: first while the order may still be being
  // learned, then with it learned.
  void ExpectSamePages(ListingCache& cache, ListingOrder& order) {
    for (const bool folded : {false, true}) {
      for (const std::string msgType : {"0", "1", "2"}) {
        ExpectSamePagesOf(cache, msgType, folded);
        order.AwaitLearning();
        const ListingOrder::Filter filter{msgType == "0" ? std::nullopt : std::optional<std::int64_t>{std::stoi(msgType)},
                                          folded};
        EXPECT_TRUE(order.Known(filter)) << msgType;
        ExpectSamePagesOf(cache, msgType, folded);
      }
    }
  }

  void ExpectSamePagesOf(ListingCache& cache, const std::string& msgType, bool folded) {
    const int count = PlainCount(msgType, folded);
    ASSERT_EQ(cache.Count(msgType, folded), count) << msgType << " folded " << folded;
    std::vector<int> offsets{0, 1, 29, 30, 31, count / 3, count / 2 + 7, count - 31, count - 30, count - 1, count, count + 5};
    for (int offset = 0; offset < count; offset += 97) offsets.push_back(offset);
    for (int offset : offsets) {
      if (offset < 0) continue;
      SCOPED_TRACE("msgType " + msgType + " offset " + std::to_string(offset) + " folded " + std::to_string(folded));
      ASSERT_EQ(Rows(cache.ReadPage(offset, msgType, folded)), Plain(offset, msgType, folded));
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

  // A poll: dealt marks and new listings on top, one already cached, two
  // re-posts of loads cached long ago.
  std::vector<ListingRecord> reposts = Listings(3000, 3000, 1);
  reposts.push_back(Listings(3004, 3004, 1).front());
  reposts[0].ID = 6004;
  reposts[1].ID = 6005;
  feed.ApplyPoll({5001, 3002, 6000, 3016},
                 {Listing(6001, 1), Listing(6002, 2), Listing(5999, 1), Listing(6003, 1), reposts[0], reposts[1]});
  ExpectSamePages(page, *order);

  // Backlog pages below, one overlapping what is cached (row by row), and
  // one filling gaps in the middle.
  ASSERT_TRUE(backlog.InsertPages({Listings(2900, 3001, 1)}));
  ASSERT_TRUE(backlog.InsertPages({Listings(5001, 5100, 3)}));
  ExpectSamePages(page, *order);

  // Somebody else deletes rows in the middle (among them the newest copies
  // of some groups), far from the pages read last, marks some dealt, and
  // adds one to a group.
  ASSERT_TRUE(raw_.Execute("DELETE FROM T_ALLINFO WHERE ID BETWEEN ? AND ? OR ID = 6004",
                           {std::int64_t{3500}, std::int64_t{3600}}));
  ASSERT_TRUE(raw_.Execute("UPDATE T_ALLINFO SET state = 2 WHERE ID % 11 = 0"));
  ASSERT_TRUE(raw_.Execute("INSERT INTO T_ALLINFO (ID, userID, msgType, state, userLevel, addTime, foldKey) "
                           "SELECT ?, userID, msgType, 1, 0, 0, foldKey FROM T_ALLINFO WHERE ID = 3008",
                           {std::int64_t{3550}}));
  ExpectSamePages(page, *order);
  ExpectSamePages(feed, *order);

  // Emptied and filled again.
  ASSERT_TRUE(page.Clear());
  ExpectSamePages(page, *order);
  ASSERT_TRUE(backlog.InsertPages({Listings(100, 400, 1)}));
  ExpectSamePages(page, *order);
}

// 50 listings of which 30 are re-posts of 5 loads (6 copies each), arriving
// partly in backlog pages and partly in polls: 25 loads, each shown once as
// its newest copy with its copies counted; a dealt mark on an old copy
// marks the load dealt; the earlier copies are those of the detail.
TEST_F(ListingPageTest, ThirtyRepostsOfFiveFoldIntoTwentyFiveLoads) {
  // Ids 11..40 are six copies each of five loads (load = id % 5), their
  // blanks written two ways; the others are loads of their own.
  std::vector<ListingRecord> all;
  for (int id = 1; id <= 50; ++id) {
    ListingRecord listing = Listing(id, id % 2 + 1);
    if (id >= 11 && id <= 40) {
      listing.msgType = 1;
      listing.startCity = "郑州";
      listing.endCity = "广州";
      listing.content = (id % 3 == 0 ? "  回程车\u3000 " : "回程车 ") + std::to_string(id % 5);
    }
    all.push_back(listing);
  }
  auto newestFirst = [&all](int from, int to) {
    return std::vector<ListingRecord>(all.rbegin() + (50 - to), all.rbegin() + (51 - from));
  };
  auto oldestFirst = [&all](int from, int to) { return std::vector<ListingRecord>(all.begin() + from - 1, all.begin() + to); };
  auto order = std::make_shared<ListingOrder>();
  ListingCache page(path_, order);
  ListingCache feed(path_, order);
  ListingCache backlog(path_, order);
  ASSERT_TRUE(page.Clear());
  ASSERT_TRUE(backlog.InsertPages({newestFirst(21, 30)}));
  // Folded counts are kept from here on: 21..30 hold each load twice.
  EXPECT_EQ(page.Count("0", true), 5);
  order->AwaitLearning();
  // Newer copies by a poll, older ones by backlog pages.
  feed.ApplyPoll({}, oldestFirst(31, 40));
  ASSERT_TRUE(backlog.InsertPages({newestFirst(11, 20), newestFirst(1, 10)}));
  feed.ApplyPoll({13}, oldestFirst(41, 50));

  EXPECT_EQ(page.Count("0"), 50);
  EXPECT_EQ(page.Count("0", true), 25);
  const std::vector<ListingRecord> rows = page.ReadPage(0, "0", true);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(Rows(rows), Plain(0, "0", true));
  std::map<int, int> copiesByNewest;
  std::vector<int> dealt;
  for (const ListingRecord& row : rows) {
    if (row.copies > 1) copiesByNewest[ListingIdToInt32(row.ID)] = row.copies;
    if (row.state == 2) dealt.push_back(ListingIdToInt32(row.ID));
  }
  EXPECT_EQ(copiesByNewest, (std::map<int, int>{{36, 6}, {37, 6}, {38, 6}, {39, 6}, {40, 6}}));
  // 13 is an old copy of the load whose newest is 38.
  EXPECT_EQ(dealt, std::vector<int>{38});

  std::vector<std::int64_t> earlier;
  for (const ListingRecord& copy : page.EarlierCopies(38)) earlier.push_back(ListingIdToInt32(copy.ID));
  EXPECT_EQ(earlier, (std::vector<std::int64_t>{33, 28, 23, 18, 13}));
}

// Which listings fold together, as the cache stores and counts them.
TEST_F(ListingPageTest, CopiesFoldByPublisherKindRouteAndTextUpToBlanks) {
  ListingRecord base = Listing(1, 2);
  base.startCity = "郑州";
  base.endCity = "广州";
  base.content = "求6.8米高栏 往广州";
  struct Case {
    const char* what;
    std::function<void(ListingRecord&)> change;
    bool folds;
  };
  const std::vector<Case> cases{
      {"the same again", [](ListingRecord&) {}, true},
      {"blanks written another way", [](ListingRecord& l) { l.content = "  求6.8米高栏\t\u3000往广州\r\n"; }, true},
      {"another contact and phone", [](ListingRecord& l) { l.contact = "李"; l.phone = "13900000000"; }, true},
      {"a dealt copy", [](ListingRecord& l) { l.state = 2; }, true},
      {"another publisher", [](ListingRecord& l) { l.userID = 10002; }, false},
      {"another kind", [](ListingRecord& l) { l.msgType = 1; }, false},
      {"another destination", [](ListingRecord& l) { l.endCity = "深圳"; }, false},
      {"another text", [](ListingRecord& l) { l.content = "求9.6米高栏 往广州"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListingCache cache(path_);
    ASSERT_TRUE(cache.Clear());
    ListingRecord copy = base;
    copy.ID = 2;
    c.change(copy);
    ASSERT_TRUE(cache.InsertPages({{copy, base}}));
    const std::vector<ListingRecord> rows = cache.ReadPage(0, "0", true);
    ASSERT_EQ(rows.size(), c.folds ? 1u : 2u);
    EXPECT_EQ(cache.Count("0", true), static_cast<int>(rows.size()));
    EXPECT_EQ(ListingIdToInt32(rows.front().ID), 2);
    EXPECT_EQ(rows.front().copies, c.folds ? 2 : 1);
    EXPECT_EQ(rows.front().state, copy.state);
    EXPECT_EQ(cache.EarlierCopies(2).size(), c.folds ? 1u : 0u);
  }
}

// A cache written before re-posts were folded has no fold keys: its first
// connection adds the column and its index and empties it (the backlog
// fetches its listings again), and copies written from then on fold.
TEST_F(ListingPageTest, ACacheWithoutFoldKeysIsEmptiedOnceAndFoldsFromThenOn) {
  ASSERT_TRUE(raw_.Execute("DROP TABLE T_ALLINFO"));
  ASSERT_TRUE(raw_.Execute("CREATE TABLE T_ALLINFO (ID BIGINT NOT NULL PRIMARY KEY, userID BIGINT NOT NULL, msgType INT "
                           "NOT NULL, startCity CHAR(400), endCity CHAR(400), contact CHAR(400), phone CHAR(200), "
                           "content CHAR(400), state INT NOT NULL DEFAULT 1, userLevel INT NOT NULL, addTime BIGINT NOT NULL)"));
  ASSERT_TRUE(raw_.Execute("INSERT INTO T_ALLINFO (ID, userID, msgType, content, userLevel, addTime) VALUES (1, 1, 1, 'a', 0, 0)"));
  auto order = std::make_shared<ListingOrder>();
  ListingCache cache(path_, order);
  EXPECT_EQ(cache.Count("0"), 0);
  EXPECT_EQ(PlainCount("0", false), 0);
  const auto index = raw_.QueryScalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'T_ALLINFO_fold'");
  ASSERT_TRUE(index);
  EXPECT_EQ(SqlValueToInt(*index), 1);
  ListingRecord copy = Listing(3, 1);
  copy.content = Listing(2, 1).content;
  ASSERT_TRUE(cache.InsertPages({{copy, Listing(2, 1)}}));
  EXPECT_EQ(cache.Count("0", true), 1);
  EXPECT_EQ(Rows(cache.ReadPage(0, "0", true)), Plain(0, "0", true));
  // A second connection finds the column and leaves the rows.
  ListingCache later(path_, order);
  EXPECT_EQ(later.Count("0"), 2);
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
  const ListingOrder::Filter cargo{2};
  const ListingOrder::Filter folded{std::nullopt, true};
  const ListingOrder::Filter foldedCargo{2, true};
  EXPECT_FALSE(order.Ids(all, 0, 30));
  order.Learn(all, {{5, 1}, {3, 2}, {9, 2}});
  order.Learn(cargo, {{9, 2}, {5, 1}});
  // Groups: (2, 7) holds 3 and 9; (1, 7) holds 5.
  order.Learn(folded, {{5, 1, 7}, {3, 2, 7}, {9, 2, 7}});
  order.Learn(foldedCargo, {{3, 2, 7}, {9, 2, 7}});
  // A newer copy of (2, 7), an older copy of (1, 7), a group of its own, an
  // id already known.
  order.Add({{12, 2, 7}, {1, 1, 7}, {7, 2, 8}, {9, 2, 7}, {0, 2, 9}, {1, 1, 7}});
  EXPECT_EQ(*order.Ids(all, 0, 30), (std::vector<std::int64_t>{12, 9, 7, 5, 3, 1, 0}));
  EXPECT_EQ(*order.Ids(all, 5, 30), (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(*order.Ids(all, 7, 30), std::vector<std::int64_t>{});
  EXPECT_EQ(*order.Ids(cargo, 1, 2), (std::vector<std::int64_t>{9, 7}));
  EXPECT_EQ(order.Count(cargo), 4);
  EXPECT_EQ(*order.Ids(folded, 0, 30), (std::vector<std::int64_t>{12, 7, 5, 0}));
  EXPECT_EQ(*order.Ids(foldedCargo, 0, 30), (std::vector<std::int64_t>{12, 7, 0}));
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
  const ListingOrder::Filter cargo{2};
  // A reader that says it started, then waits to be let go.
  auto held = [](Gate& gate, std::vector<std::int64_t> ids) {
    return [&gate, ids](const ListingOrder::Filter&, const std::function<bool()>&) {
      std::unique_lock guard(gate.lock);
      gate.reading = true;
      gate.changed.notify_all();
      gate.changed.wait(guard, [&] { return gate.open; });
      std::vector<ListingOrder::Added> rows;
      for (std::int64_t id : ids) rows.push_back({id, 2});
      return std::optional(rows);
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
    return std::optional(std::vector<ListingOrder::Added>{{1, 2}, {2, 2}});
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
      return std::optional<std::vector<ListingOrder::Added>>{};
    });
    while (!started) std::this_thread::yield();
  }
  EXPECT_TRUE(stopSeen);
}

}  // namespace
}  // namespace ygz
