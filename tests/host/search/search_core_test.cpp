// The portable search logic: requests, the reply state machine of one tab,
// the five tabs and the SearchHistory rules on a real database file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "search/search_history.h"
#include "store/sqlite_db.h"
#include "search/search_pool.h"
#include "search/search_request.h"
#include "search/search_slot.h"
#include "search/search_start.h"
#include "search_test_support.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"

namespace ygz {
namespace {

using test::RecordingSearchSink;

TEST(KeywordSearchRequest, CarriesTheServicesMemberNames) {
  UserSessionData session;
  session.userName = "demo";
  session.userPwd = "demo123";
  const struct {
    bool fullResults, newer;
    std::int32_t orderId;
    const char* reqType;
    const char* recordOrder;
    const char* requerDir;
  } cases[] = {
      {true, true, -1, "9", "-1", "1"},     // first page
      {true, true, 1000050, "9", "1000050", "1"},
      {true, false, 1000001, "9", "1000001", "0"},  // older results
      {true, false, -1, "9", "-1", "1"},    // older without rows asks for the first page
      {true, false, 0, "9", "0", "1"},
      {false, true, 1000050, "29", "1000050", "1"},  // a background count
  };
  // reqType "9" asks for rows and "29" only for a count, and recordOrder is orderId as text.
  // requerDir is "1" for newer and "0" for older, but an older request with an orderId of -1 or 0
  // falls back to "1", the first page.
  for (const auto& c : cases) {
    SearchQuery query;
    query.fullResults = c.fullResults;
    query.newer = c.newer;
    query.orderId = c.orderId;
    query.keywords = "北京,上海";
    query.cityCodes = "4101";
    const Json::Value request = KeywordSearchRequest(session, query);
    SCOPED_TRACE(std::string(c.reqType) + " " + c.recordOrder);
    EXPECT_EQ(request["reqType"], c.reqType);
    EXPECT_EQ(request["userName"], "demo");
    EXPECT_EQ(request["userPwd"], "demo123");
    // Both page fields are fixed at "30" whatever the query.
    EXPECT_EQ(request["pageSize"], "30");
    EXPECT_EQ(request["pageNo"], "30");
    const Json::Value& condition = request["codition"];
    EXPECT_EQ(condition["startCity"], "4101");
    // Only the start cities and keywords come from the query; endCity, msgType and curentId stay
    // fixed.
    EXPECT_EQ(condition["endCity"], "");
    EXPECT_EQ(condition["msgType"], "0");
    EXPECT_EQ(condition["keyWords"], "北京,上海");
    EXPECT_EQ(condition["curentId"], "");
    EXPECT_EQ(condition["recordOrder"], c.recordOrder);
    EXPECT_EQ(condition["requerDir"], c.requerDir);
  }
}

// A "9"/"29" reply: ids newest first.
Json::Value Reply(const std::vector<int>& ids, int resultCount) {
  // Items carry only id and content, which is enough for the slot's ordering and count.
  Json::Value reply(Json::objectValue);
  reply["resultCount"] = resultCount;
  reply["result"] = Json::Value(Json::arrayValue);
  for (int id : ids) {
    Json::Value item(Json::objectValue);
    item["id"] = id;
    item["content"] = "钢材";
    reply["result"].append(item);
  }
  return reply;
}

class SearchSlotTest : public testing::Test {
 protected:
  // Tab 2 with the keywords 钢材, city code 4101 and the name 郑州, which also make up the caption.
  void SetUp() override { slot_.Begin("钢材", "4101", "郑州"); }
  // One poll answered with the given reply.
  SearchQuery Poll(const Json::Value& reply) {
    const SearchQuery query = slot_.NextQuery(sink_.EndReached(slot_.Tab()));
    slot_.ApplyReply(query, reply, sink_);
    return query;
  }
  // The rows the sink holds for tab 2, top first.
  std::vector<std::int32_t> Rows() const { return sink_.Rows(2); }

  SearchSlot slot_{2};
  RecordingSearchSink sink_;
};

TEST_F(SearchSlotTest, FirstPageSetsTheCountAndLaterRowsGoOnTopOneByOne) {
  EXPECT_EQ(slot_.Caption(), "[郑州]钢材");
  // The first page asks with orderId -1, takes the reply's rows in order and sets the count from
  // resultCount (57).
  const SearchQuery first = Poll(Reply({30, 20, 10}, 57));
  EXPECT_EQ(first.orderId, -1);
  EXPECT_EQ(Rows(), (std::vector<std::int32_t>{30, 20, 10}));
  EXPECT_EQ(sink_.Count(2), 57);
  EXPECT_EQ(slot_.NewestId(), 30);
  EXPECT_EQ(slot_.OldestId(), 10);
  EXPECT_EQ(sink_.nudges, 1);
  EXPECT_EQ(sink_.batches, 1) << "a poll's rows go to the window together";

  // The next poll asks above the newest id (30). New rows go on top and each adds one: 57 + 2 =
  // 59.
  const SearchQuery second = Poll(Reply({50, 40}, 2));
  EXPECT_EQ(second.orderId, 30);
  EXPECT_EQ(Rows(), (std::vector<std::int32_t>{50, 40, 30, 20, 10}));
  EXPECT_EQ(sink_.Count(2), 59) << "one more per new row, not the reply's count";

  EXPECT_EQ(sink_.sounds, 2) << "once for each batch that brought matches";
  const int sounds = sink_.sounds;
  Poll(Reply({60}, 1));
  EXPECT_EQ(sink_.sounds, sounds + 1) << "a single new match sounds at once";
  // A reply with no rows neither sounds nor sends a batch, and the count stays at 60.
  Poll(Reply({}, 0));
  EXPECT_EQ(sink_.sounds, sounds + 1);
  EXPECT_EQ(sink_.batches, 3) << "a poll without rows sends none";
  EXPECT_EQ(sink_.Count(2), 60);
}

// Re-posts folded: a copy of a load shown merges into its row (the newest
// copy, with its copies counted) wherever it arrives, and the header counts
// loads; the same replies unfolded show every copy.
TEST_F(SearchSlotTest, RepostsFoldIntoTheRowOfTheirLoadAndTheCountIsOfLoads) {
  // Ids newest first with their texts: the same text is a copy of one load.
  auto reply = [](const std::vector<std::pair<int, const char*>>& rows, int resultCount) {
    // Every row has the same userID and msgType, so in these cases the text alone decides which
    // rows are copies.
    Json::Value answer = Reply({}, resultCount);
    for (const auto& [id, content] : rows) {
      Json::Value item(Json::objectValue);
      item["id"] = id;
      item["userID"] = 10001;
      item["msgType"] = 2;
      item["content"] = content;
      answer["result"].append(item);
    }
    return answer;
  };
  using Ids = std::vector<std::int32_t>;
  using Copies = std::map<std::int32_t, int>;
  for (const bool fold : {true, false}) {
    SCOPED_TRACE(fold);
    SearchSlot slot(2);
    RecordingSearchSink sink;
    sink.foldReposts = fold;
    slot.Begin("钢材", "4101", "郑州");
    auto poll = [&](const Json::Value& answer) { slot.ApplyReply(slot.NextQuery(sink.EndReached(2)), answer, sink); };
    // Row 10 differs from row 30 only by a doubled space, yet folds into it. The count drops from
    // 57 to 56 and only 30 and 20 show.
    poll(reply({{30, "钢材 A"}, {20, "钢材 B"}, {10, "钢材  A"}}, 57));
    EXPECT_EQ(sink.Rows(2), (fold ? Ids{30, 20} : Ids{30, 20, 10}));
    EXPECT_EQ(sink.Count(2), fold ? 56 : 57);
    // Id 40 copies load A again. It replaces row 30 at the top and adds nothing to the count,
    // while 35 adds one (57). Unfolded, both add one (59).
    poll(reply({{40, " 钢材 A"}, {35, "钢材 C"}}, 2));
    EXPECT_EQ(sink.Rows(2), (fold ? Ids{40, 35, 20} : Ids{40, 35, 30, 20, 10}));
    EXPECT_EQ(sink.Count(2), fold ? 57 : 59);
    sink.endReached[2] = true;
    // With the end reached this is an older page. Row 5 copies load B and folds into row 20,
    // taking one off the count (56), while row 4 goes to the bottom.
    poll(reply({{5, "钢材 B"}, {4, "钢材 D"}}, 2));
    EXPECT_EQ(sink.Rows(2), (fold ? Ids{40, 35, 20, 4} : Ids{40, 35, 30, 20, 10, 5, 4}));
    EXPECT_EQ(sink.Count(2), fold ? 56 : 59);
    // Copies are counted per shown row: 40 stands for 30, 10 and itself, and 20 for itself and 5.
    // Each of the three merges replaced a row.
    EXPECT_EQ(sink.Copies(2), (fold ? Copies{{40, 3}, {20, 2}} : Copies{}));
    EXPECT_EQ(sink.replaces, fold ? 3 : 0);
  }
}

TEST_F(SearchSlotTest, AStopInTheMiddleOfABatchLeavesTheRestForTheNextPollOnce) {
  Poll(Reply({30}, 1));
  // The sink accepts two more inserts and then refuses.
  sink_.insertsAllowed = 2;
  Poll(Reply({70, 60, 50, 40}, 4));
  // Rows are inserted oldest first, so 40 and 50 got in before the stop and 70 and 60 did not.
  EXPECT_EQ(Rows(), (std::vector<std::int32_t>{50, 40, 30}));
  EXPECT_EQ(slot_.NewestId(), 50);
  sink_.insertsAllowed = 1 << 30;
  // The next query starts above 50, so the two left out arrive once and the count ends at 5 (1 + 2
  // + 2).
  const SearchQuery next = Poll(Reply({70, 60}, 2));
  EXPECT_EQ(next.orderId, 50);
  EXPECT_EQ(Rows(), (std::vector<std::int32_t>{70, 60, 50, 40, 30}));
  EXPECT_EQ(sink_.Count(2), 5);
}

TEST_F(SearchSlotTest, ScrollingOffKeepsLaterRowsOut) {
  Poll(Reply({30}, 1));
  // The sink refuses newer rows, as when the window is scrolled away from the top.
  sink_.mayInsertNewer = false;
  Poll(Reply({40}, 1));
  EXPECT_EQ(Rows(), (std::vector<std::int32_t>{30}));
  // The newest id does not move past a refused row, so the next poll asks above 30 again.
  EXPECT_EQ(slot_.NewestId(), 30);
  EXPECT_EQ(sink_.Count(2), 1);
}

TEST_F(SearchSlotTest, OlderRowsGoToTheBottomInOrderAndClearTheEnd) {
  Poll(Reply({30, 20}, 9));
  // With the end of the list reached, the next poll pages downward.
  sink_.endReached[2] = true;
  const SearchQuery older = Poll(Reply({15, 12, 11}, 3));
  EXPECT_FALSE(older.newer);
  // Older pages ask below the oldest id, here 20.
  EXPECT_EQ(older.orderId, 20);
  EXPECT_EQ(Rows(), (std::vector<std::int32_t>{30, 20, 15, 12, 11}));
  EXPECT_EQ(slot_.OldestId(), 11);
  EXPECT_FALSE(sink_.endReached[2]);
  // Older rows leave the count as it was.
  EXPECT_EQ(sink_.Count(2), 9);
  // The end flag was cleared, so the following query looks for newer rows again.
  EXPECT_TRUE(slot_.NextQuery(false).newer);
}

TEST_F(SearchSlotTest, ABackgroundTabCountsOnlyFromTheCountItHad) {
  Poll(Reply({30, 20}, 12));
  slot_.SetFullResults(false);
  sink_.endReached[2] = true;  // counts always look at newer matches
  // The count query keeps asking above the newest row (30) even with the end reached.
  const SearchQuery count = Poll(Reply({}, 4));
  EXPECT_FALSE(count.fullResults);
  EXPECT_TRUE(count.newer);
  EXPECT_EQ(count.orderId, 30);
  EXPECT_EQ(sink_.Count(2), 12) << "the first count after the switch";
  // The next count reply (5) is added on top: 12 + 5 = 17, while the rows stay as they were.
  Poll(Reply({}, 5));
  EXPECT_EQ(sink_.Count(2), 17);
  EXPECT_EQ(Rows(), (std::vector<std::int32_t>{30, 20}));

  // Visible again: the new matches arrive as rows and the count goes on.
  slot_.SetFullResults(true);
  sink_.endReached[2] = false;
  // The two new rows add to the 12 shown before the counts, not to 17, which gives 14.
  Poll(Reply({50, 40}, 2));
  EXPECT_EQ(sink_.Count(2), 14);
}

TEST_F(SearchSlotTest, ARestartedBackgroundTabShowsTheTotalOnce) {
  Poll(Reply({30, 20}, 12));
  slot_.SetFullResults(false);
  Poll(Reply({}, 0));
  slot_.Restart();
  // After Restart the count asks from -1 and shows the reply's total as it is.
  const SearchQuery count = Poll(Reply({}, 13));
  EXPECT_EQ(count.orderId, -1);
  EXPECT_EQ(sink_.Count(2), 13) << "not 12 + 13";
}

TEST_F(SearchSlotTest, NothingHappensWhileTheSearchRunFlagIsClear) {
  // With the sink's run flag clear the reply is ignored. No rows arrive, the count keeps the
  // sink's initial -1 and the newest id stays -1.
  sink_.searchRun = false;
  Poll(Reply({30}, 1));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(sink_.Count(2), -1);
  EXPECT_EQ(slot_.NewestId(), -1);
}

TEST(SearchPool, FiveTabsInOrderAndTheVisibleOneAfterClosing) {
  SearchPool pool;
  // Tabs are handed out in index order until kSlots are taken, and one more is refused.
  for (int i = 0; i < SearchPool::kSlots; ++i) EXPECT_EQ(pool.Take("k" + std::to_string(i), "郑州"), i);
  EXPECT_FALSE(pool.HasFree());
  EXPECT_FALSE(pool.Take("k5", "郑州"));
  EXPECT_EQ(pool.Find("k3", "郑州"), 3);
  // A search is found by its keywords and city together.
  EXPECT_FALSE(pool.Find("k3", "洛阳")) << "the same keywords for other cities are another search";

  pool.SetVisible(2);
  // Releasing the visible tab makes the one before it in the order visible.
  EXPECT_EQ(pool.Release(2), 1) << "the tab before it";
  // A freed tab is taken again and goes to the end of the order.
  EXPECT_EQ(pool.Take("again", "郑州"), 2) << "the freed tab, appended to the order";
  EXPECT_EQ(pool.Order(), (std::vector<int>{0, 1, 3, 4, 2}));
  pool.SetVisible(0);
  // The order is now {0,1,3,4,2}. Releasing the visible tab 0, which is first, gives 1, the tab
  // after it.
  EXPECT_EQ(pool.Release(0), 1) << "the first tab: the one after it";
  EXPECT_EQ(pool.Release(3), 1) << "not the visible one: unchanged";
  // With the order {1,4,2}, releasing the visible tab 1 hands over to 4, and releasing 4 hands
  // over to 2.
  for (int tab : {1, 4}) pool.Release(tab);
  EXPECT_EQ(pool.Visible(), 2);
  // The last tab leaves nothing to show, returned as -1, and no search runs.
  EXPECT_EQ(pool.Release(2), -1);
  EXPECT_EQ(pool.RunningCount(), 0);
}

class SearchHistoryTest : public testing::Test {
 protected:
  // Each test works on a fresh copy of the template database in its own temporary directory.
  void SetUp() override { test::CopyFile(test::MainTemplate(), path_); }
  std::vector<std::string> RecentTexts() const {
    std::vector<std::string> texts;
    for (const SearchHistoryRow& row : history_.Recent()) texts.push_back(row.keyWords);
    return texts;
  }
  std::vector<std::int64_t> AllIds() const {
    std::vector<std::int64_t> ids;
    // The ids of both lists together, to check that they never share one.
    for (const auto& rows : {history_.Recent(), history_.SavedConditions()}) {
      for (const SearchHistoryRow& row : rows) ids.push_back(row.id);
    }
    return ids;
  }

  test::TempDir dir_;
  // path_ is declared after dir_ and before history_, so each member is built from one that
  // already exists.
  std::string path_ = (dir_ / "ygz.db3").string();
  SearchHistory history_{path_};
};

TEST_F(SearchHistoryTest, RecentSearchesKeepTwentyLeastRecentlyUsedGoFirst) {
  for (int i = 1; i <= 20; ++i) ASSERT_TRUE(history_.RecordSearch("搜索" + std::to_string(i)));
  // 搜索1 moves to the front instead of being added twice.
  ASSERT_TRUE(history_.RecordSearch("搜索1"));  // used again: now the most recent
  ASSERT_TRUE(history_.RecordSearch("新的"));
  const std::vector<std::string> texts = RecentTexts();
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[0], "新的");
  EXPECT_EQ(texts[1], "搜索1");
  // The 21st distinct search pushes out the least recently used one: 搜索2, since 搜索1 was used
  // again.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "搜索2"), 0) << "the least recently used went";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "搜索3"), 1);
}

TEST_F(SearchHistoryTest, SavedConditionsAndRecentSearchesNeverTouchEachOther) {
  const SearchCondition route{"北京", "11", "郑州 洛阳", "钢材"};
  const std::optional<std::int64_t> saved = history_.SaveCondition(route, "2026-12-13");
  ASSERT_TRUE(saved);
  // The same text typed as a search is a recent row of its own.
  ASSERT_TRUE(history_.RecordSearch("钢材"));
  // Twenty-five more recent searches trim the recent list to 20 but never touch the saved
  // condition. The apostrophe is stored as typed.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(history_.RecordSearch("第" + std::to_string(i) + "次 it's"));
  const std::vector<SearchHistoryRow> conditions = history_.SavedConditions();
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].id, *saved);
  EXPECT_EQ(conditions[0].startCity, "北京");
  EXPECT_EQ(conditions[0].startCode, "11");
  EXPECT_EQ(conditions[0].endCity, "郑州 洛阳");
  EXPECT_EQ(conditions[0].keyWords, "钢材");
  EXPECT_EQ(conditions[0].sort, 0);
  EXPECT_EQ(conditions[0].addtime, "2026-12-13");
  EXPECT_EQ(history_.Recent().size(), 20u);

  std::vector<std::int64_t> ids = AllIds();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are unique";

  // Changing and deleting a condition leaves a recent row with its id alone.
  const std::int64_t recentId = history_.Recent().front().id;
  // Both calls report success on a recent row's id but leave that row as it was.
  EXPECT_TRUE(history_.UpdateCondition(recentId, {"x", "", "x", "x"}));
  EXPECT_TRUE(history_.DeleteConditions({recentId}));
  EXPECT_EQ(history_.Recent().front().keyWords, "第24次 it's");
  // Codes and keywords, apostrophe included, are stored as given.
  EXPECT_TRUE(history_.UpdateCondition(*saved, {"北京 天津", "11,12", "郑州", "O'Neil 钢材"}));
  EXPECT_EQ(history_.SavedConditions()[0].keyWords, "O'Neil 钢材");
  EXPECT_EQ(history_.SavedConditions()[0].startCode, "11,12");
  EXPECT_TRUE(history_.DeleteConditions({*saved}));
  EXPECT_TRUE(history_.SavedConditions().empty());
  EXPECT_EQ(history_.Recent().size(), 20u);
}

TEST_F(SearchHistoryTest, OlderConditionsWithoutCodesGetThemFromTheirNames) {
  {
    // Rows as an older client writes them, before startCode existed.
    SqliteDb db;
    ASSERT_TRUE(db.Open(path_));
    // Six values per row: the layout of the older file, with no code or alert column.
    ASSERT_TRUE(db.ExecuteScript(
        "INSERT INTO SearchHistory VALUES (7,'洛阳 郑州金水区', '上海','钢材',0,'2024-05-01');"
        "INSERT INTO SearchHistory VALUES (8,'全国', '','冷藏',0,'2024-05-01');"
        "INSERT INTO SearchHistory VALUES (9,'旧城', '','煤炭',0,'2024-05-01');"));
  }
  const std::vector<SearchHistoryRow> rows = history_.SavedConditions();
  ASSERT_EQ(rows.size(), 3u);
  // Codes come from the names: 洛阳 and the district 郑州金水区 give "4103,410105".
  EXPECT_EQ(rows[0].startCode, "4103,410105");
  EXPECT_EQ(rows[1].startCode, "") << "the whole country";
  EXPECT_EQ(rows[2].startCode, "") << "an unknown name has no code";
  EXPECT_TRUE(StartCitiesKnown(rows[0].startCity, rows[0].startCode));
  EXPECT_TRUE(StartCitiesKnown(rows[1].startCity, rows[1].startCode));
  // An empty code means the whole country only for 全国. An unknown name with no code is refused
  // instead.
  EXPECT_FALSE(StartCitiesKnown(rows[2].startCity, rows[2].startCode)) << "refused, not widened to the whole country";
  // A stored code is kept as it is.
  ASSERT_TRUE(history_.UpdateCondition(9, {"旧城", "4101", "", "煤炭"}));
  // The stored code is used in place of a code looked up from the name.
  EXPECT_EQ(history_.SavedConditions()[2].startCode, "4101");
}

TEST_F(SearchHistoryTest, TheAlertTickStaysWithItsConditionAndOlderRowsHaveItOff) {
  {
    // A row of a file from before the tick existed.
    SqliteDb db;
    ASSERT_TRUE(db.Open(path_));
    ASSERT_TRUE(db.ExecuteScript("INSERT INTO SearchHistory VALUES (7,'郑州', '上海','钢材',0,'2024-05-01');"));
  }
  ASSERT_TRUE(history_.RecordSearch("钢材"));
  const auto saved = history_.SaveCondition({"郑州", "4101", "", "煤炭"}, "2026-12-13");
  ASSERT_TRUE(saved);
  std::vector<SearchHistoryRow> rows = history_.SavedConditions();
  ASSERT_EQ(rows.size(), 2u);
  // Both the older row and a new condition start unticked.
  EXPECT_FALSE(rows[0].alert);
  EXPECT_FALSE(rows[1].alert) << "a new condition is not watched until ticked";

  ASSERT_TRUE(history_.SetConditionAlert(*saved, true));
  const std::int64_t recentId = history_.Recent().front().id;
  // A recent row's id is accepted, but the tick does not land on it.
  ASSERT_TRUE(history_.SetConditionAlert(recentId, true));
  rows = history_.SavedConditions();
  EXPECT_FALSE(rows[0].alert);
  EXPECT_TRUE(rows[1].alert);
  EXPECT_FALSE(history_.Recent().front().alert) << "a recent search is never ticked";
  // Changing the condition keeps its tick; unticking clears it.
  ASSERT_TRUE(history_.UpdateCondition(*saved, {"洛阳", "4103", "", "煤炭"}));
  EXPECT_TRUE(history_.SavedConditions()[1].alert);
  ASSERT_TRUE(history_.SetConditionAlert(*saved, false));
  EXPECT_FALSE(history_.SavedConditions()[1].alert);
}

TEST_F(SearchHistoryTest, TwoConditionsSavedAtOnceHaveTheirOwnIds) {
  const auto first = history_.SaveCondition({"郑州", "4101", "", "煤炭"}, "2026-12-13");
  const auto second = history_.SaveCondition({"郑州", "4101", "", "化肥"}, "2026-12-13");
  ASSERT_TRUE(first && second);
  // Saves in quick succession still get separate ids, so deleting one keeps the other.
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(history_.DeleteConditions({*first}));
  ASSERT_EQ(history_.SavedConditions().size(), 1u);
  EXPECT_EQ(history_.SavedConditions()[0].keyWords, "化肥");
}

}  // namespace
}  // namespace ygz

namespace ygz {
namespace {

TEST(SearchStart, ChecksInOrderAndCountsDestinationsApart) {
  const std::vector<std::string> forty(40, "郑州");
  const std::vector<std::string> fortyOne(41, "郑州");
  const struct {
    bool online, freeTab;
    SearchRequestText text;
    SearchRefusal refusal;
  } cases[] = {
      {false, true, {"钢材", {}, false}, SearchRefusal::kOffline},
      {true, false, {"钢材", {}, false}, SearchRefusal::kNoFreeTab},
      {true, true, {"", {}, false}, SearchRefusal::kEmpty},
      {true, true, {"，；", {}, false}, SearchRefusal::kEmpty},
      {true, true, {"a,b,c,d,e,f", {}, false}, SearchRefusal::kTooManyKeywords},
      {true, true, {"a,b,c,d,e", {}, false}, SearchRefusal::kNone},
      {true, true, {"", {"郑州"}, true}, SearchRefusal::kNone},  // a route alone
      {true, true, {"a b c d e", forty, true}, SearchRefusal::kNone},
      {true, true, {"a b c d e f", {"郑州"}, true}, SearchRefusal::kTooManyKeywords},
      {true, true, {"钢材", fortyOne, true}, SearchRefusal::kTooManyDestinations},
  };
  // Each case trips one check. Fullwidth separators alone count as empty, five keywords pass and
  // six fail, and up to 40 destinations are counted apart from the keywords, with 41 refused.
  for (const auto& c : cases) {
    EXPECT_EQ(CheckSearchStart(c.online, c.freeTab, c.text), c.refusal) << c.text.typed;
  }
  // The refusal text for too many keywords.
  EXPECT_STREQ(SearchRefusalText(SearchRefusal::kTooManyKeywords), "最多5个关键词");
}

TEST(SearchStart, RouteKeywordsAreTheDestinationsThenTheTypedWords) {
  // Typed text splits on spaces and on fullwidth semicolons and commas, drops the empty pieces and
  // joins the rest with commas.
  EXPECT_EQ(SearchKeywords({"北京 上海；天津，，郑州", {}, false}), "北京,上海,天津,郑州");
  // With a route, the destinations come before the typed words.
  EXPECT_EQ(SearchKeywords({"钢材", {"郑州", "洛阳"}, true}), "郑州,洛阳,钢材");
  EXPECT_EQ(SearchKeywords({"", {"郑州"}, true}), "郑州");
  // Runs of spaces and leading spaces give no empty names, and JoinNames puts single spaces back.
  EXPECT_EQ(SplitNames(" 开封  洛阳 郑州"), (std::vector<std::string>{"开封", "洛阳", "郑州"}));
  EXPECT_EQ(JoinNames({"开封", "洛阳"}), "开封 洛阳");
}

}  // namespace
}  // namespace ygz
