// What the service refuses instead of repairing: each row takes a request the
// service accepts and changes one member (or the envelope's uid); the
// service must answer with a refusal and its reason, and store nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "net/des_cipher.h"
#include "net/json_text.h"
#include "net/request_envelope.h"
#include "service_client.h"
#include "service_suite.h"

namespace {

using ygz::test::ServiceClient;
using Change = std::function<void(Json::Value&)>;

// The demo account's user id, used as the envelope uid for the operations that carry one.
constexpr long long kDemo = 10001;

class ServiceRefusalTest : public ygz::test::ServiceSuite {
 protected:
  // Each test starts from the reset database with one listing of demo's own and one belonging to
  // user 10002, so cases can refer to both.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    client_ = std::make_unique<ServiceClient>(service_->BaseUrl());
    ASSERT_TRUE(client_->Login("demo", "demo123")) << service_->Log();
    Json::Value reply;
    ASSERT_EQ(client_->Send(client_->PublishRequest("郑州到上海 有钢材30吨 求9.6米平板车"), reply), 0);
    ownListing_ = reply["msgID"].asInt64();
    Json::Value others = service_->Control("POST", "listings", R"({"cityCode": "4103", "count": 1, "userID": 10002})");
    // The control reply lists the ids it created under "ids"; only the first is needed here.
    othersListing_ = others["ids"][0].asInt64();
    ASSERT_GT(ownListing_, 0);
    ASSERT_GT(othersListing_, 0);
  }

  // The request as the client would send it for each operation under test.
  Json::Value Base(const std::string& reqType) const {
    // Each branch builds the request that the accepting test sends unchanged; refusal cases then
    // alter one member. Any type not listed gets only the session's name and password.
    if (reqType == "4") return client_->PublishRequest("郑州到上海 有钢材30吨 求9.6米平板车");
    if (reqType == "3") return client_->FeedRequest("3", "4101", -1);
    if (reqType == "17") return client_->FeedRequest("17", "4101", -1, "0");
    // This deals with demo's own listing, so the final check of the refusal test depends on this
    // listing still being undealt.
    if (reqType == "13") return client_->OperateRequest(std::to_string(ownListing_), 2);
    Json::Value request = client_->Request(reqType);
    if (reqType == "9") {
      Json::Value& condition = request["codition"];
      condition["startCity"] = "4101";
      condition["endCity"] = "";
      condition["msgType"] = "0";
      condition["keyWords"] = "钢材";
      condition["curentId"] = "";
      condition["recordOrder"] = "-1";
      condition["requerDir"] = "1";
    } else if (reqType == "21") {
      request["cityWeather"] = "4101";
    } else if (reqType == "8") {
      request["msgID"] = std::to_string(othersListing_);
      request["msgType"] = "0";
      request["reason"] = "1";
      request["reportID"] = static_cast<Json::Int64>(kDemo);
    } else if (reqType == "20") {
      request["sendToMobile"] = "13800000001";
      request["sendContent"] = "明天装货";
    } else if (reqType == "23") {
      request["toUserId"] = 10002;
      request["infoValue"] = "明天装货";
    } else if (reqType == "27") {
      request["addressId"] = "";
      request["friendId"] = "";
      request["trueName"] = "孙师傅";
      request["company"] = "";
      request["mobile"] = "13700000002";
      request["phone"] = "";
      request["fax"] = "";
      request["email"] = "";
      request["url"] = "";
      // nowLocation is an integer here; cases switch it to text or to another number.
      request["nowLocation"] = 4101;
      request["nowLocationName"] = "郑州";
      request["detailAddr"] = "";
      request["other"] = "";
    }
    return request;
  }

  // Posts the request with the given envelope uid and reads the reply.
  Json::Value Post(const Json::Value& request, long long uid) {
    // This bypasses ServiceClient so the test can choose the envelope uid freely instead of taking
    // it from the session.
    auto cipher = ygz::DesCipher::FromKey(ygz::kProductKey);
    const ygz::EncodedRequest encoded = ygz::EncodeRequest(request, uid, *cipher);
    std::string text;
    // A refusal still arrives with HTTP 200; only the members of the reply distinguish it.
    EXPECT_EQ(service_->Post(ygz::kServicePath, encoded.body, &text), 200) << text;
    Json::Value reply;
    EXPECT_TRUE(ygz::ParseJson(text, reply)) << text;
    return reply;
  }

  // What the service stored, as the operations' rows (reading them through
  // the same requests a client makes).
  long long FeedCount() {
    Json::Value reply;
    // This type 17 query with an empty cityCode gives the resultCount that the refusal test
    // compares before and after its cases.
    client_->Send(client_->FeedRequest("17", "", -1, "0"), reply);
    return reply["msg"]["resultCount"].asInt64();
  }
  int ContactCount() {
    Json::Value reply;
    // Type 25 returns the stored contacts under addressInfo, and their number is what is compared.
    client_->Send(client_->Request("25"), reply);
    return static_cast<int>(reply["addressInfo"].size());
  }

  std::unique_ptr<ServiceClient> client_;
  long long ownListing_ = 0;
  long long othersListing_ = 0;
};

// Refusals take three shapes: types 4, 8 and 13 put the text "1" in responseState, types 23 and 27
// answer state 0, and the other types put the integer 1. jsoncpp's equality compares types, so "1"
// and 1 are not interchangeable.
bool Refused(const std::string& reqType, const Json::Value& reply) {
  if (reqType == "4" || reqType == "8" || reqType == "13") return reply["responseState"] == "1";
  if (reqType == "23" || reqType == "27") return reply["state"] == 0;
  return reply["responseState"] == 1;
}

void Set(Json::Value& request, const char* key, const Json::Value& value) { request[key] = value; }

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST_F(ServiceRefusalTest, EveryRequestThatWouldNeedARepairIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::string reqType;
    Change change;
    // With an empty message, only the refusal shape is checked.
    std::string message;  // empty: the operation answers "state" 0 only
    // This is added to the envelope uid: 1 or -1 makes the uid name a user other than the
    // logged-in demo, while the password stays demo's.
    long long uidOffset = 0;
  };
  // This is a local copy so the lambdas in the table can capture the id by value.
  const long long others = othersListing_;
  const Case cases[] = {
      {"4 start empty", "4", [](Json::Value& r) { Set(r, "startCity", ""); }, "出发地不能为空"},
      {"4 start missing", "4", [](Json::Value& r) { r.removeMember("startCity"); }, "出发地不能为空"},
      {"4 start an integer", "4", [](Json::Value& r) { Set(r, "startCity", 4101); }, "出发地不能为空"},
      {"4 start names no region", "4", [](Json::Value& r) { Set(r, "startCity", "4199"); }, "出发地错误"},
      {"4 start not a code", "4", [](Json::Value& r) { Set(r, "startCity", "郑州"); }, "出发地错误"},
      {"4 destination an integer", "4", [](Json::Value& r) { Set(r, "endCity", 3101); }, "目的地错误"},
      {"4 destination names no region", "4", [](Json::Value& r) { Set(r, "endCity", "3101,9999"); }, "目的地错误"},
      {"4 destination missing", "4", [](Json::Value& r) { r.removeMember("endCity"); }, "目的地错误"},
      {"4 contacts an integer", "4", [](Json::Value& r) { Set(r, "contacts", 5); }, "联系方式错误"},
      {"4 phone an integer", "4", [](Json::Value& r) { Set(r, "phone", Json::Int64{13903711234}); }, "联系方式错误"},
      {"4 phone missing", "4", [](Json::Value& r) { r.removeMember("phone"); }, "联系方式错误"},
      {"4 content blanks", "4", [](Json::Value& r) { Set(r, "content", " \t "); }, "信息内容不能为空"},
      // The client writes at most 400 GBK bytes; beyond 2 000 is no listing.
      {"4 content of 2 002 GBK bytes", "4", [](Json::Value& r) { Set(r, "content", Repeat("货", 1001)); },
       "信息内容过长"},
      {"4 content of 5 000 characters", "4", [](Json::Value& r) { Set(r, "content", Repeat("x", 5000)); },
       "信息内容过长"},
      {"4 integer copy of another's listing", "4",
       [others](Json::Value& r) { Set(r, "copyOfID", static_cast<Json::Int64>(others)); }, "不能重发他人的信息"},
      {"4 integer copy of no listing", "4", [](Json::Value& r) { Set(r, "copyOfID", 987654321); },
       "原信息不存在或已删除"},
      {"4 copy id not an id", "4", [](Json::Value& r) { Set(r, "copyOfID", "abc"); }, "信息编号错误"},
      {"4 outer uid of another user", "4", [](Json::Value&) {}, "用户身份不符", 1},
      {"3 city missing", "3", [](Json::Value& r) { r["msgRefresh"].removeMember("cityCode"); }, "城市代码错误"},
      {"3 city an integer", "3", [](Json::Value& r) { Set(r["msgRefresh"], "cityCode", 4101); }, "城市代码错误"},
      {"3 city names no region", "3", [](Json::Value& r) { Set(r["msgRefresh"], "cityCode", "9999"); },
       "城市代码错误"},
      {"17 city an integer", "17", [](Json::Value& r) { Set(r["msgRefresh"], "cityCode", 0); }, "城市代码错误"},
      {"17 city names no region", "17", [](Json::Value& r) { Set(r["msgRefresh"], "cityCode", "4101,1299"); },
       "城市代码错误"},
      {"9 city missing", "9", [](Json::Value& r) { r["codition"].removeMember("startCity"); }, "城市代码错误"},
      {"9 city an integer", "9", [](Json::Value& r) { Set(r["codition"], "startCity", 4101); }, "城市代码错误"},
      {"9 city names no region", "9", [](Json::Value& r) { Set(r["codition"], "startCity", "4101,9999"); },
       "城市代码错误"},
      {"21 city missing", "21", [](Json::Value& r) { r.removeMember("cityWeather"); }, "城市代码错误"},
      {"21 city an integer", "21", [](Json::Value& r) { Set(r, "cityWeather", 4101); }, "城市代码错误"},
      {"21 city names no region", "21", [](Json::Value& r) { Set(r, "cityWeather", "9999"); }, "城市代码错误"},
      {"8 listing that does not exist", "8", [](Json::Value& r) { Set(r, "msgID", "987654321"); },
       "信息不存在或已删除"},
      {"8 blank reason", "8", [](Json::Value& r) { Set(r, "reason", "  "); }, "举报原因错误"},
      {"8 outer uid of another user", "8", [](Json::Value&) {}, "用户身份不符", 1},
      {"13 outer uid of another user", "13", [](Json::Value&) {}, "用户身份不符", -1},
      {"20 empty text", "20", [](Json::Value& r) { Set(r, "sendContent", ""); }, "短信内容不能为空"},
      {"20 blank text", "20", [](Json::Value& r) { Set(r, "sendContent", " \r\n"); }, "短信内容不能为空"},
      {"20 numbers an integer", "20", [](Json::Value& r) { Set(r, "sendToMobile", Json::Int64{13800000001}); },
       "短信请求格式错误"},
      {"23 blank text", "23", [](Json::Value& r) { Set(r, "infoValue", "   "); }, "消息内容不能为空或过长"},
      {"27 city not a code", "27", [](Json::Value& r) { Set(r, "nowLocation", "abc"); }, ""},
      {"27 city names no region", "27", [](Json::Value& r) { Set(r, "nowLocation", 9999); }, ""},
      {"27 friend not an id", "27", [](Json::Value& r) { Set(r, "friendId", "x"); }, ""},
      {"27 mobile an integer", "27", [](Json::Value& r) { Set(r, "mobile", Json::Int64{13700000002}); }, ""},
  };
  // The counts are taken before any case runs. The checks after the loop then show that no refused
  // request stored a listing or a contact.
  const long long listingsBefore = FeedCount();
  const int contactsBefore = ContactCount();
  for (const Case& c : cases) {
    Json::Value request = Base(c.reqType);
    c.change(request);
    // Only these types put a user id in the envelope; the others post uid 0. For example, "4 outer
    // uid of another user" posts 10001 + 1 = 10002.
    const bool carriesUid = c.reqType == "4" || c.reqType == "8" || c.reqType == "13";
    const Json::Value reply = Post(request, (carriesUid ? kDemo : 0) + c.uidOffset);
    EXPECT_TRUE(Refused(c.reqType, reply)) << c.name << ": " << ygz::WriteStyledJson(reply);
    if (!c.message.empty()) {
      EXPECT_EQ(reply["message"], c.message) << c.name;
    }
    // None of the ids that a stored item would produce may appear in a refusal.
    EXPECT_FALSE(reply.isMember("msgID") || reply.isMember("addressId") || reply.isMember("id")) << c.name;
    if (c.reqType == "20") {
      // A refused text message must report an empty sendSuccess.
      EXPECT_EQ(reply["sendSuccess"], "") << c.name;
    }
  }
  EXPECT_EQ(FeedCount(), listingsBefore) << "a refused publication stores nothing";
  EXPECT_EQ(ContactCount(), contactsBefore) << "a refused contact stores nothing";
  Json::Value reply;
  // The only type 13 case in the table targeted this listing. A deal that succeeds now shows that
  // the refused request left the listing undealt.
  ASSERT_EQ(client_->Send(client_->OperateRequest(std::to_string(ownListing_), 2), reply), 0);
  EXPECT_EQ(reply["isSucceed"], 1) << "the refused deal changed nothing, so it can still be done";
}

// The forms the client legitimately sends stay accepted: each row is the
// base request with one member in another valid form.
TEST_F(ServiceRefusalTest, TheFormsTheClientSendsAreAccepted) {
  struct Case {
    const char* name;
    std::string reqType;
    Change change;
  };
  // This is a local copy for capture by the lambdas below.
  const long long own = ownListing_;
  const Case cases[] = {
      {"4 as built", "4", [](Json::Value&) {}},
      {"4 copy of own listing as the reply's integer", "4",
       [own](Json::Value& r) { Set(r, "copyOfID", static_cast<Json::Int64>(own)); }},
      {"4 copy of own listing as text", "4", [own](Json::Value& r) { Set(r, "copyOfID", std::to_string(own)); }},
      {"4 whole country as destination", "4", [](Json::Value& r) { Set(r, "endCity", ""); }},
      {"4 content of 2 000 GBK bytes", "4", [](Json::Value& r) { Set(r, "content", Repeat("货", 1000)); }},
      {"4 several destinations and a county start", "4",
       [](Json::Value& r) {
         Set(r, "startCity", "410105");
         Set(r, "endCity", "3101,4403,4115");
       }},
      {"3 whole country", "3", [](Json::Value& r) { Set(r["msgRefresh"], "cityCode", ""); }},
      {"17 city", "17", [](Json::Value&) {}},
      {"9 whole country", "9", [](Json::Value& r) { Set(r["codition"], "startCity", ""); }},
      {"9 several cities", "9", [](Json::Value& r) { Set(r["codition"], "startCity", "4101,4103,46"); }},
      {"21 whole country", "21", [](Json::Value& r) { Set(r, "cityWeather", ""); }},
      {"8 own reason", "8", [](Json::Value& r) { Set(r, "reason", "电话打不通"); }},
      {"13 as built", "13", [](Json::Value&) {}},
      {"20 as built", "20", [](Json::Value&) {}},
      {"23 as built", "23", [](Json::Value&) {}},
      {"27 no city", "27", [](Json::Value& r) { Set(r, "nowLocation", 0); }},
      {"27 card's city as text and friend id", "27",
       [](Json::Value& r) {
         Set(r, "nowLocation", "4103");
         Set(r, "friendId", 10002);
       }},
  };
  // In this order: the deal ("13") comes after the copies of its listing.
  for (const Case& c : cases) {
    Json::Value request = Base(c.reqType);
    c.change(request);
    const bool carriesUid = c.reqType == "4" || c.reqType == "8" || c.reqType == "13";
    // Accepted forms use the plain demo uid, with no offset.
    const Json::Value reply = Post(request, carriesUid ? kDemo : 0);
    EXPECT_FALSE(Refused(c.reqType, reply)) << c.name << ": " << ygz::WriteStyledJson(reply);
    // An accepted reply may omit message or leave it empty; any text in it counts as a complaint.
    EXPECT_FALSE(reply.isMember("message") && !reply["message"].asString().empty())
        << c.name << ": " << ygz::WriteStyledJson(reply);
  }
}

TEST_F(ServiceRefusalTest, AnIdWithALeadingZeroIsNoLoginName) {
  ServiceClient other(service_->BaseUrl());
  // A login by numeric id works only in its exact decimal form; the zero-padded form is refused.
  EXPECT_FALSE(other.Login("010001", "demo123"));
  EXPECT_TRUE(other.Login("10001", "demo123"));
}

}  // namespace
