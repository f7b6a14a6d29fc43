// The one judgement of login replies, used by the dialog and the re-login.
#include <gtest/gtest.h>

#include <json/reader.h>

#include "app/login_reply.h"

namespace {

// Parses strictly and fails the test, naming the text, if a reply is not valid JSON.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
  return value;
}

// Wraps user data in an otherwise accepted reply, so these cases vary only userInfo.
std::string Accepted(const std::string& userInfo) { return R"({"loginState":1,"userInfo":)" + userInfo + "}"; }

// Only an integral loginState of 1 accepts; otherwise a string message, even empty, is a refusal,
// and a null or missing one counts as no reply. userInfo must be an object with a string userName.
// userID must be a positive whole number, an integral real allowed, and 4294967296 is already too
// large. The typed fields need their types, while absent or null texts read as empty. The typed
// name must equal userName or the decimal userID.
TEST(JudgeLoginReply, OutcomesByReply) {
  using ygz::LoginOutcome;
  const struct {
    const char* name;
    std::string reply;
    std::string typed;  // the user name sent
    LoginOutcome outcome;
  } cases[] = {
      {"whole user", Accepted(R"({"userName":"demo","userID":10001,"userLevel":2,"cityID":"4101"})"), "demo",
       LoginOutcome::kAccepted},
      {"logged in by numeric id", Accepted(R"({"userName":"demo","userID":10001})"), "10001", LoginOutcome::kAccepted},
      {"id as integral real", Accepted(R"({"userName":"demo","userID":10001.0})"), "demo", LoginOutcome::kAccepted},
      {"absent and null texts read empty", Accepted(R"({"userName":"demo","userID":7,"mobile":null})"), "demo",
       LoginOutcome::kAccepted},
      {"no reply", "{}", "demo", LoginOutcome::kNoReply},
      {"null message", R"({"loginState":0,"message":null})", "demo", LoginOutcome::kNoReply},
      {"refused", R"({"loginState":0,"message":"用户名或密码错误"})", "demo", LoginOutcome::kRefused},
      {"state as text is no acceptance", R"({"loginState":"1","message":""})", "demo", LoginOutcome::kRefused},
      {"null user info", R"({"loginState":1,"userInfo":null})", "demo", LoginOutcome::kNoUserData},
      {"user info an array", Accepted("[1,2]"), "demo", LoginOutcome::kNoUserData},
      {"empty user info", Accepted("{}"), "demo", LoginOutcome::kBadUserData},
      {"name as number", Accepted(R"({"userName":5,"userID":5})"), "5", LoginOutcome::kBadUserData},
      {"city as number", Accepted(R"({"userName":"demo","userID":1,"cityID":4101})"), "demo",
       LoginOutcome::kBadUserData},
      {"level as text", Accepted(R"({"userName":"demo","userID":1,"userLevel":"2"})"), "demo",
       LoginOutcome::kBadUserData},
      {"first call as bool", Accepted(R"({"userName":"demo","userID":1,"isFirstCall":true})"), "demo",
       LoginOutcome::kBadUserData},
      {"id as text", Accepted(R"({"userName":"demo","userID":"10001"})"), "demo", LoginOutcome::kBadUserData},
      {"id missing", Accepted(R"({"userName":"demo"})"), "demo", LoginOutcome::kBadUserData},
      {"id zero", Accepted(R"({"userName":"demo","userID":0})"), "demo", LoginOutcome::kBadUserData},
      {"id negative", Accepted(R"({"userName":"demo","userID":-3})"), "demo", LoginOutcome::kBadUserData},
      {"id fractional", Accepted(R"({"userName":"demo","userID":10001.5})"), "demo", LoginOutcome::kBadUserData},
      {"id beyond the wire's range", Accepted(R"({"userName":"demo","userID":4294967296})"), "demo",
       LoginOutcome::kBadUserData},
      {"another user", Accepted(R"({"userName":"wang","userID":10002})"), "demo", LoginOutcome::kBadUserData},
      {"another user's id", Accepted(R"({"userName":"wang","userID":10002})"), "10001", LoginOutcome::kBadUserData},
  };
  for (const auto& c : cases) {
    // Every case sends "secret" as the password, which an accepted session must carry.
    const ygz::LoginJudgement judgement = ygz::JudgeLoginReply(Parse(c.reply), c.typed, "secret");
    EXPECT_EQ(judgement.outcome, c.outcome) << c.name;
    if (judgement.outcome == LoginOutcome::kAccepted) {
      EXPECT_GT(judgement.session.userID, 0) << c.name;
      EXPECT_EQ(judgement.session.userPwd, "secret") << c.name;
    } else {
      // A rejected reply leaves the session without a user name.
      EXPECT_TRUE(judgement.session.userName.empty()) << c.name;
    }
  }
}

TEST(JudgeLoginReply, RefusalKeepsTheServiceText) {
  EXPECT_EQ(ygz::JudgeLoginReply(Parse(R"({"loginState":0,"message":"账号已停用"})"), "demo", "x").message,
            "账号已停用");
  // A refusal message that is not a string comes back empty.
  EXPECT_EQ(ygz::JudgeLoginReply(Parse(R"({"loginState":0,"message":7})"), "demo", "x").message, "");
}

}  // namespace
