// Keep-alive, reconnection and pushed notices against the real ygz-service
// on 127.0.0.1, with an injected clock for the periods and a real main
// database for the notices.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "board/heartbeat_thread.h"
#include "board/push_messages.h"
#include "board/reconnect_sequence.h"
#include "feed_test_support.h"
#include "net/json_text.h"
#include "net/reconnect_timer.h"
#include "service_suite.h"
#include "store/sqlite_db.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"

namespace ygz {
namespace {

using test::WaitUntil;

// Parses JSON for a test and records a non-fatal failure when the text does not parse.
Json::Value Parsed(std::string_view text) {
  Json::Value value;
  EXPECT_TRUE(ParseJson(text, value)) << text;
  return value;
}

// What the main window does with the request client's timer calls.
class SequenceTimer final : public ReconnectTimer {
 public:
  explicit SequenceTimer(ReconnectSequence& sequence) : sequence_(sequence) {}
  // Each call from the request client is forwarded under lock_, which the test also takes while it
  // reads the sequence from its own thread.
  void Arm(unsigned periodMs) override {
    std::lock_guard hold(lock_);
    sequence_.Arm(periodMs);
  }
  void Kill() override {
    std::lock_guard hold(lock_);
    sequence_.Kill();
  }
  // Public so the test can hold it while reading Deadline as the heartbeat thread arms the timer.
  std::mutex lock_;

 private:
  ReconnectSequence& sequence_;
};

class KeepAliveTest : public test::ServiceSuite {
 protected:
  // Each test starts logged in as demo with the manual clock injected. The service's request
  // journal is cleared first, so Count sees only later requests.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    const std::string base = service_->BaseUrl();
    app_ = std::make_unique<ClientApp>(test::ServiceConfig(base), [this, base] {
      return std::make_unique<CurlHttpTransport>(test::ServiceConfig(base).http, log_);
    }, log_, clock_);
    UserSessionData session;
    session.userName = "demo";
    session.userPwd = "demo123";
    app_->Session().Replace(session);
    ASSERT_EQ(app_->Relogin(), 0) << service_->Log();
    service_->Control("DELETE", "requests", "");
  }
  int Count(const std::string& reqType) {
    int found = 0;
    const Json::Value journal = service_->Control("GET", "requests", "");
    for (const Json::Value& request : journal["requests"]) {
      if (request["reqType"].asString() == reqType) ++found;
    }
    return found;
  }
  // Sends the service a fault request of the given kind and count as JSON.
  void Faults(const std::string& kind, int count) {
    service_->Control("POST", "faults", R"({"kind": ")" + kind + R"(", "count": )" + std::to_string(count) + "}");
  }

  // The tests move this clock by hand, so periods pass without real waiting.
  ManualClock clock_{1'700'000'000'000};
  ClientLog log_;
  std::unique_ptr<ClientApp> app_;
};

TEST_F(KeepAliveTest, HeartbeatSendsAtOnceAndThenEveryTwentySecondsOfItsClock) {
  HeartbeatThread heartbeat(*app_);
  heartbeat.Start();
  ASSERT_TRUE(WaitUntil([&] { return Count("14") == 1; })) << service_->Log();
  // One millisecond short of the period, even after a real pause, no second request is sent.
  clock_.Advance(19'999);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(Count("14"), 1);
  clock_.Advance(1);
  ASSERT_TRUE(WaitUntil([&] { return Count("14") == 2; }));
  const Json::Value journal = service_->Control("GET", "requests", "");
  EXPECT_EQ(journal["requests"][0]["userName"], "demo");
  heartbeat.Stop();
  EXPECT_FALSE(heartbeat.Running());
  // After Stop, three periods of clock time bring no more requests.
  clock_.Advance(60'000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Count("14"), 2);
}

// The service is lost at t0: nothing happens for 130 s; then the first
// attempt (with the notice), failing ones every 6 s (without it), and the
// session comes back once the service answers again.
TEST_F(KeepAliveTest, LostServiceIsReloggedAfter130SecondsThenEverySixUntilItAnswers) {
  ReconnectSequence sequence(clock_);
  SequenceTimer timer(sequence);
  app_->SetReconnectTimer(&timer);
  const std::int64_t t0 = clock_.NowMs();
  Faults("drop", 3);  // the keep-alive and two re-logins go unanswered

  HeartbeatThread heartbeat(*app_);
  heartbeat.Start();
  // Waits until the failed keep-alive has armed the first period on the sequence.
  ASSERT_TRUE(WaitUntil([&] { std::lock_guard hold(timer.lock_); return sequence.Deadline().has_value(); }));
  heartbeat.Stop();
  // From here on the test's thread alone drives the sequence (the re-logins
  // reach it through the timer on this thread).
  EXPECT_EQ(*sequence.Deadline(), t0 + 130'000);
  EXPECT_FALSE(app_->Online().Online());

  // One millisecond before the deadline no attempt starts; at the deadline the first one does.
  clock_.Set(t0 + 129'999);
  EXPECT_FALSE(sequence.Begin().start);
  clock_.Set(t0 + 130'000);
  std::vector<bool> notices;
  std::vector<std::int64_t> attemptTimes;
  // At most five attempts; the first two re-logins are dropped, so the third succeeds, End returns
  // 0 and the loop ends.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const ReconnectSequence::Attempt begun = sequence.Begin();
    ASSERT_TRUE(begun.start) << attempt;
    EXPECT_FALSE(sequence.Begin().start) << "one attempt at a time";
    notices.push_back(begun.showNotice);
    attemptTimes.push_back(clock_.NowMs() - t0);
    // End takes the re-login result: a failure yields the 6000 ms wait before the next attempt, a
    // success yields 0.
    const unsigned next = sequence.End(app_->Relogin());
    if (next == 0) break;
    EXPECT_EQ(next, 6000u);
    // A failed attempt falls due exactly 6000 ms later, not 1 ms before.
    clock_.Advance(5'999);
    EXPECT_FALSE(sequence.Due());
    clock_.Advance(1);
  }
  EXPECT_EQ(notices, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(attemptTimes, (std::vector<std::int64_t>{130'000, 136'000, 142'000}));
  EXPECT_FALSE(sequence.Deadline().has_value());
  EXPECT_FALSE(sequence.Attempting());
  app_->SetReconnectTimer(nullptr);
}

TEST_F(KeepAliveTest, AcceptedReplyDuringTheWaitCancelsTheReconnection) {
  ReconnectSequence sequence(clock_);
  // Kill during the 130 s wait cancels it, so even past the deadline Begin starts nothing.
  sequence.Arm(ReconnectSequence::kFirstPeriodMs);
  clock_.Advance(60'000);
  sequence.Kill();
  clock_.Advance(100'000);
  EXPECT_FALSE(sequence.Begin().start);
  // Failures while attempts go on do not move the next attempt away.
  sequence.Arm(ReconnectSequence::kFirstPeriodMs);
  clock_.Advance(130'000);
  ASSERT_TRUE(sequence.Begin().showNotice);
  // Arming while an attempt runs does not move the retry; after End, the deadline is 6000 ms away
  // and stays there when armed again.
  sequence.Arm(ReconnectSequence::kFirstPeriodMs);
  EXPECT_EQ(sequence.End(1), 6000u);
  sequence.Arm(ReconnectSequence::kFirstPeriodMs);
  EXPECT_EQ(*sequence.Deadline(), clock_.NowMs() + 6000);
}

TEST_F(KeepAliveTest, AReconnectAskedForStartsAtOnceUnlessAnAttemptRuns) {
  ReconnectSequence sequence(clock_);
  sequence.Arm(ReconnectSequence::kFirstPeriodMs);
  // BeginNow starts at once, takes the place of the waiting deadline and shows no notice.
  const ReconnectSequence::Attempt now = sequence.BeginNow();
  EXPECT_TRUE(now.start) << "long before the 130 s";
  EXPECT_FALSE(now.showNotice);
  EXPECT_FALSE(sequence.Deadline().has_value()) << "the waiting attempt is the one that runs";
  EXPECT_FALSE(sequence.BeginNow().start) << "one attempt at a time";
  EXPECT_EQ(sequence.End(1), 6000u) << "a failure goes on as after any attempt";
  EXPECT_TRUE(sequence.BeginNow().start);
  EXPECT_EQ(sequence.End(0), 0u);
  EXPECT_FALSE(sequence.Attempting());
}

class PushMessageStoreTest : public testing::Test {
 protected:
  void SetUp() override { test::CopyFile(test::MainTemplate(), path_); }
  // Reads every pushMsg row in rowid order as msgId|content|linkTo|isShow; returns no rows if the
  // file cannot be opened read-only.
  std::vector<std::string> Rows() {
    SqliteDb db;
    std::vector<std::string> rows;
    if (!db.Open(path_, SqliteDb::Mode::ReadOnly)) return rows;
    SqliteStatement select;
    EXPECT_TRUE(select.Prepare(db.Handle(), "SELECT msgId, content, linkTo, isShow FROM pushMsg ORDER BY rowid"));
    while (select.Step() == SQLITE_ROW) {
      rows.push_back(std::to_string(select.ColumnInt(0)) + "|" + select.ColumnText(1) + "|" + select.ColumnText(2) +
                     "|" + std::to_string(select.ColumnInt(3)));
    }
    return rows;
  }
  test::TempDir dir_;
  // dir_ is declared first, so it exists before path_ is built from it.
  std::string path_ = (dir_ / "ygz.db3").string();
};

TEST_F(PushMessageStoreTest, SameIdIsStoredOnceAndTextsKeepTheirQuotes) {
  PushMessageStore store(path_);
  const Json::Value first = Parsed(
      R"([{"id": 7, "msgType": 1, "content": "王师傅's 通知", "linkTo": "http://example.test/a", "expireType": 0,
          "expireTime": 0},
         {"id": 7, "msgType": 1, "content": "again", "linkTo": "", "expireType": 0, "expireTime": 0}])");
  // Two notices with id 7 in one array store one row; the later duplicate with other content is
  // ignored.
  EXPECT_EQ(store.Store(first), 1);
  const Json::Value second = Parsed(
      R"([{"id": 7, "msgType": 1, "content": "later copy", "linkTo": ""},
          {"id": 8, "msgType": 2, "content": "x', 1); DROP TABLE pushMsg; --", "linkTo": "file:///c:/a.exe"}])");
  // Id 7 is skipped as already stored and id 8 is added; quotes and SQL-like text are kept as
  // given.
  EXPECT_EQ(store.Store(second), 1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"7|王师傅's 通知|http://example.test/a|0",
                                               "8|x', 1); DROP TABLE pushMsg; --|file:///c:/a.exe|0"}));

  // NextUnshown returns the rows with isShow 0 in rowid order, and MarkShown takes a row out of
  // that order.
  std::optional<PushMessage> next = store.NextUnshown();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->msgId, 7);
  EXPECT_EQ(next->msgType, 1);
  ASSERT_TRUE(store.MarkShown(7));
  next = store.NextUnshown();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->msgId, 8);
  ASSERT_TRUE(store.MarkShown(8));
  EXPECT_FALSE(store.NextUnshown());
}

TEST_F(PushMessageStoreTest, NoticesWithoutAUsableIdAreLeftOut) {
  // Read as 0 they would all collide on one row; 3000000000 does not fit the
  // table's integer and would wrap.
  PushMessageStore store(path_);
  const Json::Value notices = Parsed(
      R"([{"id": 1e19, "content": "a"}, {"id": 3000000000, "content": "b"}, {"id": -1, "content": "c"},
          {"id": "9", "content": "d"}, {"id": 2.5, "content": "e"}, {"content": "f"}, [1], "g",
          {"id": 11, "content": "kept", "expireTime": 1e308}])");
  // Only id 11 is stored: huge, negative, fractional, string and missing ids are skipped, as are
  // non-object elements, while an out-of-range expireTime does not reject the notice.
  EXPECT_EQ(store.Store(notices), 1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"11|kept||0"}));
}

TEST_F(PushMessageStoreTest, MissingTableStoresNothing) {
  PushMessageStore store((dir_ / "absent.db3").string());
  // Store returns -1 when the database is missing, and NextUnshown then finds nothing.
  EXPECT_EQ(store.Store(Parsed(R"([{"id": 1}])")), -1);
  EXPECT_FALSE(store.NextUnshown());
}

}  // namespace
}  // namespace ygz
