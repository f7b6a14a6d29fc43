// Searches against the real ygz-service on 127.0.0.1: its "9", "29" and
// "15" answers, and a search's own thread with a recording sink in place of
// the main window.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/feed_requests.h"
#include "feed_test_support.h"
#include "search/search_request.h"
#include "search/search_runner.h"
#include "search/search_slot.h"
#include "search_test_support.h"
#include "service_client.h"
#include "service_suite.h"

namespace ygz {
namespace {

using test::RecordingSearchSink;
using test::ServiceClient;
using test::WaitUntil;

// The same account the fixture's client logs in with, sent with each search request.
UserSessionData Demo() {
  UserSessionData session;
  session.userName = "demo";
  session.userPwd = "demo123";
  return session;
}

class SearchServiceTest : public test::ServiceSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    client_ = std::make_unique<ServiceClient>(service_->BaseUrl());
    ASSERT_TRUE(client_->Login("demo", "demo123")) << service_->Log();
  }
  // Published from 郑州 (4101) to 上海; returns the id.
  std::int32_t Publish(const std::string& content) {
    Json::Value reply;
    EXPECT_EQ(client_->Send(client_->PublishRequest(content), reply), 0) << service_->Log();
    return reply["msgID"].asInt();
  }
  // The defaults ask for the first page of newer rows with full results; passing full as false
  // sends a count request.
  Json::Value Search(const std::string& keywords, const std::string& cities, std::int32_t orderId = -1,
                     bool newer = true, bool full = true) {
    SearchQuery query;
    query.fullResults = full;
    query.newer = newer;
    query.keywords = keywords;
    query.cityCodes = cities;
    query.orderId = orderId;
    Json::Value reply;
    EXPECT_EQ(client_->Send(KeywordSearchRequest(Demo(), query), reply), 0) << service_->Log();
    return reply;
  }
  // Ids in reply order, which the service gives newest first.
  static std::vector<std::int32_t> Ids(const Json::Value& reply) {
    std::vector<std::int32_t> ids;
    for (const Json::Value& item : reply["result"]) ids.push_back(item["id"].asInt());
    return ids;
  }

  std::unique_ptr<ServiceClient> client_;
};

TEST_F(SearchServiceTest, AnyKeywordInContentOrCitiesMatchesWithinTheStartCities) {
  const std::int32_t steel = Publish("郑州->上海 有钢材甲乙丙30吨");
  const std::int32_t coal = Publish("郑州->上海 有煤炭丁戊己20吨");
  const struct {
    const char* keywords;
    const char* cities;
    std::vector<std::int32_t> ids;
  } cases[] = {
      {"甲乙丙", "4101", {steel}},
      {"丁戊己,甲乙丙", "4101", {coal, steel}},
      {"甲乙丙", "41", {steel}},        // a province covers its cities
      {"甲乙丙", "", {steel}},          // the whole country
      {"甲乙丙", "11,4101", {steel}},
      {"甲乙丙", "11", {}},
      {"庚辛壬", "4101", {}},
  };
  // Two keywords match either load, and the province code 41 covers 4101. An empty code list
  // searches the whole country, and several codes match if any of them does. A code or keyword
  // that fits nothing returns nothing, and resultCount always equals the number of rows.
  for (const auto& c : cases) {
    const Json::Value reply = Search(c.keywords, c.cities);
    EXPECT_EQ(Ids(reply), c.ids) << c.keywords << " in " << c.cities;
    EXPECT_EQ(reply["resultCount"], static_cast<int>(c.ids.size()));
  }
  // The end city is matched as well: every listing just published goes to 上海.
  const std::vector<std::int32_t> toShanghai = Ids(Search("上海", "4101", steel - 1));
  EXPECT_EQ(toShanghai, (std::vector<std::int32_t>{coal, steel}));
}

TEST_F(SearchServiceTest, NewerPagesSkipNoneOlderPagesGoOnAndCountsCountAboveTheId) {
  const std::int32_t before = Publish("起点 标记甲乙");
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 35; ++i) ids.push_back(Publish("钢材 标记甲乙 第" + std::to_string(i) + "批"));

  // Thirty-six loads carry the keyword: the one before the loop and the 35 published in it.
  const std::vector<std::int32_t> newer = Ids(Search("标记甲乙", "4101", before));
  ASSERT_EQ(newer.size(), 30u);
  EXPECT_EQ(newer.front(), ids[29]) << "the oldest 30 above the id, newest first";
  EXPECT_EQ(newer.back(), ids[0]);
  // From ids[29] only ids[30] to ids[34] are left above, which makes five.
  EXPECT_EQ(Ids(Search("标记甲乙", "4101", ids[29])).size(), 5u);

  // Older pages go below the id, newest first, and run down past ids[0] to reach before.
  const std::vector<std::int32_t> older = Ids(Search("标记甲乙", "4101", ids[2], false));
  EXPECT_EQ(older, (std::vector<std::int32_t>{ids[1], ids[0], before}));

  // Count requests count above the id, 35 above before and 36 from -1, and their replies carry no
  // result member.
  EXPECT_EQ(Search("标记甲乙", "4101", before, true, false)["resultCount"], 35);
  EXPECT_EQ(Search("标记甲乙", "4101", -1, true, false)["resultCount"], 36);
  EXPECT_FALSE(Search("标记甲乙", "4101", -1, true, false).isMember("result"));
}

TEST_F(SearchServiceTest, MalformedConditionsAreRefusedAndAnUnknownListingIsAnAnswer) {
  // Each code list fails the service's check and gets responseState 1 with no rows. Only the reply
  // is checked, not the send's own result.
  for (const char* cities : {"41x", "4101' OR 1=1"}) {
    SearchQuery query;
    query.cityCodes = cities;
    Json::Value reply;
    (void)client_->Send(KeywordSearchRequest(Demo(), query), reply);
    EXPECT_EQ(reply["responseState"], 1) << cities;
    EXPECT_FALSE(reply.isMember("result"));
  }
  // A "15" request for an id with no listing is answered normally, with state 0 and no result.
  Json::Value request = client_->Request("15");
  request["currentId"] = 999999999;
  Json::Value reply;
  EXPECT_EQ(client_->Send(request, reply), 0);
  EXPECT_EQ(reply["responseState"], 0) << "not a refusal";
  EXPECT_FALSE(reply.isMember("result"));
}

class SearchRunnerTest : public test::ServiceSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    app_ = test::LoggedInApp(service_->BaseUrl(), log_);
    ASSERT_NE(app_, nullptr) << service_->Log();
    client_ = std::make_unique<ServiceClient>(service_->BaseUrl());
    ASSERT_TRUE(client_->Login("demo", "demo123"));
  }
  std::int32_t Publish(const std::string& content) {
    Json::Value reply;
    EXPECT_EQ(client_->Send(client_->PublishRequest(content), reply), 0);
    return reply["msgID"].asInt();
  }

  ClientLog log_;
  std::unique_ptr<ClientApp> app_;
  std::unique_ptr<ServiceClient> client_;
  // One sink is held by shared pointer and passed to every runner in a test, with the tabs kept
  // apart by index.
  std::shared_ptr<RecordingSearchSink> sink_ = std::make_shared<RecordingSearchSink>();
};

TEST_F(SearchRunnerTest, NewMatchesArriveOnTopAndStoppingIsPrompt) {
  // The load exists before the runner starts, so the first page already holds it.
  const std::int32_t first = Publish("郑州->上海 有钢材子丑寅");
  auto slot = std::make_shared<SearchSlot>(1);
  slot->Begin("子丑寅", "4101", "郑州");
  SearchRunner runner(*app_, slot, sink_, SearchTiming{40, 10, 10});
  runner.Start();
  ASSERT_TRUE(WaitUntil([&] { return sink_->Count(1) == 1; }));
  EXPECT_EQ(sink_->Rows(1), (std::vector<std::int32_t>{first}));

  const std::int32_t second = Publish("郑州->北京 子丑寅 有车");
  Publish("郑州->北京 无关的信息");
  // The second matching load goes on top, and the unrelated one is not counted.
  ASSERT_TRUE(WaitUntil([&] { return sink_->Count(1) == 2; }));
  EXPECT_EQ(sink_->Rows(1), (std::vector<std::int32_t>{second, first}));

  // Paused by a long wait; the stop wakes it.
  SearchRunner slow(*app_, std::make_shared<SearchSlot>(2), sink_, SearchTiming{60000, 10, 10});
  slow.Slot()->Begin("子丑寅", "4101", "郑州");
  slow.Start();
  ASSERT_TRUE(WaitUntil([&] { return sink_->Count(2) == 2; }));
  const auto start = std::chrono::steady_clock::now();
  slow.RequestStop();
  slow.Join();
  // Returning within 2 s shows that the stop cut the pause short.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  runner.RequestStop();
  runner.Join();
  EXPECT_TRUE(runner.Finished());
}

// Stands for a window's thread that handles its messages while it joins: a
// Wait returns once woken (a wake that came first is kept). A guard ends a
// Wait that nothing woke after 10 s and records that it had to.
class RecordingWait final : public MessageWait {
 public:
  // onWait runs before locking, so a test can act at the moment a join starts waiting.
  void Wait() override {
    if (onWait) onWait();
    std::unique_lock lock(lock_);
    // The predicate returns at once if a wake came earlier. A timeout sets rescued instead of
    // failing.
    if (!woken_cv_.wait_for(lock, std::chrono::seconds(10), [this] { return woken_; })) rescued = true;
    // Clearing the flag makes each later Wait need a new wake.
    woken_ = false;
    ++waits;
  }
  void Wake() override {
    {
      // The flag is set under the lock so that a Wait checking the predicate cannot miss it, and
      // the notify follows once the lock is released.
      std::lock_guard guard(lock_);
      woken_ = true;
    }
    woken_cv_.notify_all();
  }

  std::function<void()> onWait;
  bool rescued = false;
  int waits = 0;

 private:
  std::mutex lock_;
  std::condition_variable woken_cv_;
  bool woken_ = false;
};

TEST_F(SearchRunnerTest, AJoinThatHandlesMessagesIsWokenByTheThreadsEnd) {
  Publish("郑州->上海 有钢材卯辰巳");
  auto slot = std::make_shared<SearchSlot>(4);
  slot->Begin("卯辰巳", "4101", "郑州");
  SearchRunner runner(*app_, slot, sink_, SearchTiming{60000, 10, 10});
  runner.Start();
  ASSERT_TRUE(WaitUntil([&] { return sink_->Count(4) == 1; }));
  // The thread pauses for a minute; it is stopped only once the join waits.
  RecordingWait wait;
  // The stop is requested only from inside Wait, so the join is already waiting when the thread
  // ends and must be woken by that end.
  wait.onWait = [&runner] { runner.RequestStop(); };
  runner.Join(&wait);
  EXPECT_TRUE(runner.Finished());
  EXPECT_GE(wait.waits, 1);
  EXPECT_FALSE(wait.rescued) << "the thread's end did not wake the join";
}

TEST_F(SearchRunnerTest, AReplyThatArrivesAfterTheStopIsDropped) {
  auto slot = std::make_shared<SearchSlot>(0);
  slot->Begin("钢材", "4101", "郑州");
  SearchRunner runner(*app_, slot, sink_, SearchTiming{40, 10, 10});
  // One reply is delayed by 800 ms, longer than the 200 ms before the stop, so it arrives after
  // RequestStop.
  service_->Control("POST", "faults", R"({"kind": "delay", "count": 1, "delayMs": 800})");
  runner.Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  runner.RequestStop();
  runner.Join();
  // The late reply reached neither the sink nor the slot.
  EXPECT_TRUE(sink_->Rows(0).empty());
  EXPECT_EQ(slot->NewestId(), -1);
}

TEST_F(SearchRunnerTest, NothingToSearchSendsNothing) {
  auto slot = std::make_shared<SearchSlot>(3);
  // No keywords, no codes and the whole-country name leave nothing to search.
  slot->Begin("", "", "全国");
  service_->Control("DELETE", "requests", "");
  SearchRunner runner(*app_, slot, sink_, SearchTiming{10, 10, 10});
  runner.Start();
  // The count is reported as 0 without asking the service.
  ASSERT_TRUE(WaitUntil([&] { return sink_->Count(3) == 0; }));
  // The extra time lets several passes run before the stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  runner.RequestStop();
  runner.Join();
  const Json::Value journal = service_->Control("GET", "requests", "");
  ASSERT_TRUE(journal["requests"].isArray());
  // Neither a row request nor a count request reached the service.
  for (const Json::Value& request : journal["requests"]) {
    EXPECT_NE(request["reqType"], "9");
    EXPECT_NE(request["reqType"], "29");
  }
}

}  // namespace
}  // namespace ygz
