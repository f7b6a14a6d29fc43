/*
 * Drives RequestClient end to end over HTTP through CurlHttpTransport against loopback services.
 * Each test checks the return value, the reply it fills, the shared OnlineState, the reconnect
 * timer and the exact log text. Every client comes from the fixture's Client helper, which wires
 * the same session, timer, log, manual clock and OnlineState into each one, so counters and online
 * state carry over between clients and threads within one test. ScriptedService records each
 * decoded request, so tests can count sign-outs (reqType "12") and inspect uids. The ManualClock
 * moves only through Set or Advance, so timestamps can be compared exactly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/client_log.h"
#include "base/clock.h"
#include "loopback_server.h"
#include "scripted_service.h"
#include "platform/curl_http_transport.h"
#include "net/json_text.h"
#include "net/request_client.h"
#include "net/request_envelope.h"
#include "platform/code_page_conversion.h"

namespace {

using ygz::test::ProductCipher;
using ygz::test::ScriptedService;

// Counts arms and kills so tests can compare them, for example arms minus kills, and keeps the
// last period so a test can tell which path armed it.
class RecordingTimer : public ygz::ReconnectTimer {
 public:
  void Arm(unsigned periodMs) override {
    ++arms;
    lastPeriod = periodMs;
  }
  void Kill() override { ++kills; }
  std::atomic<int> arms{0};
  std::atomic<int> kills{0};
  std::atomic<unsigned> lastPeriod{0};  // armed from several threads at once
};

class Session : public ygz::SessionSource {
 public:
  // Supplies the name and password that the sign-out request carries, and the user id 4242 that
  // the envelope carries for request types that take a uid.
  ygz::SessionCredentials Credentials() const override { return {"张三", "pw", 4242}; }
};

// Builds the smallest request: reqType plus the same name and password the Session reports, so a
// sign-out built from the session can be compared with it.
Json::Value Request(const char* reqType) {
  Json::Value request(Json::objectValue);
  request["reqType"] = reqType;
  request["userName"] = "张三";
  request["userPwd"] = "pw";
  return request;
}

class RequestClientTest : public testing::Test {
 protected:
  // Every log line is appended to logged, so a test can compare the exact text written by one
  // step.
  RequestClientTest() { log.SetSink([this](std::string_view text) { logged += text; }); }

  // The short time-out lets the silent-server case end quickly.
  ygz::RequestClient Client(const std::string& url, bool withTimer = true, unsigned receiveTimeoutMs = 300) {
    ygz::HttpSettings settings;
    settings.connectTimeoutMs = 1000;
    settings.sendTimeoutMs = 300;
    settings.receiveTimeoutMs = receiveTimeoutMs;
    ygz::RequestClientOptions options;
    options.serviceUrl = url;
    options.session = &session;
    // With withTimer false the client gets no timer, which WithoutAMainWindowNoTimerIsArmed uses
    // to check that nothing is armed.
    options.reconnectTimer = withTimer ? &timer : nullptr;
    options.log = &log;
    options.clock = &clock;
    // The client owns the transport but works on the fixture's online object, so every client made
    // in one test, on any thread, updates the same state.
    return ygz::RequestClient(std::make_unique<ygz::CurlHttpTransport>(settings, log), online, options);
  }

  // std::exchange returns the text gathered so far and leaves logged empty, so each expectation
  // sees only what the last step wrote.
  std::string TakeLog() { return std::exchange(logged, std::string()); }

  // A fixed start time; only Set and Advance move it, so LastReplyTime and OfflineSince can be
  // compared with NowMs directly.
  ygz::ManualClock clock{1'700'000'000'000};
  ygz::OnlineState online;
  ygz::ClientLog log;
  std::string logged;
  RecordingTimer timer;
  Session session;
};

TEST_F(RequestClientTest, AcceptedReplyIsDecodedAndMarksTheServiceOnline) {
  ScriptedService service([](const Json::Value&) { return R"({"responseState":0,"list":[{"content":"郑州→洛阳"}]})"; });
  auto client = Client(service.Url());
  // Starting from a non-null value shows that the reply is replaced, not merged.
  Json::Value reply = "stale";
  Json::Value request = Request("3");
  // Quotes and non-ASCII text show that the request reaches the service unchanged;
  // received[0].request is compared with it below.
  request["content"] = "有货求车 \"急\"";
  ASSERT_EQ(client.SendRequest(request, reply), 0);
  EXPECT_EQ(reply["list"][0]["content"].asString(), "郑州→洛阳");
  EXPECT_TRUE(online.Online());
  EXPECT_EQ(online.LastReplyTime(), clock.NowMs());
  // An accepted reply logs only "returning 0"; no timer was armed, so there is nothing to kill.
  EXPECT_EQ(TakeLog(), "returning 0\n");
  EXPECT_EQ(timer.kills, 0);

  // The service received the very request, with uid 0 for reqType "3" and
  // the session's id for "4".
  ASSERT_EQ(client.SendRequest(Request("4"), reply), 0);
  const auto received = service.Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].request, request);
  EXPECT_EQ(received[0].uid, 0);
  EXPECT_EQ(received[1].uid, 4242);
}

TEST_F(RequestClientTest, LoginReplyIsDecryptedFromHexAndConvertedFromGbk) {
  // {"loginState":"1","userInfo":{"trueName":"张三"}} in GBK, encrypted, as
  // lowercase hex with a stray last digit and a line end.
  const std::string gbk = ygz::Utf8ToGbk(R"({"loginState":"1","userInfo":{"trueName":"张三"}})");
  std::string hex = ygz::EncryptToHex(gbk, ProductCipher());
  for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ScriptedService service([&](const Json::Value&) { return hex + "f\r\n"; });
  auto client = Client(service.Url());
  Json::Value reply;
  // reqType "2" is the request whose reply is read as encrypted hex; the other types in these
  // tests are parsed as plain JSON.
  ASSERT_EQ(client.SendRequest(Request("2"), reply), 0);
  EXPECT_EQ(reply["loginState"].asString(), "1");
  EXPECT_EQ(reply["userInfo"]["trueName"].asString(), "张三");
  EXPECT_TRUE(online.Online());
}

TEST_F(RequestClientTest, MalformedRepliesGiveMinusOneWithoutChangingState) {
  const std::string tooLongLogin = std::string(30000, 'A');
  // 9 bytes of JSON plus 14980 spaces make 14989 bytes, padded to 14992 and written as 29984 hex
  // digits, just under the 30000 of tooLongLogin; the results below place the login reply limit
  // between the two.
  const std::string justShortEnough = ygz::EncryptToHex(R"({"a":"x"})" + std::string(14980, ' '), ProductCipher());
  ASSERT_LT(justShortEnough.size(), 30000u);
  struct Case {
    const char* reqType;
    std::string reply;
    int result;
  } cases[] = {
      {"3", R"({"responseState":0,"list":[)", -1},            // truncated
      {"3", std::string("\x00\xff\xfe{\x01", 5), -1},         // binary
      {"3", std::string(3'000'000, '['), -1},                 // huge and too deep
      {"3", "[1,2,3]", -1},                                   // not an object
      {"3", "12", -1},
      {"2", "nothex!", -1},
      {"2", "ABCD", -1},                                      // decrypts to no JSON
      {"2", tooLongLogin, -1},
      {"2", justShortEnough, 0},
      {"3", R"({"responseState":"1"})", 0},                   // wrong type: no refusal
      {"4", R"({"responseState":1})", 0},
      {"3", R"({"responseState":{"x":1}})", 0},
  };
  for (const auto& c : cases) {
    ScriptedService service([&](const Json::Value&) { return c.reply; });
    // Replies of megabytes may take longer than the short time-out on a busy
    // machine or under a sanitizer.
    auto client = Client(service.Url(), true, 5000);
    // Each case starts offline, so a result of 0 must be what set the service back online.
    online.SetOnline(false);
    Json::Value reply = "stale";
    EXPECT_EQ(client.SendRequest(Request(c.reqType), reply), c.result) << c.reqType << " " << c.reply.substr(0, 30);
    // Only a reply that decodes turns the service online; a malformed one leaves it offline.
    EXPECT_EQ(online.Online(), c.result == 0) << c.reply.substr(0, 30);
    if (c.result != 0) {
      // On failure the stale reply is replaced with null, so callers never see an old value.
      EXPECT_TRUE(reply.isNull());
    }
    EXPECT_EQ(TakeLog(), c.result == 0 ? "returning 0\n" : "") << c.reply.substr(0, 30);
  }
  // None of these replies counted as a refusal: both fail counters stay at zero, even for the
  // responseState values that returned 0.
  EXPECT_EQ(online.FailCount(ygz::OnlineState::Counter::kState), 0);
  EXPECT_EQ(online.FailCount(ygz::OnlineState::Counter::kGeneral), 0);
}

TEST_F(RequestClientTest, OversizedRequestIsRefusedBeforeAnythingIsSent) {
  ScriptedService service([](const Json::Value&) { return "{}"; });
  auto client = Client(service.Url());
  Json::Value request = Request("4");
  // Content of exactly kMaxRequestTextBytes, plus the other members, pushes the styled text over
  // the limit, so the client gives up before connecting.
  request["content"] = std::string(ygz::kMaxRequestTextBytes, 'x');
  Json::Value reply;
  EXPECT_EQ(client.SendRequest(request, reply), -1);
  EXPECT_TRUE(service.Received().empty());
  EXPECT_EQ(TakeLog(), "");

  ygz::RequestClientOptions badKey;
  badKey.serviceUrl = service.Url();
  // With this key, and no session, timer or clock, the client returns -1 and nothing reaches the
  // service.
  badKey.key = "short";
  badKey.log = &log;
  ygz::RequestClient misconfigured(std::make_unique<ygz::CurlHttpTransport>(ygz::HttpSettings{}, log), online, badKey);
  EXPECT_EQ(misconfigured.SendRequest(Request("3"), reply), -1);
  EXPECT_TRUE(service.Received().empty());
}

TEST_F(RequestClientTest, TenthConsecutiveStateRefusalSignsOutAndEveryOneAfterIt) {
  std::atomic<bool> refuse{true};
  ScriptedService service([&](const Json::Value& request) -> std::string {
    if (request["reqType"] == "12") return R"({"responseState":0})";
    return refuse ? R"({"responseState":"1","message":"不允许"})" : R"({"responseState":"0"})";
  });
  auto client = Client(service.Url());
  // MarkReply puts the service online first, so the tenth refusal has a state to change.
  online.MarkReply(clock.NowMs());
  Json::Value reply;
  // Nine string "1" refusals for reqType "4" each return -1 but stay below the threshold: no
  // sign-out, still online, nothing logged.
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(client.SendRequest(Request("4"), reply), -1) << i;
    EXPECT_EQ(reply["message"].asString(), "不允许");  // the caller still sees why
  }
  EXPECT_EQ(service.CountOf("12"), 0);
  EXPECT_TRUE(online.Online());
  EXPECT_EQ(TakeLog(), "");

  // Moving the clock lets OfflineSince be told apart from the time of MarkReply.
  clock.Advance(5000);
  EXPECT_EQ(client.SendRequest(Request("4"), reply), -1);
  EXPECT_EQ(service.CountOf("12"), 1);
  EXPECT_FALSE(online.Online());
  EXPECT_EQ(online.OfflineSince(), clock.NowMs());
  EXPECT_EQ(timer.arms, 1);
  EXPECT_EQ(timer.lastPeriod, 130000u);
  // The sign-out's own accepted reply, then the timer armed with the time.
  EXPECT_EQ(TakeLog(), "returning 0\n" + ygz::ClientLog::FormatLocalTime(clock.NowMs()) + "settimer1\n");
  const auto signOut = service.Received().back().request;
  EXPECT_EQ(signOut["userName"].asString(), "张三");
  EXPECT_EQ(signOut["userPwd"].asString(), "pw");
  // Exactly three members: reqType, userName and userPwd, with no uid-bearing content.
  EXPECT_EQ(signOut.size(), 3u);

  // The eleventh signs out again; the sign-out's accepted reply kills the
  // timer and the refusal arms it anew.
  clock.Advance(5000);
  EXPECT_EQ(client.SendRequest(Request("8"), reply), -1);
  EXPECT_EQ(service.CountOf("12"), 2);
  EXPECT_EQ(online.OfflineSince(), clock.NowMs());
  EXPECT_EQ(TakeLog(), "returning 0\nkilltimer\n" + ygz::ClientLog::FormatLocalTime(clock.NowMs()) + "settimer1\n");
  EXPECT_EQ(timer.arms, 2);
  EXPECT_EQ(timer.kills, 1);

  // An accepted reply starts the count again and kills the timer.
  refuse = false;
  EXPECT_EQ(client.SendRequest(Request("13"), reply), 0);
  EXPECT_TRUE(online.Online());
  EXPECT_EQ(timer.kills, 2);
  // OnlineState tracks whether the timer is armed; the unreachable-service test relies on this to
  // arm only once.
  EXPECT_FALSE(online.ReconnectArmed());
  refuse = true;
  // After the reset, nine more refusals stay below ten, so the sign-out count remains 2.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(client.SendRequest(Request("4"), reply), -1);
  EXPECT_EQ(service.CountOf("12"), 2);
}

TEST_F(RequestClientTest, GeneralRefusalsReturnZeroNineTimesAndSignOutOnTheTenth) {
  ScriptedService service([](const Json::Value& request) -> std::string {
    return request["reqType"] == "12" ? "{}" : R"({"responseState":1})";
  });
  auto client = Client(service.Url());
  Json::Value reply;
  Json::Value numericType(Json::objectValue);
  numericType["reqType"] = 9;  // not a string: judged by the general rule
  for (int i = 1; i <= 9; ++i) {
    // Odd rounds send reqType "9" and even rounds a numeric reqType; both add to kGeneral while
    // SendRequest still returns 0.
    EXPECT_EQ(client.SendRequest(i % 2 ? Request("9") : numericType, reply), 0) << i;
  }
  EXPECT_EQ(service.CountOf("12"), 0);
  EXPECT_EQ(online.FailCount(ygz::OnlineState::Counter::kGeneral), 9);
  EXPECT_FALSE(online.Online());  // a refusal below the threshold changes nothing
  TakeLog();
  // The tenth general refusal, here from an object without reqType, returns -1 and signs out;
  // "settimer2" marks the general path, where the state path logs "settimer1".
  EXPECT_EQ(client.SendRequest(Json::Value(Json::objectValue), reply), -1);  // no reqType at all
  EXPECT_EQ(service.CountOf("12"), 1);
  EXPECT_EQ(TakeLog(), "returning 0\n" + ygz::ClientLog::FormatLocalTime(clock.NowMs()) + "settimer2\n");
  // Every request here, sign-out included, went with uid 0.
  for (const auto& r : service.Received()) EXPECT_EQ(r.uid, 0);
}

TEST_F(RequestClientTest, UnreachableServiceGoesOfflineOnceAndArmsTheTimerOnce) {
  auto client = Client(ygz::test::ClosedPortUrl());
  online.MarkReply(clock.NowMs());
  // lostAt is one second after the last reply, so OfflineSince must come from the clock at the
  // failure, not from the last reply.
  const std::int64_t lostAt = clock.NowMs() + 1000;
  clock.Set(lostAt);
  Json::Value reply;
  EXPECT_EQ(client.SendRequest(Request("3"), reply), -1);
  EXPECT_TRUE(client.NeverSent()) << "no connection: nothing reached the service";
  EXPECT_FALSE(online.Online());
  EXPECT_EQ(online.OfflineSince(), lostAt);
  EXPECT_EQ(timer.arms, 1);
  EXPECT_EQ(TakeLog(), "Error:7\nnet excep\nnet excep r\n" + ygz::ClientLog::FormatLocalTime(lostAt) + "settimer\n");

  // Already offline: OfflineSince stays, and the armed timer is not armed again.
  clock.Advance(60000);
  ygz::test::SilentServer silent;
  // This client shares the fixture's online state, which is already offline from the failure
  // above.
  auto timingOut = Client(silent.Url());
  EXPECT_EQ(timingOut.SendRequest(Request("14"), reply), -1);
  EXPECT_FALSE(timingOut.NeverSent()) << "sent, the answer never came: the service may have carried it out";
  EXPECT_EQ(online.OfflineSince(), lostAt);
  EXPECT_EQ(timer.arms, 1);
  EXPECT_EQ(TakeLog(), "Error:28\nnet excep\nnet excep r\n");

  // Back again: the next accepted exchange kills the timer.
  ScriptedService service([](const Json::Value&) { return "{}"; });
  auto back = Client(service.Url());
  EXPECT_EQ(back.SendRequest(Request("12"), reply), 0);
  EXPECT_FALSE(online.Online());  // a sign-out reply proves nothing
  EXPECT_EQ(timer.kills, 1);
  EXPECT_FALSE(online.ReconnectArmed());
  EXPECT_EQ(TakeLog(), "returning 0\nkilltimer\n");
}

TEST_F(RequestClientTest, WithoutAMainWindowNoTimerIsArmed) {
  auto client = Client(ygz::test::ClosedPortUrl(), false);
  Json::Value reply;
  EXPECT_EQ(client.SendRequest(Request("3"), reply), -1);
  EXPECT_FALSE(online.ReconnectArmed());
  EXPECT_EQ(TakeLog(), "Error:7\nnet excep\nnet excep r\n");
}

TEST_F(RequestClientTest, EmptyReplyIsAFailureWithoutStateChange) {
  ScriptedService service([](const Json::Value&) { return ""; });
  auto client = Client(service.Url());
  // Unlike a network error, an empty body logs only "net excep", without an error line or "net
  // excep r", and leaves both online state and timer alone.
  online.MarkReply(clock.NowMs() - 10);
  Json::Value reply;
  EXPECT_EQ(client.SendRequest(Request("3"), reply), -1);
  EXPECT_TRUE(online.Online());
  EXPECT_EQ(timer.arms, 0);
  EXPECT_EQ(TakeLog(), "net excep\n");
}

TEST_F(RequestClientTest, ThreadsShareTheCountersWithoutLosingUpdates) {
  ScriptedService service([](const Json::Value& request) -> std::string {
    return request["reqType"] == "12" ? "{}" : R"({"responseState":1})";
  });
  constexpr int kThreads = 4;
  constexpr int kEach = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // Each thread builds its own client, but all of them share the fixture's online state, timer
      // and log.
      auto client = Client(service.Url());
      Json::Value reply;
      // Only the shared counters matter here; they are checked below.
      for (int i = 0; i < kEach; ++i) (void)client.SendRequest(Request("24"), reply);
    });
  }
  for (auto& t : threads) t.join();
  // Every refusal from the tenth on signed out exactly once.
  EXPECT_EQ(online.FailCount(ygz::OnlineState::Counter::kGeneral), kThreads * kEach);
  // 4 × 25 = 100 general refusals: the first nine stay below the threshold and each of the other
  // 91 signs out once.
  EXPECT_EQ(service.CountOf("12"), kThreads * kEach - 9);
  // Arms and kills alternate, so exactly one arm is still outstanding at the end.
  EXPECT_EQ(timer.arms - timer.kills, 1);
  EXPECT_TRUE(online.ReconnectArmed());
}

}  // namespace
