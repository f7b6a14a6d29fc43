/*
 * Tests the identity-check helpers: building the balance and check requests, turning a balance
 * reply into its display text, and reading the result members.
 */
#include "tools/id_card_check.h"

#include <gtest/gtest.h>

#include "net/json_text.h"

namespace ygz {
namespace {

// A parse failure is recorded but the value is still returned, so the remaining checks run.
Json::Value Parse(const char* text) {
  Json::Value value;
  EXPECT_TRUE(ParseJson(text, value)) << text;
  return value;
}

// Every member, codes included, is a string; the number-only kind sends kNumberOnlyName in place
// of the given name.
TEST(IdCardCheckTest, RequestsCarryTextMembers) {
  const Json::Value balance = BalanceRequest("demo", "pw");
  EXPECT_EQ(balance["reqType"], "22");
  EXPECT_EQ(balance["userName"], "demo");
  EXPECT_EQ(balance["userPwd"], "pw");

  const Json::Value both = IdCheckRequest(IdCheckKind::kNameAndNumber, "测试甲", "990101199001010011", "demo", "pw");
  EXPECT_EQ(both["reqType"], "19");
  EXPECT_EQ(both["type"], "2");
  EXPECT_EQ(both["name"], "测试甲");
  EXPECT_EQ(both["cardId"], "990101199001010011");
  EXPECT_EQ(both["userPwd"], "pw");

  const Json::Value numberOnly = IdCheckRequest(IdCheckKind::kNumberOnly, "ignored", "990101199001010011", "demo", "pw");
  EXPECT_EQ(numberOnly["type"], "1");
  EXPECT_EQ(numberOnly["name"], kNumberOnlyName);
}

// A state of 1 as number or text with a numeric bankroll prints two decimals, 0.005 showing as
// 0.01; a text bankroll, another state or a missing member gives the not-found text.
TEST(IdCardCheckTest, BalanceTexts) {
  struct Case {
    const char* reply;
    const char* text;
  };
  const Case cases[] = {
      {R"({"state":1,"bankroll":12.5})", "账户余额:12.50元"},
      {R"({"state":"1","bankroll":3})", "账户余额:3.00元"},
      {R"({"state":1,"bankroll":0.005})", "账户余额:0.01元"},
      {R"({"state":0,"bankroll":12.5})", "未查到用户账户余额！"},
      {R"({"state":1})", "未查到用户账户余额！"},
      {R"({"state":1,"bankroll":"12.5"})", "未查到用户账户余额！"},
      {R"({})", "未查到用户账户余额！"},
  };
  for (const Case& c : cases) EXPECT_EQ(BalanceText(Parse(c.reply)), c.text) << c.reply;
}

TEST(IdCardCheckTest, ResultMembersAndMissingOnes) {
  const IdCheckResult full = ReadIdCheckResult(Parse(
      R"({"result":{"stateMsg":"","compResult":"一致","imgData":"http://h/p.bmp","sex":"男","birthDay":"1990-01-01","address":"测试省","cardId":"990101199001010011"}})"));
  EXPECT_EQ(full.compResult, "一致");
  EXPECT_EQ(full.imgData, "http://h/p.bmp");
  EXPECT_EQ(full.sex, "男");
  EXPECT_EQ(full.birthDay, "1990-01-01");
  EXPECT_EQ(full.address, "测试省");
  EXPECT_EQ(full.cardId, "990101199001010011");

  // A result that is not an object, or a top-level array, leaves the checked members empty.
  const IdCheckResult none = ReadIdCheckResult(Parse(R"({"result":"x"})"));
  EXPECT_TRUE(none.stateMsg.empty());
  EXPECT_TRUE(none.compResult.empty());
  EXPECT_TRUE(ReadIdCheckResult(Parse("[]")).cardId.empty());
}

}  // namespace
}  // namespace ygz
