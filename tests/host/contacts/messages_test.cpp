// Chat and system messages between the two demo accounts through the real
// ygz-service on 127.0.0.1, stored in a real main database per user.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "contacts/message_poller.h"
#include "contacts/message_store.h"
#include "feed_test_support.h"
#include "net/json_text.h"
#include "service_suite.h"
#include "store/sqlite_db.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"

namespace ygz {
namespace {

// One call of the poller's notify callback, holding its chat and system counts; the defaulted ==
// lets whole vectors of notices be compared in one EXPECT_EQ.
struct Notice {
  int chat;
  int system;
  bool operator==(const Notice&) const = default;
};

// Each test gets a fresh copy of the main template database at path_ in its own temp dir, next to
// the running service that ServiceSuite provides.
class MessagesTest : public test::ServiceSuite {
 protected:
  void SetUp() override {
    // ASSERT_NO_FATAL_FAILURE ends SetUp when the suite's own setup failed, so no test runs
    // without a service.
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    test::CopyFile(test::MainTemplate(), path_);
  }
  // Builds a client for the running service that logs in as the given user. Every request client
  // it makes gets its own CurlHttpTransport with the same config, and all of them share log_. A
  // failed relogin prints the service's log, and the test still goes on with the app.
  std::unique_ptr<ClientApp> App(const std::string& user, const std::string& password) {
    const std::string base = service_->BaseUrl();
    auto app = std::make_unique<ClientApp>(test::ServiceConfig(base), [this, base] {
      return std::make_unique<CurlHttpTransport>(test::ServiceConfig(base).http, log_);
    }, log_);
    UserSessionData session;
    session.userName = user;
    session.userPwd = password;
    app->Session().Replace(session);
    EXPECT_EQ(app->Relogin(), 0) << service_->Log();
    return app;
  }
  // Has the service create a system message through its control endpoint and returns the id the
  // service gave it. In the test below, to = 0 reaches every user.
  std::int64_t SystemMessage(std::int64_t to, const std::string& text) {
    Json::Value body;
    body["to"] = static_cast<Json::Int64>(to);
    body["text"] = text;
    return service_->Control("POST", "system-message", WriteStyledJson(body))["id"].asInt64();
  }
  // Runs raw SQL on this test's database and returns the shell's output, one row per line with
  // columns joined by '|'.
  std::string Sql(const std::string& sql) { return test::Shell(path_, sql); }

  test::TempDir dir_;
  std::string path_ = (dir_ / "ygz.db3").string();
  ClientLog log_;
  std::vector<Notice> notices_;
  // Records the notices in the order the poller reports them.
  MessagePoller::Notify Record() {
    return [this](int chat, int system) { notices_.push_back({chat, system}); };
  }
};

TEST_F(MessagesTest, ChatFromDemoReachesWangOnceWithItsApostrophe) {
  auto demo = App("demo", "demo123");
  auto wang = App("wang", "wang123");
  const UserSessionData demoSession = demo->Session().Snapshot();
  // demo writes on a computer of its own.
  const std::string demoPath = (dir_ / "demo.db3").string();
  test::CopyFile(test::MainTemplate(), demoPath);
  // 10001 is demo's id and 10002 is wang's. The apostrophe checks that the text survives SQL and
  // JSON unchanged.
  ChatMessage sent = OutgoingChat(demoSession, 10002, "王立新", "你好'测试", 1.7e9);
  ASSERT_EQ(SendChat(*demo->NewRequestClient(), demoSession, demoPath, sent), ChatSent::Delivered);
  EXPECT_GT(sent.id, 0);
  // The sender's own copy is stored already read.
  const std::vector<ChatMessage> demos = MessageStore(demoPath, 10001).Conversation(10002);
  ASSERT_EQ(demos.size(), 1u);
  EXPECT_EQ(demos[0].id, sent.id);
  EXPECT_FALSE(demos[0].isNew);

  MessagePoller poller(*wang, path_, Record());
  poller.Fetch();
  // The second Fetch must neither notify again nor store a second copy, so only the single {1, 0}
  // notice is expected.
  poller.Fetch();  // delivered once
  EXPECT_EQ(notices_, (std::vector<Notice>{{1, 0}}));

  const std::vector<ChatMessage> wangs = MessageStore(path_, 10002).Conversation(10001);
  ASSERT_EQ(wangs.size(), 1u);
  EXPECT_EQ(wangs[0].id, sent.id);
  EXPECT_EQ(wangs[0].text, "你好'测试");
  EXPECT_EQ(wangs[0].from, 10001);
  EXPECT_EQ(wangs[0].to, 10002);
  EXPECT_TRUE(wangs[0].isNew);
  ASSERT_TRUE(MessageStore(path_, 10002).MarkConversationRead(10001));
  EXPECT_FALSE(MessageStore(path_, 10002).Conversation(10001)[0].isNew);

  // Another user of the same computer neither sees nor deletes it.
  EXPECT_TRUE(MessageStore(path_, 10003).AllMessages().empty());
  // The delete by 10003 reports success, yet wang's row is untouched because rows belong to their
  // owner.
  ASSERT_TRUE(MessageStore(path_, 10003).DeleteMessage(sent.id, 0));
  EXPECT_EQ(MessageStore(path_, 10002).AllMessages().size(), 1u);
  ASSERT_TRUE(MessageStore(path_, 10002).DeleteMessage(sent.id, 0));
  EXPECT_TRUE(MessageStore(path_, 10002).AllMessages().empty());
}

// Two users of one computer writing to each other: each keeps a copy of
// their own, the recipient's unread.
TEST_F(MessagesTest, ChatBetweenTwoUsersOfOneComputerIsUnreadForTheRecipient) {
  auto demo = App("demo", "demo123");
  auto wang = App("wang", "wang123");
  const UserSessionData demoSession = demo->Session().Snapshot();
  ChatMessage sent = OutgoingChat(demoSession, 10002, "王立新", "同一台电脑", 1.7e9);
  // Both users share path_ here, so the sender's copy and the recipient's copy sit in one file.
  ASSERT_EQ(SendChat(*demo->NewRequestClient(), demoSession, path_, sent), ChatSent::Delivered);

  MessagePoller poller(*wang, path_, Record());
  poller.Fetch();
  EXPECT_EQ(notices_, (std::vector<Notice>{{1, 0}}));
  const std::vector<ChatMessage> wangs = MessageStore(path_, 10002).Conversation(10001);
  ASSERT_EQ(wangs.size(), 1u);
  EXPECT_TRUE(wangs[0].isNew);
  const std::vector<ChatMessage> demos = MessageStore(path_, 10001).Conversation(10002);
  ASSERT_EQ(demos.size(), 1u);
  EXPECT_FALSE(demos[0].isNew);
  ASSERT_TRUE(MessageStore(path_, 10002).DeleteMessage(sent.id, 0));
  // Deleting wang's row leaves demo's row of the same message id.
  EXPECT_EQ(MessageStore(path_, 10001).Conversation(10002).size(), 1u) << "the sender's copy stays";
}

// What the service accepted is never reported as failed, so it is never sent twice.
TEST_F(MessagesTest, AnAcceptedChatThatCannotBeStoredIsDeliveredNotFailed) {
  auto demo = App("demo", "demo123");
  const UserSessionData session = demo->Session().Snapshot();
  // The trigger aborts every insert into chatMsg, so storing the local copy fails after the
  // service has accepted the chat; the id from the service is still set.
  Sql("CREATE TRIGGER no_chat BEFORE INSERT ON chatMsg BEGIN SELECT RAISE(ABORT, 'full'); END;");
  ChatMessage message = OutgoingChat(session, 10002, "王立新", "存不下", 1.7e9);
  EXPECT_EQ(SendChat(*demo->NewRequestClient(), session, path_, message), ChatSent::DeliveredNotStored);
  EXPECT_GT(message.id, 0);
}

TEST_F(MessagesTest, SendingToNobodyOrNothingIsRefusedByTheService) {
  auto demo = App("demo", "demo123");
  const UserSessionData session = demo->Session().Snapshot();
  // 99999 is no user of the service, and the second pair has empty text. Both are expected to be
  // refused, and nothing is stored locally.
  for (const auto& [to, text] : std::vector<std::pair<std::int64_t, std::string>>{{99999, "x"}, {10002, ""}}) {
    ChatMessage message = OutgoingChat(session, to, "", text, 1.7e9);
    EXPECT_EQ(SendChat(*demo->NewRequestClient(), session, path_, message), ChatSent::Failed) << to;
  }
  EXPECT_TRUE(MessageStore(path_, 10001).AllMessages().empty());
}

TEST_F(MessagesTest, SystemCursorIsPerUserAndMovesWithTheStoredMessages) {
  auto wang = App("wang", "wang123");
  MessagePoller poller(*wang, path_, Record());
  poller.Fetch();
  EXPECT_EQ(poller.Cursor(), 0);
  // Even the first fetch with no system messages leaves a per-user marker row: type -1, id 0 (the
  // cursor), addressed to 10002.
  EXPECT_EQ(Sql("SELECT type, id, [to] FROM chatMsg"), "-1|0|10002\n");

  // first goes to wang, second to everyone and the third only to demo. So wang stores two, gets
  // one {0, 2} notice, and the cursor moves to the highest id stored.
  const std::int64_t first = SystemMessage(10002, "系统维护通知");
  const std::int64_t second = SystemMessage(0, "全体用户：春节放假");
  SystemMessage(10001, "只给demo");
  poller.Fetch();
  EXPECT_EQ(poller.Cursor(), second);
  EXPECT_EQ(notices_, (std::vector<Notice>{{0, 2}}));
  EXPECT_EQ(MessageStore(path_, 10002).UnreadSystemCount(), 2);
  // The front of SystemMessages is the earlier message.
  EXPECT_EQ(MessageStore(path_, 10002).SystemMessages().front().id, first);

  // The next request carries the cursor.
  service_->Control("DELETE", "requests", "");
  // The request journal was just cleared, so exactly one request is logged, and its sysInfoIds
  // field carries the cursor.
  poller.Fetch();
  const Json::Value journal = service_->Control("GET", "requests", "");
  ASSERT_EQ(journal["requests"].size(), 1u);
  EXPECT_EQ(journal["requests"][0]["sysInfoIds"].asInt64(), second);

  // demo on the same computer starts from its own marker and gets its own copies.
  auto demo = App("demo", "demo123");
  MessagePoller demoPoller(*demo, path_, Record());
  demoPoller.Fetch();
  // demo's marker starts at 0, so demo gets second and third. Wang's two copies are untouched.
  EXPECT_EQ(MessageStore(path_, 10001).SystemMessages().size(), 2u);
  EXPECT_EQ(MessageStore(path_, 10002).SystemMessages().size(), 2u);
  ASSERT_TRUE(MessageStore(path_, 10001).MarkSystemRead());
  EXPECT_EQ(MessageStore(path_, 10001).UnreadSystemCount(), 0);
  // Marking demo's system messages read leaves wang's unread.
  EXPECT_EQ(MessageStore(path_, 10002).UnreadSystemCount(), 2);
}

TEST_F(MessagesTest, MessagesThatCouldNotBeStoredAreStoredWithTheNextFetch) {
  auto demo = App("demo", "demo123");
  auto wang = App("wang", "wang123");
  MessagePoller poller(*wang, path_, Record());
  poller.Fetch();
  const UserSessionData demoSession = demo->Session().Snapshot();
  Json::Value reply;
  // The chat is sent straight as a request, bypassing SendChat, so no local copy exists and it can
  // only arrive through wang's poll.
  ASSERT_EQ(demo->NewRequestClient()->SendRequest(ChatSendRequest(demoSession, 10002, "第一条"), reply), 0);
  const std::int64_t system = SystemMessage(10002, "系统");

  // A trigger makes every insert fail, as a full disk or a broken file would.
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON chatMsg BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  poller.Fetch();
  EXPECT_TRUE(notices_.empty());
  // Nothing was stored, so the marker keeps id 0, the cursor stays 0, and no notice fires. This
  // lets the next fetch ask for the same messages again.
  EXPECT_EQ(poller.Cursor(), 0);
  EXPECT_EQ(Sql("SELECT id FROM chatMsg WHERE type = -1 AND [to] = 10002"), "0\n");

  Sql("DROP TRIGGER refuse;");
  poller.Fetch();
  // With inserts allowed again, the chat and the system message both arrive in one fetch, and the
  // cursor reaches the system message's id.
  EXPECT_EQ(notices_, (std::vector<Notice>{{1, 1}}));
  EXPECT_EQ(poller.Cursor(), system);
  const std::vector<ChatMessage> all = MessageStore(path_, 10002).AllMessages();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].text, "第一条");
}

}  // namespace
}  // namespace ygz
