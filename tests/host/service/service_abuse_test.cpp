// The service stand-in under abuse, as a real process on 127.0.0.1: hostile
// feed polls, slow and kept-alive connections, odd Range headers and empty
// publications must not stop it from serving everyone else.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "net/json_text.h"
#include "service_client.h"
#include "service_process.h"
#include "support/temp_dir.h"
#include "guarded_server.h"
#include "waiting_room.h"
#include "watch_list.h"

namespace {

using Clock = std::chrono::steady_clock;
using ygz::test::ServiceClient;
using ygz::test::ServiceProcess;

// All listings of the country, counted by the service ("17" watches nothing).
long long ListingCount(ServiceClient& client) {
  // Returns -1 when the request itself fails, so callers can tell a failed count from an empty
  // one.
  Json::Value reply;
  if (client.Send(client.FeedRequest("17", "", -1, "0"), reply) != 0) return -1;
  return reply["msg"]["resultCount"].asInt64();
}

// Comma-separated run of consecutive codes; for example, Codes(9900, 3) gives "9900,9901,9902".
std::string Codes(int first, int count) {
  std::string codes;
  for (int i = 0; i < count; ++i) codes += (i ? "," : "") + std::to_string(first + i);
  return codes;
}

TEST(ServiceAbuse, PollsNamingManyRegionsCannotFloodTheGenerator) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  // A high generation rate makes the tick cap, not the rate, the thing that limits how many
  // listings appear.
  ASSERT_TRUE(service.Start({"--rate", "6000"})) << service.Log();
  ServiceClient client(service.BaseUrl());
  ASSERT_TRUE(client.Login("demo", "demo123"));
  const long long before = ListingCount(client);
  ASSERT_GT(before, 0);

  Json::Value reply;
  // A thousand codes in one poll are refused outright.
  std::string many = "4101";
  // Repeating one valid code 1000 times shows that the refusal depends on the number of codes and
  // not on their validity.
  for (int i = 1; i < 1000; ++i) many += ",4101";
  client.Send(client.FeedRequest("3", many, -1), reply);
  EXPECT_EQ(reply["responseState"], 1) << ygz::WriteStyledJson(reply);
  EXPECT_EQ(reply["message"], "城市代码过多");
  // Made-up codes are refused, whatever their number.
  client.Send(client.FeedRequest("3", Codes(9900, 32), -1), reply);
  EXPECT_EQ(reply["message"], "城市代码错误") << ygz::WriteStyledJson(reply);
  // Polls within the limit naming many real regions (twenty cities of 河南
  // and 山东).
  for (int poll = 0; poll < 10; ++poll) {
    // Each poll names two real cities, 4101+poll and 3701+poll (for example, "4104,3704" on poll
    // 3), so ten polls name twenty distinct regions.
    ASSERT_EQ(client.Send(client.FeedRequest("3", Codes(4101 + poll, 1) + "," + Codes(3701 + poll, 1), -1), reply), 0);
    ASSERT_EQ(reply["responseState"], 0) << ygz::WriteStyledJson(reply);
  }
  // Two seconds gives the generator several ticks to publish for whatever is being watched.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const long long grown = ListingCount(client) - before;
  // Eight regions for the one account at 100 listings a second would be
  // 1600; a tick publishes at most 20 (80 a second) whatever is watched.
  EXPECT_GT(grown, 0);
  // 320 is four seconds' worth at 80 a second, double the two-second sleep, which leaves room for
  // the polls and the counting requests themselves.
  EXPECT_LT(grown, 80 * 4) << grown;

  // It still answers at once, and stops cleanly on SIGTERM mid-flood.
  EXPECT_TRUE(client.Login("wang", "wang123"));
  // Stop is expected to return the exit status 0 even while the generator is busy.
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

TEST(ServiceAbuse, WatchListKeepsRealRegionsBoundedPerAccountAndForgetsThem) {
  ygz::service::WatchList watch;
  // Only real codes of 0, 2, 4 or 6 digits survive, so "9999", "99", "4101x", "12345" and
  // "41010599" are all dropped; Current returns the survivors in sorted order.
  watch.Note(1, {"9999", "99", "4101x", "", "4101", "410105", "41", "12345", "41010599"}, 0);
  EXPECT_EQ(watch.Current(0), (std::vector<std::string>{"", "41", "4101", "410105"}));
  std::vector<std::string> many;
  for (int code = 4101; code <= 4117; ++code) many.push_back(std::to_string(code));
  // Seventeen real codes at time 10 push account 1 past its cap, and AccountSize shows it held at
  // kPerAccount.
  watch.Note(1, many, 10);
  EXPECT_EQ(watch.AccountSize(1), ygz::service::WatchList::kPerAccount);
  watch.Note(2, {"3702"}, 20);
  // Current merges the codes of all accounts, here account 1's kPerAccount codes plus "3702" from
  // account 2.
  EXPECT_EQ(watch.Current(20).size(), ygz::service::WatchList::kPerAccount + 1);
  // One millisecond past kExpiryMillis after the last Note, nothing is current, and account 1's
  // entries are gone as well.
  EXPECT_EQ(watch.Current(20 + ygz::service::WatchList::kExpiryMillis + 1).size(), 0u);
  EXPECT_EQ(watch.AccountSize(1), 0u);
}

// A connection that sends a request head one byte at a time, from a
// loopback address of its own (127.0.0.1 unless given).
class SlowConnection {
 public:
  // Binding the source address before connect lets a test pick which loopback peer the server
  // sees. connected_ stays false if either step fails, and the destructor closes fd_ either way.
  explicit SlowConnection(int port, std::uint32_t from = INADDR_LOOPBACK) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(from);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                 connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  // Whether the server has closed the connection (or answered) within ms.
  bool ClosedWithin(int ms) {
    // POLLIN is raised both for data to read and for end of stream, so either one counts; ms of 0
    // only checks without waiting.
    pollfd entry{fd_, POLLIN, 0};
    return poll(&entry, 1, ms) > 0;
  }
  ~SlowConnection() { close(fd_); }
  bool Connected() const { return connected_; }
  // Sends the next byte of an endless header; false once the server has
  // given up on it.
  bool Trickle() {
    // Once the server has given up, the connection stays marked closed and nothing more is sent.
    if (closed_) return false;
    // Whatever the server sends now (an error answer, or the end of the
    // connection) means it gave up on this request.
    pollfd entry{fd_, POLLIN, 0};
    // A zero timeout makes this a check that does not block before each byte.
    if (poll(&entry, 1, 0) > 0) closed_ = true;
    static constexpr char kHead[] = "GET /version.ini HTTP/1.1\r\nX-Slow: ";
    // The -1 skips the array's terminating NUL. Past the head, 'a' is sent forever, so the X-Slow
    // value and the head never end.
    const char next = sent_ < sizeof kHead - 1 ? kHead[sent_] : 'a';
    // MSG_NOSIGNAL turns a send on a closed socket into an error return instead of a SIGPIPE that
    // would kill the test process.
    if (!closed_ && send(fd_, &next, 1, MSG_NOSIGNAL) != 1) closed_ = true;
    ++sent_;
    return !closed_;
  }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
  std::size_t sent_ = 0;
};

TEST(ServiceAbuse, SlowClientsNeitherStarveOthersNorHoldOnForEver) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start()) << service.Log();
  std::vector<std::unique_ptr<SlowConnection>> slow;
  for (int i = 0; i < 24; ++i) {
    slow.push_back(std::make_unique<SlowConnection>(service.Port()));
    ASSERT_TRUE(slow.back()->Connected());
  }
  const auto start = Clock::now();
  for (auto& connection : slow) connection->Trickle();

  // Meanwhile others are served as usual.
  ServiceClient client(service.BaseUrl());
  // A three-second receive timeout makes a starved login fail instead of hanging the test.
  client.Settings().receiveTimeoutMs = 3000;
  // Each round trickles one more byte per connection, so they stay busy while the three logins,
  // one second apart, must still succeed.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(client.Login("demo", "demo123")) << "login " << i;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (auto& connection : slow) connection->Trickle();
  }

  // The trickling heads are cut off by the request deadline (10 s).
  std::size_t open = slow.size();
  // The connections are re-checked every two seconds for up to 16 seconds from the first byte,
  // which gives the 10-second deadline six seconds of slack.
  while (open > 0 && Clock::now() - start < std::chrono::seconds(16)) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    open = 0;
    for (auto& connection : slow) open += connection->Trickle() ? 1 : 0;
  }
  EXPECT_EQ(open, 0u);
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

TEST(ServiceAbuse, OnePeerHoldsAtMostItsShareOfTheConnections) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start()) << service.Log();
  // Idle connections from another peer: the ones beyond its share are
  // closed at once; the others stay open until their idle time runs out.
  constexpr std::uint32_t kOtherPeer = 0x7F000002;  // 127.0.0.2
  std::vector<std::unique_ptr<SlowConnection>> idle;
  for (int i = 0; i < 48; ++i) {
    idle.push_back(std::make_unique<SlowConnection>(service.Port(), kOtherPeer));
    ASSERT_TRUE(idle.back()->Connected());
    // The accept queue is short: give the server time to take each.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One second lets the server finish closing the connections beyond the share.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  int closed = 0;
  for (auto& connection : idle) closed += connection->ClosedWithin(0) ? 1 : 0;
  // Pins the per-peer share at exactly 32: of 48 connections, 16 must have been closed.
  EXPECT_EQ(48 - closed, 32);
  // Meanwhile this peer is served.
  ServiceClient client(service.BaseUrl());
  client.Settings().receiveTimeoutMs = 3000;
  EXPECT_TRUE(client.Login("demo", "demo123"));
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

TEST(ServiceAbuse, WaitingConnectionsHoldNoWorker) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start()) << service.Log();
  // More connections than the service has workers, from five peers within
  // their share; half of them have begun a request head.
  constexpr int kPeers = 5;
  constexpr int kEach = 30;
  // Guarantees the connections outnumber the workers, so if a waiting connection held a worker,
  // the logins below would starve.
  static_assert(kPeers * kEach > static_cast<int>(ygz::service::GuardedServer::kWorkers));
  std::vector<std::unique_ptr<SlowConnection>> waiting;
  for (std::uint32_t peer = 0; peer < kPeers; ++peer) {
    for (int i = 0; i < kEach; ++i) {
      waiting.push_back(std::make_unique<SlowConnection>(service.Port(), 0x7F000010 + peer));
      ASSERT_TRUE(waiting.back()->Connected());
      // Even-indexed connections send one byte of a head, so both idle and half-started requests
      // are covered.
      if (i % 2 == 0) waiting.back()->Trickle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ServiceClient client(service.BaseUrl());
  client.Settings().receiveTimeoutMs = 2000;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(client.Login("demo", "demo123")) << "login " << i;
  int closed = 0;
  for (auto& connection : waiting) closed += connection->ClosedWithin(0) ? 1 : 0;
  // Every connection must still be open, because none has run out its time yet.
  EXPECT_EQ(closed, 0) << "all still wait within their time";
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

TEST(ServiceAbuse, ARequestIsWholeWithItsHeadAndTheBodyItsLengthNames) {
  // A request counts as whole only once its blank line has arrived and, if a numeric
  // Content-Length is named, that many body bytes follow it.
  const struct {
    const char* text;
    bool whole;
  } cases[] = {
      {"GET / HTTP/1.1\r\nHost: x\r\n", false},
      {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", true},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabcd", false},
      {"POST / HTTP/1.1\r\ncontent-length:5\r\n\r\nabcde", true},
      {"POST / HTTP/1.1\r\nCONTENT-LENGTH: \t12\r\n\r\nabcde", false},
      {"POST / HTTP/1.1\r\nX-Content-Length: 9\r\n\r\n", true},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", true},
      {"POST / HTTP/1.1\r\nContent-Length: x\r\n\r\n", true},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", false},
  };
  for (const auto& entry : cases) EXPECT_EQ(ygz::service::WholeRequest(entry.text), entry.whole) << entry.text;
}

TEST(ServiceAbuse, AnAddressBookStaysWithinItsBoundsAndHoldsNoControlCharacters) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start()) << service.Log();
  ServiceClient client(service.BaseUrl());
  ASSERT_TRUE(client.Login("demo", "demo123"));
  // Builds an add-contact request in which every free-text field holds filler.
  auto contact = [&client](const std::string& name, const std::string& filler) {
    Json::Value request = client.Request("27");
    request["addressId"] = "";
    request["friendId"] = "";
    request["trueName"] = name;
    for (const char* key : {"company", "mobile", "phone", "fax", "email", "url", "detailAddr", "other"})
      request[key] = filler;
    request["nowLocation"] = 4101;
    request["nowLocationName"] = "郑州";
    return request;
  };
  Json::Value reply;
  // Control characters are refused; a long name is cut between characters.
  ASSERT_EQ(client.Send(contact("张\x01三", ""), reply), 0);
  EXPECT_EQ(reply["state"], 0);
  ASSERT_EQ(client.Send(contact(std::string("张\x1b[2J三"), ""), reply), 0);
  EXPECT_EQ(reply["state"], 0);
  std::string longName;
  // Each "张" is three bytes in UTF-8, so the name is 600 bytes and must be shortened rather than
  // refused.
  for (int i = 0; i < 200; ++i) longName += "张";  // 600 bytes
  ASSERT_EQ(client.Send(contact(longName, ""), reply), 0);
  ASSERT_EQ(reply["state"], 1);
  // Full contacts until the book is full; then every addition is refused.
  const std::string filler(400, 'x');
  int added = 0;
  for (; added < 400; ++added) {
    ASSERT_EQ(client.Send(contact("王" + std::to_string(added), filler), reply), 0);
    if (reply["state"] != 1) break;
  }
  EXPECT_GT(added, 50);
  EXPECT_LT(added, 400) << "the book has a bound";
  EXPECT_EQ(reply["state"], 0);

  // Request "25" returns the whole book in one reply, which is why its size is bounded.
  ASSERT_EQ(client.Send(client.Request("25"), reply), 0);
  const std::string text = ygz::WriteStyledJson(reply);
  EXPECT_LT(text.size(), 1024u * 1024u) << "one reply carries the whole book, bounded";
  bool cut = false;
  for (const Json::Value& item : reply["addressInfo"]) {
    const std::string name = item["trueName"].asString();
    EXPECT_EQ(name.find('\x01'), std::string::npos);
    // rfind with position 0 is a prefix test, matching only the shortened long name.
    if (name.rfind("张张", 0) == 0) {
      cut = true;
      // A length that is a multiple of three means no three-byte character was split.
      EXPECT_EQ(name.size() % 3, 0u) << "cut between characters";
      EXPECT_LE(name.size(), 400u);
    }
  }
  EXPECT_TRUE(cut);
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

TEST(ServiceAbuse, ASearchReachesOnlyTheNewestListings) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start({"--rate", "0"})) << service.Log();
  ServiceClient client(service.BaseUrl());
  ASSERT_TRUE(client.Login("demo", "demo123"));
  Json::Value reply;
  // The keyword appears in no other listing, so a search for it counts only this one.
  ASSERT_EQ(client.Send(client.PublishRequest("独一无二的关键词 钢材"), reply), 0);
  auto search = [&client](const std::string& keywords) {
    Json::Value request = client.Request("9");
    Json::Value& condition = request["codition"];
    condition["startCity"] = "";
    condition["endCity"] = "";
    condition["msgType"] = "0";
    condition["keyWords"] = keywords;
    condition["recordOrder"] = "-1";
    condition["requerDir"] = "1";
    Json::Value found;
    client.Send(request, found);
    return found;
  };
  EXPECT_EQ(search("独一无二的关键词")["resultCount"], 1);
  // Six thousand newer listings push it beyond any search's reach, and no
  // search counts more than its reach, however many listings match.
  for (int i = 0; i < 6; ++i) service.Control("POST", "listings", R"({"cityCode": "4101", "count": 1000})");
  EXPECT_EQ(search("独一无二的关键词")["resultCount"], 0);
  // No search counts more than 5000, even when every listing matches.
  EXPECT_LE(search("")["resultCount"].asInt64(), 5000);
  std::string many = "钢";
  // "钢" plus 63 more terms makes 64 in all, which shortens the reach to at most 1000 listings.
  for (int i = 0; i < 63; ++i) many += ",词" + std::to_string(i);
  const Json::Value wide = search(many);
  EXPECT_EQ(wide["responseState"], 0);
  EXPECT_LE(wide["resultCount"].asInt64(), 1000) << "more terms, a shorter reach";
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

TEST(ServiceAbuse, ChatAndSmsHaveRatesPerAccount) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start()) << service.Log();
  ServiceClient client(service.BaseUrl());
  ASSERT_TRUE(client.Login("demo", "demo123"));
  Json::Value reply;
  int sent = 0;
  for (int i = 0; i < 80; ++i) {
    Json::Value chat = client.Request("23");
    chat["toUserId"] = 10002;
    chat["infoValue"] = std::string(2000, 'x');
    ASSERT_EQ(client.Send(chat, reply), 0);
    if (reply["state"] != 1) break;
    ++sent;
  }
  // Exactly 60 chat messages of 2000 bytes pass before the rate refuses the next one.
  EXPECT_EQ(sent, 60);
  EXPECT_EQ(reply["message"], "发送过于频繁，请稍后再发");

  std::string fifty;
  // Fifty numbers joined by semicolons, 13800000000 to 13800000049.
  for (int i = 0; i < 50; ++i) fifty += (i ? ";" : "") + std::to_string(13800000000LL + i);
  int batches = 0;
  for (int i = 0; i < 6; ++i) {
    Json::Value sms = client.Request("20");
    sms["sendToMobile"] = fifty;
    sms["sendContent"] = "明天装货";
    client.Send(sms, reply);
    // A refused batch comes back with an empty sendSuccess.
    if (reply["sendSuccess"].asString().empty()) break;
    ++batches;
  }
  // Four batches of 50 is 200 numbers, so the fifth batch is refused.
  EXPECT_EQ(batches, 4) << "two hundred numbers an hour";
  EXPECT_EQ(reply["stateMsg"], "短信发送过于频繁，请稍后再发");
  // Another account is not held back by this one.
  ServiceClient wang(service.BaseUrl());
  ASSERT_TRUE(wang.Login("wang", "wang123"));
  Json::Value chat = wang.Request("23");
  chat["toUserId"] = 10001;
  chat["infoValue"] = "收到";
  ASSERT_EQ(wang.Send(chat, reply), 0);
  EXPECT_EQ(reply["state"], 1);
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

TEST(ServiceAbuse, ExpressCodesCannotBeWorkedOutNorPushedOut) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start()) << service.Log();
  httplib::Client http("127.0.0.1", service.Port());
  auto picture = [&http](const std::string& cookie) {
    httplib::Headers headers;
    if (!cookie.empty()) headers.emplace("Cookie", "JSESSIONID=" + cookie);
    auto result = http.Get("/express/verifyCode?id=5e71c08a94d2b3f6&com=ems", headers);
    std::string value = result ? result->get_header_value("Set-Cookie") : "";
    // Keeps the part before ';' and then the value after '='; with no Set-Cookie header, the
    // result is an empty string.
    value = value.substr(0, value.find(';'));
    return value.substr(value.find('=') + 1);
  };
  const std::string mine = picture("");
  ASSERT_EQ(mine.size(), 32u) << mine;
  // A new picture for the same cookie keeps the cookie.
  EXPECT_EQ(picture(mine), mine);
  // The control endpoint reports the code behind each token, so the test can answer it the way a
  // person reading the picture would.
  const std::string code = service.Control("GET", "express", "")["codes"][mine].asString();
  ASSERT_EQ(code.size(), 4u);
  // A thousand pictures for others neither repeat a token nor push mine out.
  std::set<std::string> tokens{mine};
  for (int i = 0; i < 1000; ++i) tokens.insert(picture(""));
  // 1001 distinct entries means none of the thousand new tokens repeats another one or mine.
  EXPECT_EQ(tokens.size(), 1001u);
  auto trace = http.Post("/express/api?id=5e71c08a94d2b3f6&com=ems&nu=EM2026121300001&valicode=" + code +
                             "&show=0&muti=1",
                         httplib::Headers{{"Cookie", "JSESSIONID=" + mine}}, "", "text/plain");
  ASSERT_TRUE(trace);
  Json::Value reply;
  ASSERT_TRUE(ygz::ParseJson(trace->body, reply)) << trace->body;
  // Status "1" shows that mine was still recognised with its code after the thousand others.
  EXPECT_EQ(reply["status"], "1") << trace->body;
  EXPECT_EQ(service.Stop(), 0) << service.Log();
}

class ServiceHttpTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.Start()) << service_.Log(); }
  ygz::test::TempDir folder_;
  ServiceProcess service_{folder_ / "data", folder_ / "service.log"};
};

TEST_F(ServiceHttpTest, KeptAliveRequestsAreAnsweredWithoutWaitingForAcknowledgements) {
  httplib::Client client("127.0.0.1", service_.Port());
  client.set_keep_alive(true);
  // The first request opens the kept-alive connection, so the timing below excludes connecting.
  ASSERT_TRUE(client.Get("/version.ini"));
  // Without TCP_NODELAY every answer waits ~40 ms for the delayed ACK.
  const auto start = Clock::now();
  for (int i = 0; i < 25; ++i) {
    const auto result = client.Get("/version.ini");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
  }
  // 25 requests in under 500 ms is 20 ms each, below the roughly 40 ms a delayed ACK would add.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(ServiceHttpTest, RangesNeverMultiplyTheContent) {
  std::string whole;
  ASSERT_EQ(service_.Get("/version.ini", &whole), 200);
  ASSERT_GT(whole.size(), 4u);
  httplib::Client client("127.0.0.1", service_.Port());

  auto single = client.Get("/version.ini", {{"Range", "bytes=0-3"}});
  ASSERT_TRUE(single);
  EXPECT_EQ(single->status, 206);
  EXPECT_EQ(single->body, whole.substr(0, 4));

  std::string ranges = "bytes=0-";
  // Two hundred and one overlapping ranges, each one the whole file, are answered with the whole
  // content once and a 200 status.
  for (int i = 0; i < 200; ++i) ranges += ",0-";
  auto multiple = client.Get("/version.ini", {{"Range", ranges}});
  ASSERT_TRUE(multiple);
  EXPECT_EQ(multiple->status, 200);
  EXPECT_EQ(multiple->body, whole);
}

TEST_F(ServiceHttpTest, ContentOfControlCharactersOnlyIsRefusedAtPublishing) {
  ServiceClient client(service_.BaseUrl());
  ASSERT_TRUE(client.Login("demo", "demo123"));
  // Each content is made only of control, blank or invisible characters, so nothing readable would
  // be published.
  for (const std::string& content : {std::string("\x01\x02\x1f\x7f"), std::string(" \t\r\n\x0b"),
                                    std::string("\u200b\u202e\u2066\ufeff"), std::string("\xc2\x85\xc2\x9f")}) {
    Json::Value reply;
    EXPECT_NE(client.Send(client.PublishRequest(content), reply), 0);
    EXPECT_EQ(reply["responseState"], "1") << ygz::WriteStyledJson(reply);
  }
  Json::Value reply;
  // A control character beside a real character is accepted.
  EXPECT_EQ(client.Send(client.PublishRequest("\x01货"), reply), 0) << ygz::WriteStyledJson(reply);
}

TEST_F(ServiceHttpTest, ARememberedLoginStillNeedsItsPassword) {
  ServiceClient client(service_.BaseUrl());
  ASSERT_TRUE(client.Login("demo", "demo123"));
  // A second login for an account already logged in must still succeed.
  ASSERT_TRUE(client.Login("demo", "demo123"));
  EXPECT_FALSE(client.Login("demo", "demo1234"));
  EXPECT_FALSE(client.Login("demo", ""));
  // The numeric id 10001 is accepted as a login name, but only with that account's own password.
  EXPECT_FALSE(client.Login("10001", "wang123"));
  EXPECT_TRUE(client.Login("10001", "demo123"));
  EXPECT_FALSE(client.Login("99999999999999999999", "x")) << "an id beyond 64 bits is no account";
  int status = 0;
  // After a reset through the control endpoint, the same account can still log in.
  service_.Control("POST", "reset", "", &status);
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(client.Login("demo", "demo123"));
}

}  // namespace
