// Replies no sound service sends, through each operation's own reader: a
// number out of range (1e19, 2^63, 3000000000 where an int is read, -1), a
// member of another type, an over-long text. Each ends in the operation's
// failure path and stores nothing wrong; none throws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/login_reply.h"
#include "app/republish_queue.h"
#include "app/user_session.h"
#include "base/client_log.h"
#include "board/feed_requests.h"
#include "board/weather_report.h"
#include "contacts/address_book.h"
#include "contacts/message_poller.h"
#include "contacts/message_store.h"
#include "detail/detail_requests.h"
#include "net/json_text.h"
#include "net/reply_reader.h"
#include "net/request_client.h"
#include "platform/curl_http_transport.h"
#include "publish/publish_history.h"
#include "scripted_service.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"
#include "tools/distance_lookup.h"
#include "tools/express_request.h"
#include "tools/id_card_check.h"

namespace ygz {
namespace {

// Fails the test on unparsable JSON and returns the null value in that case, so later checks see
// an empty reply.
Json::Value Parsed(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(ParseJson(text, value)) << text;
  return value;
}

// A JSON string of 1 << 20 letters (1048576 bytes plus quotes), used as a text member longer than
// any field read here accepts.
const std::string kMegabyte = "\"" + std::string(1 << 20, 'x') + "\"";

TEST(HostileReplies, OwnListingOperationAndRepublishingSucceedOnlyOnReadableState) {
  // "13": a state the service already applied must not be trusted when it
  // cannot be read; the local rows stay as they are.
  struct Case {
    std::string reply;
    bool done;
  } operate[] = {{R"({"isSucceed": 1})", true},          {R"({"isSucceed": 1.0})", true},
                 {R"({"isSucceed": 1e19})", false},      {R"({"isSucceed": 3000000000})", false},
                 {R"({"isSucceed": 9223372036854775808})", false}, {R"({"isSucceed": "1"})", false},
                 {R"({"isSucceed": [1]})", false},      {R"({"isSucceed": 0})", false},
                 {R"([1])", false}};
  // Only 1 and 1.0 count as success. Out-of-range numbers, a string, an array, 0 and a reply that
  // is no object all fail.
  for (const Case& c : operate) EXPECT_EQ(OperateSucceeded(0, Parsed(c.reply)), c.done) << c.reply;

  // "18": only 1 and 2 are outcomes; the reason is shown when it is one.
  struct Outcome {
    std::string reply;
    int sent;
    std::string text;
  } republish[] = {{R"({"state": 1})", 0, "发布成功"},
                   {R"({"state": 3000000000})", 0, ""},
                   {R"({"state": 4294967297})", 0, ""},  // 2^32 + 1 would wrap to 1
                   {R"({"state": 1e19, "message": "拒绝"})", 0, "拒绝"},
                   {R"({"state": "1"})", 0, ""},
                   {R"({"message": )" + kMegabyte + "}", -1, "网络异常，请保持网络畅通后继续操作。"},
                   {R"({"message": ["x"]})", 0, ""},
                   {R"("text")", 0, ""}};
  // With sent 0, a state of 1 gives the success text, while 3000000000, 4294967297, 1e19 and "1"
  // are no state and give no text unless a readable message is present, which is then shown. An
  // array or over-long message is not shown. Sent -1 gives the network text whatever the reply
  // holds.
  for (const Outcome& c : republish) EXPECT_EQ(RepublishOutcome(c.sent, Parsed(c.reply)), c.text) << c.reply;
}

TEST(HostileReplies, ListingsWithoutAUsableIdAreSkippedAndCountsStayInRange) {
  const Json::Value reply = Parsed(R"({"resultCount": 3000000000, "result": [
      {"id": 5000000000}, {"id": 1e19}, {"id": -1}, {"id": 9223372036854775807}, {"id": "12"}, {"id": 7.5},
      {"id": 4294967301}, {"id": 21, "addTime": 1e19, "content": 5}, {"id": 20, "addTime": 1.6e12}]})");
  // Of nine entries only ids 21 and 20 are kept. 5000000000 and 4294967301 exceed int32 (the
  // latter would wrap to 5), 1e19 and 7.5 are not integers, -1 is negative, the int64 maximum is
  // out of range, and "12" is a string.
  const std::vector<ListingRecord> listings = ListingsFromReply(ReplyReader(reply)["result"]);
  ASSERT_EQ(listings.size(), 2u);
  EXPECT_EQ(ListingIdToInt32(listings[0].ID), 21);
  EXPECT_EQ(listings[0].addTime, 0);  // no time any clock converts
  // A content of 5 is a number, not text, so it reads as empty while the rest of the entry is
  // kept.
  EXPECT_EQ(listings[0].content, "");
  // An in-range time is kept exactly as given.
  EXPECT_EQ(listings[1].addTime, 1.6e12);
  for (const char* count : {R"({"resultCount": 3000000000})", R"({"resultCount": -5})", R"({"resultCount": 1e19})",
                            R"({"resultCount": "7"})"}) {
    // A count beyond int32, a negative count, a non-integer and a text all read as 0, while a
    // sound 42 reads as itself.
    EXPECT_EQ(ResultCount(ReplyReader(Parsed(count))), 0) << count;
  }
  EXPECT_EQ(ResultCount(ReplyReader(Parsed(R"({"resultCount": 42})"))), 42);
}

TEST(HostileReplies, LoginTakesNoUserItCannotRead) {
  // Fields shared by every case. Each case adds a userID, one bad member, or replaces the object
  // entirely.
  const std::string good = R"("userName": "demo", "trueName": "张三")";
  struct Case {
    std::string info;
    LoginOutcome outcome;
  } cases[] = {{"{" + good + R"(, "userID": 10001})", LoginOutcome::kAccepted},
               {"{" + good + R"(, "userID": 3000000000})", LoginOutcome::kBadUserData},
               {"{" + good + R"(, "userID": 1e19})", LoginOutcome::kBadUserData},
               {"{" + good + R"(, "userID": -1})", LoginOutcome::kBadUserData},
               {"{" + good + R"(, "userID": 10001, "userLevel": 1e19})", LoginOutcome::kBadUserData},
               {"{" + good + R"(, "userID": 10001, "mobile": [1]})", LoginOutcome::kBadUserData},
               {"{" + good + R"(, "userID": 10001, "companyName": )" + kMegabyte + "}", LoginOutcome::kBadUserData},
               {"[]", LoginOutcome::kNoUserData}};
  for (const Case& c : cases) {
    // loginState is 1 in every case, so the outcome depends only on userInfo. Any unreadable
    // member, including an over-long companyName, gives kBadUserData, and an array in place of the
    // object gives kNoUserData.
    const Json::Value reply = Parsed(R"({"loginState": 1, "userInfo": )" + c.info + "}");
    EXPECT_EQ(JudgeLoginReply(reply, "demo", "pw").outcome, c.outcome) << c.info.substr(0, 80);
  }
  // An unreadable loginState is judged as no reply at all.
  EXPECT_EQ(JudgeLoginReply(Parsed(R"({"loginState": 1e19, "message": null})"), "demo", "pw").outcome,
            LoginOutcome::kNoReply);
}

TEST(HostileReplies, ToolsShowNothingTheyCannotRead) {
  // A balance out of range, an unreadable state and a reply that is no object all give the same
  // not-found text instead of a figure.
  EXPECT_EQ(BalanceText(Parsed(R"({"state": 1, "bankroll": 1e300})")), "未查到用户账户余额！");
  EXPECT_EQ(BalanceText(Parsed(R"({"state": 1e19, "bankroll": 3})")), "未查到用户账户余额！");
  EXPECT_EQ(BalanceText(Parsed(R"([1])")), "未查到用户账户余额！");
  // A state of 1.0 counts as 1, and a negative balance is still shown, with two decimals.
  EXPECT_EQ(BalanceText(Parsed(R"({"state": 1.0, "bankroll": -2})")), "账户余额:-2.00元");

  const IdCheckResult check =
      ReadIdCheckResult(Parsed(R"({"result": {"stateMsg": [1], "sex": {"a": 1}, "address": )" + kMegabyte +
                               R"(, "cardId": 990101199001010011, "birthDay": 1e19}})"));
  EXPECT_EQ(check.stateMsg, "");
  EXPECT_EQ(check.sex, "");
  EXPECT_EQ(check.address, "");
  // A large integer card number is kept as its digits, and the number 1e19 as a birthday becomes
  // the text "1e+19". The wrong-typed and over-long texts above read as empty.
  EXPECT_EQ(check.cardId, "990101199001010011");
  EXPECT_EQ(check.birthDay, "1e+19");
  EXPECT_EQ(ReadIdCheckResult(Parsed(R"({"result": [1]})")).stateMsg, "");

  const TraceOutcome trace = ReadTraceReply(
      0, R"({"status": 1.0, "data": [[1], {"time": 1e19, "context": {"a": 1}}, {"time": "t", "context": "c"}]})");
  // Rows of the wrong type or with wrong-typed fields stay in place with empty fields, so three
  // rows come back.
  ASSERT_EQ(trace.rows.size(), 3u);
  EXPECT_EQ(trace.rows[0].time, "");
  EXPECT_EQ(trace.rows[1].context, "");
  EXPECT_EQ(trace.rows[2].context, "c");
  // A data member that is an object rather than a list gives a fixed message and no rows.
  EXPECT_EQ(ReadTraceReply(0, R"({"status": 1, "data": {"0": 1}})").message, "服务器忙，请重试");

  // "11": a distance that is no number of kilometres is neither shown nor
  // remembered.
  test::TempDir dir;
  // DistanceLookup works on its own copy of the template database in the temp folder.
  const std::string path = (dir / "ygz.db3").string();
  test::CopyFile(test::MainTemplate(), path);
  const std::string unreadable[] = {R"({"result": {"distance": [1]}})",
                                    R"({"result": {"distance": )" + kMegabyte + "}}", R"({"result": 5})"};
  for (const std::string& reply : unreadable) {
    // The callback receives the request, writes the reply to out and returns 0 as the send status.
    // An array, an over-long text and a non-object result each give an empty distance.
    EXPECT_EQ(DistanceLookup(path, "demo", "pw", "郑州", "洛阳",
                             [&](const Json::Value&, Json::Value& out) {
                               out = Parsed(reply);
                               return 0;
                             }),
              "")
        << reply.substr(0, 60);
  }
  // A whole number, 142, comes back as the text "142".
  EXPECT_EQ(DistanceLookup(path, "demo", "pw", "郑州", "洛阳",
                           [&](const Json::Value&, Json::Value& out) {
                             out = Parsed(R"({"result": {"distance": 142}})");
                             return 0;
                           }),
            "142");
}

TEST(HostileReplies, RepublishingReadsNoIdThatIsNone) {
  Json::Value request(Json::objectValue);
  // Whatever the form, CopyOfId returns 0 or a value the member plainly holds. 3000000000 fits
  // int64, -1 is passed through, and "12" may be read from its digits.
  for (const char* id : {"1e19", "3000000000", "-1", "\"99999999999999999999\"", "\"12\"", "[1]"}) {
    request["copyOfID"] = Parsed(id);
    const std::int64_t read = CopyOfId(request);
    EXPECT_TRUE(read == 0 || read == 3000000000 || read == -1 || read == 12) << id;
  }
  request["copyOfID"] = Parsed("1e19");
  // 1e19 and a 20-digit string both exceed int64 and read as 0.
  EXPECT_EQ(CopyOfId(request), 0);
  request["copyOfID"] = Parsed("\"99999999999999999999\"");
  EXPECT_EQ(CopyOfId(request), 0);
}

// The operations that store what the service answered, through the request
// client and a scripted service on 127.0.0.1.
class StoringReplies : public testing::Test {
 protected:
  // Each test starts from a fresh copy of the template database in its own temp folder, with a
  // session for user 10001.
  void SetUp() override {
    test::CopyFile(test::MainTemplate(), path_);
    session_.userName = "demo";
    session_.userPwd = "pw";
    session_.userID = 10001;
  }
  // Builds a RequestClient over a real CurlHttpTransport aimed at the scripted service. The client
  // shares this fixture's log and online state, which must therefore outlive it.
  std::unique_ptr<RequestClient> Client(const test::ScriptedService& service) {
    HttpSettings settings;
    settings.connectTimeoutMs = 2000;
    settings.receiveTimeoutMs = 5000;
    RequestClientOptions options;
    options.serviceUrl = service.Url();
    options.log = &log_;
    return std::make_unique<RequestClient>(std::make_unique<CurlHttpTransport>(settings, log_), online_, options);
  }
  std::vector<Contact> Contacts() const {
    // A listing that fails reads as no contacts.
    return AddressBookStore(path_, 10001).List().value_or(std::vector<Contact>{});
  }

  // dir_ is declared before path_, so it already exists when path_ is built from it.
  test::TempDir dir_;
  std::string path_ = (dir_ / "ygz.db3").string();
  UserSessionData session_;
  ClientLog log_;
  OnlineState online_;
};

TEST_F(StoringReplies, ContactCardThatCannotBeReadAddsNoContact) {
  // "26": 1e19 as the region code ended the program (the worker's throw);
  // now each of these cards is no card, and nothing is sent or stored.
  const std::string card = R"("state": 1, "friendId": 20002, "trueName": "李四", "mobile": "13800000000")";
  const std::string cards[] = {
      "{" + card + R"(, "nowLocation": 1e19})",         "{" + card + R"(, "nowLocation": 9223372036854775808})",
      "{" + card + R"(, "nowLocation": 2.5})",          "{" + card + R"(, "company": [1]})",
      "{" + card + R"(, "other": {"a": "b"}})",         "{" + card + R"(, "detailAddr": )" + kMegabyte + "}",
      R"({"state": 1e19, "trueName": "x"})",            R"({"state": "1", "trueName": "x"})",
  };
  for (const std::string& reply : cards) {
    int saves = 0;
    // Every "27" request counts as an attempt to save. A card judged NoCard must end the flow
    // before any such request.
    test::ScriptedService service([&](const Json::Value& request) -> std::string {
      if (ReplyReader(request).String("reqType") == "27") ++saves;
      return ReplyReader(request).String("reqType") == "26" ? reply : R"({"state": 1, "addressId": 5})";
    });
    // The region lookup always returns a city here, so only the card decides the outcome.
    EXPECT_EQ(AddPublisher(*Client(service), session_, path_, 20002, [](const std::string&) { return "郑州"; }),
              AddPublisherResult::NoCard)
        << reply.substr(0, 80);
    EXPECT_EQ(saves, 0);
  }
  EXPECT_TRUE(Contacts().empty());

  // A sound card whose "27" answers with an id that is none: not stored,
  // since a row without the service's id would shadow the others.
  test::ScriptedService service([&](const Json::Value& request) -> std::string {
    return ReplyReader(request).String("reqType") == "26" ? "{" + card + R"(, "nowLocation": 4101})"
                                                          : R"({"state": 1, "addressId": 1e19})";
  });
  // The card is sound and 4101 maps to a city, but the saved id 1e19 is unreadable. The result is
  // NotAdded, with nothing stored.
  EXPECT_EQ(AddPublisher(*Client(service), session_, path_, 20002, [](const std::string& code) {
              return code == "4101" ? std::string("郑州") : std::string();
            }),
            AddPublisherResult::NotAdded);
  EXPECT_TRUE(Contacts().empty());

  test::ScriptedService accepting([&](const Json::Value& request) -> std::string {
    return ReplyReader(request).String("reqType") == "26" ? "{" + card + R"(, "nowLocation": 4101})"
                                                          : R"({"state": 1, "addressId": 88})";
  });
  EXPECT_EQ(AddPublisher(*Client(accepting), session_, path_, 20002, [](const std::string& code) {
              return code == "4101" ? std::string("郑州") : std::string();
            }),
            AddPublisherResult::Added);
  // With addressId 88, the contact is stored under that id, with the card's name and the city
  // looked up from its region code.
  const std::vector<Contact> stored = Contacts();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].addressBookId, 88);
  EXPECT_EQ(stored[0].name, "李四");
  EXPECT_EQ(stored[0].city, "郑州");
}

TEST_F(StoringReplies, AddressBookDownloadWithAnUnreadableContactKeepsTheLocalRows) {
  // One local row is stored first, to show that a failed download replaces nothing.
  ASSERT_TRUE(AddressBookStore(path_, 10001).Insert(Contact{7, 0, "本地", "", "", "", "", "", "", "", "", 0, ""}));
  const std::string items[] = {R"({"id": 1e19, "trueName": "a"})", R"({"id": 3, "friendId": -1})",
                               R"({"id": 3, "groupId": 1e19})",    R"({"id": 3, "trueName": [1]})",
                               R"({"id": 3, "other": )" + kMegabyte + "}", R"("text")"};
  for (const std::string& item : items) {
    // Each reply holds one sound contact and one unreadable item. That single bad item fails the
    // whole download, so the sound contact is not added and the local row stays.
    test::ScriptedService service([&](const Json::Value&) {
      return R"({"state": 1, "addressInfo": [{"id": 4, "trueName": "好"}, )" + item + "]}";
    });
    EXPECT_FALSE(DownloadAddressBook(*Client(service), session_, path_, [](const std::string&) { return ""; }))
        << item.substr(0, 60);
    const std::vector<Contact> rows = Contacts();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "本地");
  }
}

TEST_F(StoringReplies, MessagesWithoutAUsableIdAreNotStored) {
  for (const char* reply : {R"({"state": 1, "id": 1e19})", R"({"state": 1, "id": -1})", R"({"state": 1})",
                            R"({"state": 1, "id": "77"})"}) {
    test::ScriptedService service([&](const Json::Value&) { return std::string(reply); });
    // Each reply lacks a usable message id (out of range, negative, absent or a string), so the
    // message counts as delivered but is not stored.
    ChatMessage message = OutgoingChat(session_, 20002, "李四", "你好", 1.7e9);
    EXPECT_EQ(SendChat(*Client(service), session_, path_, message), ChatSent::DeliveredNotStored) << reply;
  }
  EXPECT_TRUE(MessageStore(path_, 10001).Conversation(20002).empty());
}

TEST_F(StoringReplies, WeatherWithTextsNoDayHasIsRefused) {
  const std::string replies[] = {
      R"({"responseState": 0, "weather": {"minTemp": )" + kMegabyte + "}}",
      R"({"responseState": 0, "weather": {"info": [1]}})",
      R"({"responseState": 3000000000, "weather": {}})",
  };
  for (const std::string& reply : replies) {
    // An over-long text, an array where text is read, or a state beyond int32 each refuse the
    // whole report.
    test::ScriptedService service([&](const Json::Value&) { return reply; });
    EXPECT_EQ(FetchWeather(*Client(service), session_, "4101").state, WeatherOutcome::State::Refused)
        << reply.substr(0, 60);
  }
  test::ScriptedService service([](const Json::Value&) {
    return std::string(R"({"responseState": 0, "weather": {"minTemp": "3", "maxTemp": "9", "info": "晴", "type": 0},
                          "nextWeather": [{"info": {"x": 1}, "type": 2}, {"info": "雨", "type": 7}]})");
  });
  // A next day with unreadable info keeps its place in the list, and the other day keeps its text.
  const WeatherOutcome outcome = FetchWeather(*Client(service), session_, "4101");
  ASSERT_EQ(outcome.state, WeatherOutcome::State::Received);
  ASSERT_EQ(outcome.report.next.size(), 2u);
  EXPECT_EQ(outcome.report.next[0].type, -1);  // in its place, without a picture
  EXPECT_EQ(outcome.report.next[1].info, "雨");
}

}  // namespace
}  // namespace ygz
