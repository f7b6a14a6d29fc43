// The real ygz-service process on 127.0.0.1, driven through the client's own
// request path and, for malformed input, raw HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "net/des_cipher.h"
#include "net/json_text.h"
#include "net/request_envelope.h"
#include "platform/code_page_conversion.h"
#include "service_client.h"
#include "service_suite.h"
#include "support/temp_dir.h"

namespace {

using ygz::test::ServiceClient;
using ygz::test::ServiceProcess;

// Each test gets the reset service and a client already logged in as demo.
class ServiceTest : public ygz::test::ServiceSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    client_ = std::make_unique<ServiceClient>(service_->BaseUrl());
    ASSERT_TRUE(client_->Login("demo", "demo123")) << service_->Log();
  }

  // Sends and expects an accepted exchange.
  Json::Value Accepted(const Json::Value& request) {
    Json::Value reply;
    EXPECT_EQ(client_->Send(request, reply), 0) << ygz::WriteStyledJson(reply) << service_->Log();
    return reply;
  }
  // A type 3 poll: -1 asks for the first page, and any other value asks for listings newer than
  // that id.
  Json::Value Poll(long long recordOrder, const std::string& city = "4101") {
    return Accepted(client_->FeedRequest("3", city, recordOrder));
  }
  // The ids come back in the order of the reply's result array.
  std::vector<long long> Ids(const Json::Value& reply) {
    std::vector<long long> ids;
    for (const Json::Value& item : reply["msg"]["result"]) ids.push_back(item["id"].asInt64());
    return ids;
  }
  long long Publish(const std::string& content, const std::string& copyOf = "") {
    Json::Value reply = Accepted(client_->PublishRequest(content, copyOf));
    EXPECT_EQ(reply["state"], 1);
    EXPECT_TRUE(reply["msgID"].isIntegral());
    return reply["msgID"].asInt64();
  }
  // The tests below rely on the control API returning ids in creation order, so added[0] is the
  // oldest.
  std::vector<long long> AddListings(const std::string& body) {
    Json::Value reply = service_->Control("POST", "listings", body);
    std::vector<long long> ids;
    for (const Json::Value& id : reply["ids"]) ids.push_back(id.asInt64());
    return ids;
  }

  std::unique_ptr<ServiceClient> client_;
};

TEST_F(ServiceTest, LoginFillsEverySessionMemberWithTheRightType) {
  Json::Value reply;
  ServiceClient other(service_->BaseUrl());
  ASSERT_TRUE(other.Login("demo", "demo123", &reply));
  EXPECT_EQ(reply["loginState"], 1);
  const Json::Value& info = reply["userInfo"];
  // Each of these must be a non-empty string, not a number.
  for (const char* text : {"userName", "companyName", "mobile", "phones", "cityName", "cityID", "trueName", "number",
                           "managerPhone"}) {
    EXPECT_TRUE(info[text].isString()) << text;
    EXPECT_FALSE(info[text].asString().empty()) << text;
  }
  for (const char* number : {"userID", "userLevel", "isFirstCall"}) EXPECT_TRUE(info[number].isIntegral()) << number;
  EXPECT_EQ(info["userID"], 10001);
  EXPECT_EQ(info["cityName"], "郑州");
  EXPECT_EQ(info["cityID"], "4101");

  // The numeric id logs in as well; the second account has its own city.
  EXPECT_TRUE(ServiceClient(service_->BaseUrl()).Login("10001", "demo123"));
  ASSERT_TRUE(other.Login("wang", "wang123", &reply));
  EXPECT_EQ(reply["userInfo"]["userID"], 10002);
  EXPECT_EQ(reply["userInfo"]["cityID"], "4103");
}

// The raw envelope is sent so the body can be checked before any decoding. It must be uppercase
// hex that decrypts to GBK text.
TEST_F(ServiceTest, LoginReplyIsGbkEncryptedAsHex) {
  Json::Value request = client_->Request("2");
  request["clientType"] = "0";
  request["clientVer"] = "2.1.0";
  auto cipher = ygz::DesCipher::FromKey(ygz::kProductKey);
  ygz::EncodedRequest encoded = ygz::EncodeRequest(request, 0, *cipher);
  std::string body;
  ASSERT_EQ(service_->Post(ygz::kServicePath, encoded.body, &body), 200);
  EXPECT_EQ(body.find_first_not_of("0123456789ABCDEF"), std::string::npos) << body;
  std::optional<std::string> plain = ygz::DecryptHex(body, *cipher);
  ASSERT_TRUE(plain);
  EXPECT_NE(plain->find(ygz::Utf8ToGbk("郑州")), std::string::npos);
  // The UTF-8 bytes of the same city name must be absent, which shows the text really was
  // converted.
  EXPECT_EQ(plain->find("郑州"), std::string::npos) << "the login reply must not be UTF-8";
}

TEST_F(ServiceTest, WrongPasswordIsRefusedWithAMessage) {
  Json::Value reply;
  ServiceClient intruder(service_->BaseUrl());
  EXPECT_FALSE(intruder.Login("demo", "wrong", &reply));
  EXPECT_EQ(reply["loginState"], 0);
  EXPECT_FALSE(reply["message"].asString().empty());
  EXPECT_FALSE(intruder.Login("nobody", "demo123", &reply));
  EXPECT_FALSE(reply["message"].asString().empty());

  // Every other operation checks the password too, whatever ids it asserts.
  Json::Value feed = client_->FeedRequest("3", "4101", -1);
  feed["userPwd"] = "wrong";
  // Send returns 0 although the feed was refused, because its responseState is the integer 1. The
  // publish refusal below carries the text "1" and makes Send return -1.
  ASSERT_EQ(client_->Send(feed, reply), 0);  // a refusal below the client's sign-out count
  EXPECT_EQ(reply["responseState"], 1);
  EXPECT_FALSE(reply.isMember("msg"));
  Json::Value publish = client_->PublishRequest("郑州->上海 有钢材30吨");
  publish["userPwd"] = "";
  EXPECT_EQ(client_->Send(publish, reply), -1);
  EXPECT_EQ(reply["responseState"], "1");
}

// -1 asks for the newest page of the demo's city.
TEST_F(ServiceTest, FirstFeedPageHasFiftyListingsWithTypedMembers) {
  Json::Value reply = Poll(-1);
  EXPECT_EQ(reply["responseState"], 0);
  EXPECT_TRUE(reply["clinchViewIds"].isString());
  const Json::Value& msg = reply["msg"];
  EXPECT_TRUE(msg["pushMsg"].isArray());
  EXPECT_TRUE(msg["topMsg"].isArray());
  EXPECT_TRUE(msg["resultCount"].isIntegral());
  EXPECT_GE(msg["resultCount"].asInt(), 50);
  ASSERT_EQ(msg["result"].size(), 50u);
  long long previous = 0;
  for (const Json::Value& item : msg["result"]) {
    for (const char* number : {"id", "userID", "msgType", "state", "userLevel", "addTime"})
      EXPECT_TRUE(item[number].isIntegral()) << number;
    for (const char* text : {"startCity", "endCity", "contact", "phone", "content"})
      EXPECT_TRUE(item[text].isString()) << text;
    EXPECT_EQ(item["startCity"], "郑州");
    EXPECT_FALSE(item["content"].asString().empty());
    EXPECT_TRUE(item["msgType"] == 1 || item["msgType"] == 2);
    EXPECT_GE(item["phone"].asString().size(), 11u);
    // previous is 0 only before the first item, so the ordering check starts at the second item.
    if (previous) {
      EXPECT_LT(item["id"].asInt64(), previous) << "newest first";
    }
    previous = item["id"].asInt64();
  }
}

TEST_F(ServiceTest, NewerPollReturnsTheOldestWaitingListingsFirstInLine) {
  long long newest = Ids(Poll(-1)).front();
  std::vector<long long> added = AddListings(R"({"cityCode": "4101", "count": 60})");
  // Listings in 3101 must not appear in the 4101 polls below.
  AddListings(R"({"cityCode": "3101", "count": 5})");
  ASSERT_EQ(added.size(), 60u);

  // The newer poll returns the 50 oldest of the 60 new listings, newest first: added[49] down to
  // added[0]. Polling from added[49] then returns the other 10, starting with added[59].
  Json::Value first = Poll(newest);
  std::vector<long long> ids = Ids(first);
  ASSERT_EQ(ids.size(), 50u);
  // For a newer poll, resultCount equals the page size rather than a larger total.
  EXPECT_EQ(first["msg"]["resultCount"], 50);
  EXPECT_EQ(ids.front(), added[49]);
  EXPECT_EQ(ids.back(), added[0]);
  std::vector<long long> rest = Ids(Poll(ids.front()));
  ASSERT_EQ(rest.size(), 10u);
  EXPECT_EQ(rest.front(), added.back());
  // Polling from the newest id finds nothing more.
  EXPECT_TRUE(Ids(Poll(added.back())).empty());
}

// Each page asks for listings older than the last id of the previous page, with direction "0". The
// sum of all pages must equal the first page's resultCount, so no listing is skipped at a page
// edge.
TEST_F(ServiceTest, FirstLoadPagesBackwardsUntilEmpty) {
  Json::Value first = Accepted(client_->FeedRequest("17", "4103", -1, "0"));
  std::vector<long long> page = Ids(first);
  ASSERT_EQ(page.size(), 50u);
  std::size_t total = page.size();
  while (!page.empty()) {
    std::vector<long long> older = Ids(Accepted(client_->FeedRequest("17", "4103", page.back(), "0")));
    for (long long id : older) EXPECT_LT(id, page.back());
    total += older.size();
    page = older;
  }
  EXPECT_EQ(static_cast<long long>(total), first["msg"]["resultCount"].asInt64());
}

TEST_F(ServiceTest, PublishedListingAppearsInTheNextPollAndItsDealInTheFollowingOne) {
  long long newest = Ids(Poll(-1)).front();
  // Quotes, a semicolon and markup travel and are stored unchanged.
  const std::string content = "郑州->上海 有钢材30吨 求2辆9.6米平板车 \"急\"; <b>价高</b>";
  long long id = Publish(content);
  // A new listing's id is above every existing one, so a poll from newest finds it.
  EXPECT_GT(id, newest);

  Json::Value next = Poll(newest);
  ASSERT_EQ(Ids(next), std::vector<long long>{id});
  const Json::Value& listing = next["msg"]["result"][0];
  EXPECT_EQ(listing["content"], content);
  EXPECT_EQ(listing["userID"], 10001);
  // The codes fixed in PublishRequest come back as city names.
  EXPECT_EQ(listing["startCity"], "郑州");
  EXPECT_EQ(listing["endCity"], "上海");
  EXPECT_EQ(listing["state"], 1);

  Json::Value dealt = Accepted(client_->OperateRequest(std::to_string(id), 2));
  // isSucceed is an integer, while responseState is the text "0" for this type.
  EXPECT_EQ(dealt["isSucceed"], 1);
  EXPECT_EQ(dealt["responseState"], "0");
  Json::Value after = Poll(id);
  // A deal is reported once in clinchViewIds, on the next poll after it.
  EXPECT_EQ(after["clinchViewIds"], std::to_string(id));
  EXPECT_EQ(Poll(id)["clinchViewIds"], "") << "reported once";

  Json::Value byId = client_->Request("15");
  // Type 15 looks up one listing by currentId; a dealt listing reports state 2.
  byId["currentId"] = static_cast<Json::Int64>(id);
  EXPECT_EQ(Accepted(byId)["result"]["state"], 2);

  // Deleting takes it out of every page.
  long long second = Publish("郑州->北京 有化肥20吨");
  // Operate 1 deletes, and the deleted listing no longer appears on the first page.
  EXPECT_EQ(Accepted(client_->OperateRequest(std::to_string(second), 1))["isSucceed"], 1);
  std::vector<long long> page = Ids(Poll(-1));
  EXPECT_EQ(std::find(page.begin(), page.end(), second), page.end());
}

TEST_F(ServiceTest, FormBodiesLargerThanTheHttpLibrarysOwnCapAreServed) {
  // A request text near the client's own limit makes a body of about 30 KB.
  Json::Value keepAlive = client_->Request("14");
  // Hex encoding doubles the encrypted size, so 14 000 characters give a body of roughly 28 000
  // bytes plus the envelope.
  keepAlive["padding"] = std::string(14000, 'x');
  Accepted(keepAlive);
}

TEST_F(ServiceTest, AnotherUsersListingCannotBeDealtDeletedOrRepublished) {
  std::vector<long long> owned = AddListings(R"({"cityCode": "4103", "count": 1, "userID": 10002})");
  ASSERT_EQ(owned.size(), 1u);
  const std::string theirs = std::to_string(owned[0]);
  long long mine = Publish("郑州->上海 有钢材30吨");

  // Both delete (1) and deal (2) are tried.
  for (int operate : {1, 2}) {
    Json::Value reply;
    // One foreign id among own ones refuses the whole request.
    EXPECT_EQ(client_->Send(client_->OperateRequest(std::to_string(mine) + "," + theirs, operate), reply), -1);
    EXPECT_EQ(reply["responseState"], "1");
    EXPECT_EQ(reply["isSucceed"], 0);
    EXPECT_FALSE(reply["message"].asString().empty());
  }
  Json::Value reply;
  // Republishing a listing that demo does not own is refused as well.
  EXPECT_EQ(client_->Send(client_->PublishRequest("洛阳->上海 有煤炭30吨", theirs), reply), -1);
  EXPECT_EQ(reply["responseState"], "1");

  // wang checks both listings: state 1 on each shows that the refused mixed requests changed
  // neither, not even demo's own.
  ServiceClient wang(service_->BaseUrl());
  ASSERT_TRUE(wang.Login("wang", "wang123"));
  Json::Value byId = wang.Request("15");
  byId["currentId"] = static_cast<Json::Int64>(owned[0]);
  ASSERT_EQ(wang.Send(byId, reply), 0);
  EXPECT_EQ(reply["result"]["state"], 1) << "untouched";
  byId["currentId"] = static_cast<Json::Int64>(mine);
  ASSERT_EQ(wang.Send(byId, reply), 0);
  EXPECT_EQ(reply["result"]["state"], 1);
}

TEST_F(ServiceTest, RepublishingMakesANewListingThatDealsWithItsOriginal) {
  long long newest = Ids(Poll(-1)).front();
  long long original = Publish("郑州->上海 有钢材30吨");
  long long copy = Publish("郑州->上海 有钢材30吨", std::to_string(original));
  EXPECT_GT(copy, original);
  // A poll from newest shows the copy first, then the original.
  EXPECT_EQ(Ids(Poll(newest)), (std::vector<long long>{copy, original}));

  Accepted(client_->OperateRequest(std::to_string(original), 2));
  Json::Value after = Poll(copy);
  // Dealing the original also reports its copy, as a comma-separated list with the original first.
  EXPECT_EQ(after["clinchViewIds"], std::to_string(original) + "," + std::to_string(copy));
  Json::Value reply;
  // Once the original is dealt, another copy of it is refused.
  EXPECT_EQ(client_->Send(client_->PublishRequest("郑州->上海 有钢材30吨", std::to_string(original)), reply), -1)
      << "a dealt listing is not published again";
}

TEST_F(ServiceTest, RepublishingRecordsMakesNewListingsAllOrNone) {
  long long newest = Ids(Poll(-1)).front();
  long long first = Publish("郑州->上海 有钢材30吨");
  long long second = Publish("郑州->北京 有煤炭20吨");
  const std::string theirs =
      std::to_string(AddListings(R"({"cityCode": "4101", "count": 1, "userID": 10002})").front());
  // A type 18 request carries one record per id to republish.
  auto request = [&](std::vector<std::string> ids) {
    Json::Value r = client_->Request("18");
    r["userID"] = 10001;
    for (const std::string& id : ids) {
      Json::Value record;
      record["startCity"] = "4101";
      record["endCity"] = "";
      record["copyOfID"] = id;
      record["msgType"] = "2";
      record["content"] = "重发 " + id;
      record["contacts"] = " ";
      // A blank contact and a padded phone are part of the request that must be accepted below.
      record["phone"] = "13800000001   ";
      r["record"].append(record);
    }
    return r;
  };
  Json::Value reply = Accepted(request({std::to_string(first), std::to_string(second)}));
  EXPECT_EQ(reply["state"], 1);
  ASSERT_EQ(reply["msgIDs"].size(), 2u);
  const std::vector<long long> fresh = Ids(Poll(newest));
  EXPECT_EQ(fresh.size(), 5u) << "two originals, wang's and two copies";

  // Another user's listing, an unknown one or eleven records: nothing is published.
  const std::vector<std::vector<std::string>> refused = {
      {std::to_string(first), theirs}, {"999999999"}, std::vector<std::string>(11, std::to_string(first)), {}};
  for (const auto& ids : refused) {
    // Send's result is not checked here; only the reply members matter.
    client_->Send(request(ids), reply);
    EXPECT_EQ(reply["responseState"], 1) << ids.size();
    EXPECT_FALSE(reply.isMember("state"));
    EXPECT_FALSE(reply["message"].asString().empty());
  }
  // Nothing newer than the first fresh id appeared, so the refused requests published no record.
  EXPECT_TRUE(Ids(Poll(fresh.front())).empty());
}

TEST_F(ServiceTest, DailyLimitAnswersStateTwo) {
  // 1000 listings added for demo reach the daily limit. The next publish is answered as an
  // accepted exchange, but with state 2.
  ASSERT_EQ(AddListings(R"({"cityCode": "4101", "count": 1000, "userID": 10001})").size(), 1000u);
  Json::Value reply = Accepted(client_->PublishRequest("郑州->上海 有钢材30吨"));
  EXPECT_EQ(reply["state"], 2);
  EXPECT_EQ(reply["responseState"], "0");
}

TEST_F(ServiceTest, DistanceIsSymmetricAndUnknownPlacesHaveNone) {
  auto distance = [&](const char* from, const char* to) {
    // Type 11 takes city or province names and answers the distance as text.
    Json::Value request = client_->Request("11");
    request["startCity"] = from;
    request["endCity"] = to;
    return Accepted(request)["result"]["distance"];
  };
  const Json::Value there = distance("郑州", "上海");
  ASSERT_TRUE(there.isString());
  const int km = std::stoi(there.asString());
  // The range is not centred on the straight-line figure quoted here.
  EXPECT_TRUE(km > 900 && km < 1100) << there.asString();  // about 830 km as the crow flies
  EXPECT_EQ(there.asString(), std::to_string(km) + "公里");
  EXPECT_EQ(distance("上海", "郑州"), there);
  EXPECT_EQ(distance("河南", "上海"), there) << "a province stands for its first city";
  // An unknown place, an empty start and the same city at both ends all yield a null distance.
  for (const auto& [from, to] : {std::pair{"郑州", "nowhere"}, std::pair{"", "上海"}, std::pair{"郑州", "郑州"}})
    EXPECT_TRUE(distance(from, to).isNull()) << from << " " << to;
}

TEST_F(ServiceTest, CityListChangesSinceAVersion) {
  Json::Value request = client_->Request("10");
  // Version 0 asks for every change; the seeded data holds 3.
  request["version"] = 0;
  Json::Value all = Accepted(request);
  ASSERT_EQ(all["numOfChanges"], 3);
  ASSERT_EQ(all["result"].size(), 3u);
  for (const Json::Value& change : all["result"]) {
    for (const char* text : {"id", "pid", "name", "operation"}) EXPECT_TRUE(change[text].isString()) << text;
    EXPECT_TRUE(change["version"].isIntegral());
  }
  // The reply's version equals the version of the last change. Sending it back therefore yields no
  // changes and an empty array, not null.
  EXPECT_EQ(all["version"], all["result"][2]["version"]);

  request["version"] = all["version"];
  Json::Value none = Accepted(request);
  EXPECT_EQ(none["numOfChanges"], 0);
  EXPECT_TRUE(none["result"].isArray());
  EXPECT_EQ(none["result"].size(), 0u);
}

TEST_F(ServiceTest, KeepAliveSignOutAndWeather) {
  EXPECT_EQ(Accepted(client_->Request("14"))["responseState"], 0);
  // A successful keep-alive leaves the shared online state true.
  EXPECT_TRUE(client_->Online().Online());

  // A city code, a county code and the empty code are all answered with a forecast.
  for (const char* city : {"4101", "410105", ""}) {
    Json::Value request = client_->Request("21");
    request["cityWeather"] = city;
    Json::Value reply = Accepted(request);
    EXPECT_EQ(reply["responseState"], 0) << city;
    const Json::Value& today = reply["weather"];
    for (const char* text : {"dayInfo", "maxTemp", "minTemp", "info"}) EXPECT_TRUE(today[text].isString()) << text;
    EXPECT_TRUE(today["type"].isIntegral());
    EXPECT_LE(std::stoi(today["minTemp"].asString()), std::stoi(today["maxTemp"].asString()));
    EXPECT_EQ(reply["nextWeather"].size(), 3u);
  }
  Json::Value unknown = client_->Request("21");
  unknown["cityWeather"] = "9901";
  Json::Value reply;
  // Send's result is not checked; the unknown code must give responseState 1.
  client_->Send(unknown, reply);
  EXPECT_EQ(reply["responseState"], 1);

  // Type 12 is answered with responseState 0.
  EXPECT_EQ(Accepted(client_->Request("12"))["responseState"], 0);
}

TEST_F(ServiceTest, MalformedRequestsAreAnsweredAndTheServerGoesOnServing) {
  auto cipher = ygz::DesCipher::FromKey(ygz::kProductKey);
  // A cipher under a different key, for a request the service cannot decrypt.
  auto otherKey = ygz::DesCipher::FromKey("12345678");
  Json::Value unknown = client_->Request("99");
  Json::Value noType = client_->Request("3");
  noType.removeMember("reqType");
  struct Case {
    const char* name;
    std::string body;
    int status;
  };
  const Case cases[] = {
      {"not a form", "hello", 400},
      {"reqJSON not JSON", "reqJSON={\"data\": ", 400},
      {"data not a string", "reqJSON={\"data\": 5, \"uid\": 0}", 400},
      {"bad hex", "reqJSON={\"data\": \"ZZ12\", \"uid\": 0}", 400},
      {"wrong key", ygz::EncodeRequest(client_->Request("14"), 0, *otherKey).body, 400},
      {"inner not an object", ygz::WriteEnvelopeBody({0, ygz::EncryptToHex("[1, 2]", *cipher)}), 400},
      {"unknown reqType", ygz::EncodeRequest(unknown, 0, *cipher).body, 400},
      {"no reqType", ygz::EncodeRequest(noType, 0, *cipher).body, 400},
      {"oversized body", "reqJSON=" + std::string(70000, 'A'), 413},
      {"empty body", "", 400},
  };
  for (const Case& bad : cases) {
    std::string reply;
    EXPECT_EQ(service_->Post(ygz::kServicePath, bad.body, &reply), bad.status) << bad.name;
    // A 400 carries a JSON refusal with a message; the 413 body is not parsed.
    if (bad.status == 400) {
      Json::Value parsed;
      ASSERT_TRUE(ygz::ParseJson(reply, parsed)) << bad.name << ": " << reply;
      EXPECT_EQ(parsed["responseState"], 1) << bad.name;
      EXPECT_FALSE(parsed["message"].asString().empty()) << bad.name;
    }
    // After every malformed request, the first page must still come back in full.
    EXPECT_EQ(Poll(-1)["msg"]["result"].size(), 50u) << "after " << bad.name;
  }
  // A malformed feed query is refused without harm.
  Json::Value feed = client_->FeedRequest("3", "41'; DROP TABLE listings; --", -1);
  Json::Value reply;
  ASSERT_EQ(client_->Send(feed, reply), 0);
  EXPECT_EQ(reply["responseState"], 1);
  EXPECT_EQ(Poll(-1)["msg"]["result"].size(), 50u);

  std::string log = service_->Log();
  // Each kind of rejection leaves its own line in the service log.
  for (const char* line : {"not a reqJSON form", "not hex", "wrong key", "unknown reqType", "413 POST"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // demo's password was sent in every request above and must not appear in the log.
  EXPECT_EQ(log.find("demo123"), std::string::npos) << "passwords never reach the log";
}

TEST_F(ServiceTest, ControlPlansRefusalsDropsAndDelays) {
  Json::Value reply;
  // Refusals planned for 2 requests hit the publish, whose text "1" gives -1, and the feed, whose
  // integer 1 gives 0. The third request, the Poll, passes.
  service_->Control("POST", "faults", R"({"kind": "refuse", "count": 2})");
  EXPECT_EQ(client_->Send(client_->PublishRequest("郑州->上海 有钢材30吨"), reply), -1);
  EXPECT_EQ(reply["responseState"], "1");
  EXPECT_EQ(client_->Send(client_->FeedRequest("3", "4101", -1), reply), 0);
  EXPECT_EQ(reply["responseState"], 1);
  EXPECT_EQ(Poll(-1)["msg"]["result"].size(), 50u) << "only two refused";

  service_->Control("POST", "faults", R"({"kind": "drop", "count": 1})");
  // A dropped connection makes Send fail and marks the client offline, and the next request
  // succeeds again.
  EXPECT_EQ(client_->Send(client_->Request("14"), reply), -1);
  EXPECT_FALSE(client_->Online().Online()) << "a dropped connection is a transport failure";
  Accepted(client_->Request("14"));

  // A delay longer than the client waits is a time-out; the next request is answered.
  client_->Settings().receiveTimeoutMs = client_->Settings().dataReceiveTimeoutMs = 300;
  service_->Control("POST", "faults", R"({"kind": "delay", "count": 1, "delayMs": 2000})");
  EXPECT_EQ(client_->Send(client_->Request("14"), reply), -1);
  client_->Settings().receiveTimeoutMs = client_->Settings().dataReceiveTimeoutMs = 10000;
  Accepted(client_->Request("14"));
}

TEST_F(ServiceTest, APlanForOneOperationLetsTheOthersPassAndCanSendBytesAsTheyStand) {
  Json::Value reply;
  // The plan applies only to type 21 and answers it with the raw bytes given in hex.
  service_->Control("POST", "faults", R"({"kind": "reply", "count": 1, "reqType": "21", "replyHex": "7b22ff227d"})");
  Accepted(client_->Request("14"));
  EXPECT_EQ(Poll(-1)["msg"]["result"].size(), 50u) << "other operations pass untouched";
  Json::Value weather = client_->Request("21");
  weather["cityWeather"] = "4101";
  EXPECT_EQ(client_->Send(weather, reply), -1) << "the planned bytes are no JSON reply";
  Accepted(weather);  // the plan was used up by its own operation
}

TEST_F(ServiceTest, ControlReadsBackTheDecodedRequestsInOrder) {
  // The log of decoded requests is cleared first, so the earlier login is not counted and exactly
  // the two requests below remain.
  service_->Control("DELETE", "requests", "");
  Poll(-1);
  Publish("郑州->上海 有钢材30吨");
  Json::Value requests = service_->Control("GET", "requests", "")["requests"];
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["reqType"], "3");
  EXPECT_EQ(requests[0]["msgRefresh"]["recordOrder"], "-1");
  EXPECT_EQ(requests[1]["reqType"], "4");
  EXPECT_EQ(requests[1]["content"], "郑州->上海 有钢材30吨");
}

TEST_F(ServiceTest, VersionFileIsServedAndSettable) {
  std::string text;
  // The service serves a version file by default; a PUT replaces it and a DELETE removes it, after
  // which the file is 404.
  ASSERT_EQ(service_->Get("/version.ini", &text), 200);
  EXPECT_NE(text.find("newversion=2.1.0"), std::string::npos);
  const std::string newer = "[version]\r\nnewversion=2.2.0\r\n[mustupdate]\r\nmustupdate=1\r\n";
  int status = 0;
  service_->Control("PUT", "version", newer, &status);
  EXPECT_EQ(status, 200);
  ASSERT_EQ(service_->Get("/version.ini", &text), 200);
  EXPECT_EQ(text, newer);
  service_->Control("DELETE", "version", "");
  EXPECT_EQ(service_->Get("/version.ini", &text), 404);
}

// This test runs its own process instead of the suite's. The data folder is reused across Stop and
// Start. A return of 0 means the service exited by itself with status 0 on SIGTERM.
TEST(ServiceRestart, DataSurvivesARestart) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  ASSERT_TRUE(service.Start()) << service.Log();
  ServiceClient client(service.BaseUrl());
  ASSERT_TRUE(client.Login("demo", "demo123"));
  Json::Value reply;
  ASSERT_EQ(client.Send(client.PublishRequest("郑州->上海 有钢材30吨"), reply), 0);
  const Json::Int64 id = reply["msgID"].asInt64();
  EXPECT_EQ(service.Stop(), 0) << "a clean stop on SIGTERM";

  ASSERT_TRUE(service.Start()) << service.Log();
  // The restarted service may listen on another port, so a new client with the new BaseUrl is
  // needed.
  ServiceClient again(service.BaseUrl());
  ASSERT_TRUE(again.Login("demo", "demo123"));
  Json::Value byId = again.Request("15");
  byId["currentId"] = id;
  ASSERT_EQ(again.Send(byId, reply), 0);
  EXPECT_EQ(reply["result"]["content"], "郑州->上海 有钢材30吨");
}

TEST(ServiceGenerator, WatchedCitiesReceiveNewListingsAndSomeDeals) {
  ygz::test::TempDir folder;
  ServiceProcess service(folder / "data", folder / "service.log");
  // A rate of 3000 is passed instead of the default 0 that the other tests use.
  ASSERT_TRUE(service.Start({"--rate", "3000"})) << service.Log();
  ServiceClient client(service.BaseUrl());
  ASSERT_TRUE(client.Login("wang", "wang123"));
  Json::Value reply;
  ASSERT_EQ(client.Send(client.FeedRequest("3", "4103", -1), reply), 0);
  long long newest = reply["msg"]["result"][0]["id"].asInt64();
  std::vector<long long> fresh;
  bool dealt = false;
  // Polls like the feed does, until new listings arrived and one was dealt.
  for (int poll = 0; poll < 100 && (fresh.size() < 20 || !dealt); ++poll) {
    ASSERT_EQ(client.Send(client.FeedRequest("3", "4103", newest), reply), 0);
    for (const Json::Value& item : reply["msg"]["result"]) {
      EXPECT_EQ(item["startCity"], "洛阳");
      EXPECT_GT(item["id"].asInt64(), newest);
      fresh.push_back(item["id"].asInt64());
    }
    // The first item is the newest, so the next poll asks only for listings after it.
    if (!reply["msg"]["result"].empty()) newest = reply["msg"]["result"][0]["id"].asInt64();
    dealt = dealt || !reply["clinchViewIds"].asString().empty();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_GE(fresh.size(), 20u);
  EXPECT_TRUE(dealt);
  // A set smaller than the vector would mean some id was returned by two polls.
  EXPECT_EQ(std::set<long long>(fresh.begin(), fresh.end()).size(), fresh.size()) << "no listing twice";
}

}  // namespace
