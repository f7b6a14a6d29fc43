// Lane alerts against the real ygz-service on 127.0.0.1: which saved
// conditions are watched, new loads counted without the user's own, one
// alert a minute per condition on a manual clock, and stopping.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "feed_test_support.h"
#include "net/request_client.h"
#include "search/lane_watcher.h"
#include "service_client.h"
#include "service_suite.h"

namespace ygz {
namespace {

using test::ServiceClient;

// Builds a saved condition row. The alert tick defaults to on, so each case only states when it is
// off.
SearchHistoryRow Saved(std::int64_t id, std::string start, std::string code, std::string ends, std::string words,
                       bool alert = true) {
  SearchHistoryRow row;
  row.id = id;
  row.startCity = std::move(start);
  row.startCode = std::move(code);
  row.endCity = std::move(ends);
  row.keyWords = std::move(words);
  row.alert = alert;
  return row;
}

TEST(AlertingConditions, OnlyTickedConditionsASearchWouldRun) {
  const std::vector<SearchHistoryRow> saved = {
      Saved(1, "郑州", "4101", "上海 北京", "钢材"),
      Saved(2, "郑州", "4101", "", "煤炭", false),       // not ticked
      Saved(3, "旧城", "", "", "煤炭"),                  // start city unknown
      Saved(4, "全国", "", "", ""),                      // the whole board
      Saved(5, "郑州", "4101", "", "一 二 三 四 五 六"),  // six keywords
      Saved(6, "全国", "", "", "冷藏"),
      Saved(7, "洛阳", "4103", "", ""),                  // every load leaving 洛阳
  };
  // Only rows 1, 6 and 7 survive. An unticked row, a start city with no code, the whole board with
  // no words and six keywords are all dropped, and the order of the saved rows is kept.
  const std::vector<LaneCondition> watched = AlertingConditions(saved);
  ASSERT_EQ(watched.size(), 3u);
  EXPECT_EQ(watched[0].id, 1);
  // The name is the start city in brackets followed by the destinations and then the keywords,
  // joined by commas. keywords holds the same list without the bracket.
  EXPECT_EQ(watched[0].name, "[郑州]上海,北京,钢材");
  EXPECT_EQ(watched[0].keywords, "上海,北京,钢材");
  EXPECT_EQ(watched[0].cityCodes, "4101");
  EXPECT_EQ(watched[0].route.destinations, (std::vector<std::string>{"上海", "北京"}));
  EXPECT_EQ(watched[0].route.keywordText, "钢材");
  EXPECT_EQ(watched[1].id, 6);
  // A whole-country condition with a keyword is kept and watches with empty city codes.
  EXPECT_EQ(watched[1].cityCodes, "");
  EXPECT_EQ(watched[2].id, 7);
  EXPECT_EQ(watched[2].name, "[洛阳]");
}

class LaneWatcherTest : public test::ServiceSuite {
 protected:
  // own_ publishes as demo, the account whose loads the watcher must leave out, and other_
  // publishes as a second account. Each has its own service client beside the app's client.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    app_ = test::LoggedInApp(service_->BaseUrl(), log_);
    ASSERT_NE(app_, nullptr) << service_->Log();
    client_ = app_->NewRequestClient();
    own_ = std::make_unique<ServiceClient>(service_->BaseUrl());
    ASSERT_TRUE(own_->Login("demo", "demo123"));
    other_ = std::make_unique<ServiceClient>(service_->BaseUrl());
    ASSERT_TRUE(other_->Login("wang", "wang123"));
  }
  // From 郑州 (4101) to 上海.
  static std::int32_t Publish(ServiceClient& by, const std::string& content) {
    Json::Value reply;
    EXPECT_EQ(by.Send(by.PublishRequest(content), reply), 0) << service_->Log();
    return reply["msgID"].asInt();
  }
  std::vector<LaneAlert> Poll(const std::vector<LaneCondition>& conditions) {
    // Runs one pass over the given conditions with the app's current session snapshot and the
    // shared request client.
    return watcher_.Poll(*client_, app_->Session().Snapshot(), conditions);
  }
  static std::vector<LaneCondition> Lanes(std::vector<SearchHistoryRow> rows) { return AlertingConditions(rows); }
  // Counts the service journal's entries of one request type. Tests clear the journal first, so
  // the count covers only what followed.
  int RequestsOfType(const std::string& reqType) {
    int count = 0;
    const Json::Value journal = service_->Control("GET", "requests", "");
    for (const Json::Value& request : journal["requests"]) {
      if (request["reqType"] == reqType) ++count;
    }
    return count;
  }

  ClientLog log_;
  std::unique_ptr<ClientApp> app_;
  std::unique_ptr<RequestClient> client_;
  std::unique_ptr<ServiceClient> own_;
  std::unique_ptr<ServiceClient> other_;
  // watcher_ reads time only from clock_, so tests step past the alert gap with Advance instead of
  // sleeping. clock_ is declared first so it exists when watcher_ is built.
  ManualClock clock_{1'000'000};
  LaneWatcher watcher_{clock_};
};

TEST_F(LaneWatcherTest, NewLoadsOfOthersAreCountedOnceAndTheUsersOwnAreLeftOut) {
  Publish(*other_, "郑州->上海 标记甲子 旧的一条");
  const auto lanes = Lanes({Saved(11, "郑州", "4101", "", "标记甲子")});
  // The first poll of a condition only sets where new loads begin.
  EXPECT_TRUE(Poll(lanes).empty()) << "what was there at the start is not new";

  Publish(*other_, "郑州->上海 标记甲子 第一条");
  Publish(*own_, "郑州->上海 标记甲子 我自己的");
  Publish(*other_, "郑州->上海 标记甲子\r\n第二条");
  Publish(*other_, "郑州->上海 无关的信息");
  // Of the four loads published, the user's own and the one without the keyword are left out,
  // which leaves newCount at 2.
  const std::vector<LaneAlert> alerts = Poll(lanes);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].conditionId, 11);
  EXPECT_EQ(alerts[0].name, "[郑州]标记甲子");
  EXPECT_EQ(alerts[0].newCount, 2);
  // The newest matching text with its "\r\n" removed: "郑州->上海 标记甲子\r\n第二条" becomes "郑州->上海
  // 标记甲子第二条".
  EXPECT_EQ(alerts[0].firstText, "郑州->上海 标记甲子第二条") << "the newest, on one line";
  EXPECT_EQ(alerts[0].route.startCodes, "4101");

  clock_.Advance(LaneWatcher::kAlertGapMs);
  EXPECT_TRUE(Poll(lanes).empty()) << "nothing new";
  Publish(*own_, "郑州->上海 标记甲子 又是我的");
  // Clears the journal so the next RequestsOfType sees only this poll.
  service_->Control("DELETE", "requests", "");
  EXPECT_TRUE(Poll(lanes).empty()) << "only the user's own";
  // The count request found one new load, so rows ("9") were fetched once to find it was the
  // user's own.
  EXPECT_EQ(RequestsOfType("9"), 1) << "the count could not tell whose it was";
  service_->Control("DELETE", "requests", "");
  EXPECT_TRUE(Poll(lanes).empty());
  EXPECT_EQ(RequestsOfType("29"), 1);
  // After those rows the start point has moved past the user's load, so the count finds nothing
  // and no rows are asked for.
  EXPECT_EQ(RequestsOfType("9"), 0) << "no rows fetched while the count finds nothing";
}

TEST_F(LaneWatcherTest, AConditionAlertsOnceAMinuteAndKeepsWhatCameMeanwhile) {
  // Condition 22 watches the whole country by keyword alone.
  const auto lanes = Lanes({Saved(21, "郑州", "4101", "", "标记乙丑"), Saved(22, "全国", "", "", "标记丙寅")});
  EXPECT_TRUE(Poll(lanes).empty());
  Publish(*other_, "标记乙丑 一");
  ASSERT_EQ(Poll(lanes).size(), 1u);

  // This is one millisecond short of the gap since condition 21 alerted, so its two new loads are
  // held. Condition 22 has never alerted and is told at once.
  clock_.Advance(LaneWatcher::kAlertGapMs - 1);
  Publish(*other_, "标记乙丑 二");
  Publish(*other_, "标记乙丑 三");
  Publish(*other_, "标记丙寅 另一条路线");
  std::vector<LaneAlert> alerts = Poll(lanes);
  ASSERT_EQ(alerts.size(), 1u) << "the first lane waits out its minute; the other alerts";
  EXPECT_EQ(alerts[0].conditionId, 22);

  clock_.Advance(1);
  alerts = Poll(lanes);
  ASSERT_EQ(alerts.size(), 1u) << "held loads are told once the minute is over, with nothing newer";
  EXPECT_EQ(alerts[0].conditionId, 21);
  // Both held loads are counted together and the newest text is given.
  EXPECT_EQ(alerts[0].newCount, 2);
  EXPECT_EQ(alerts[0].firstText, "标记乙丑 三");

  // A clock set back does not hold an alert for the time it went back.
  clock_.Advance(-3'600'000);
  Publish(*other_, "标记乙丑 四");
  alerts = Poll(lanes);
  ASSERT_EQ(alerts.size(), 1u);
  // Only the one load since the last alert is counted.
  EXPECT_EQ(alerts[0].newCount, 1);
}

TEST_F(LaneWatcherTest, AFailedFetchLosesNothingAndAChangedConditionStartsAfresh) {
  auto lanes = Lanes({Saved(31, "郑州", "4101", "", "标记丁卯")});
  EXPECT_TRUE(Poll(lanes).empty());
  Publish(*other_, "标记丁卯 一");
  service_->Control("POST", "faults", R"({"kind": "refuse", "count": 1, "reqType": "9"})");
  // The refused row fetch gives no alert and keeps the start point, so the next poll still reports
  // the load.
  EXPECT_TRUE(Poll(lanes).empty());
  const std::vector<LaneAlert> alerts = Poll(lanes);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].newCount, 1);

  // The same id now watches another lane: what it already has is not new.
  Publish(*other_, "标记戊辰 早有的");
  lanes = Lanes({Saved(31, "郑州", "4101", "", "标记戊辰")});
  // The full gap is passed so that only the changed keywords, not the last alert, can keep this
  // poll empty.
  clock_.Advance(LaneWatcher::kAlertGapMs);
  EXPECT_TRUE(Poll(lanes).empty());
  Publish(*other_, "标记戊辰 新的");
  ASSERT_EQ(Poll(lanes).size(), 1u);
}

TEST_F(LaneWatcherTest, AStopEndsThePauseAtOnceAndSendsNothingMore) {
  const auto lanes = Lanes({Saved(41, "郑州", "4101", "", "标记己巳"), Saved(42, "郑州", "4101", "", "标记庚午")});
  // WaitForNextPass returns false when a stop ends the wait. Its 60 s limit is far longer than the
  // 10 s the test allows.
  std::thread waiting([this] { EXPECT_FALSE(watcher_.WaitForNextPass(60000)); });
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  watcher_.RequestStop();
  waiting.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the stop did not wake the pause";
  // A stop requested earlier makes the wait return false at once.
  EXPECT_FALSE(watcher_.WaitForNextPass(60000)) << "a stop that came first";

  service_->Control("DELETE", "requests", "");
  EXPECT_TRUE(Poll(lanes).empty());
  // After a stop, a poll sends neither a count request nor a row request.
  EXPECT_EQ(RequestsOfType("9") + RequestsOfType("29"), 0);
}

}  // namespace
}  // namespace ygz
