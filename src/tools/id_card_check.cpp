/*
 * Builds the JSON requests for the balance and identity-check operations and reads their replies.
 * Both requests carry the signed-in user name and password, and replies are read through
 * ReplyReader. Any result text over 4096 bytes is shown as empty.
 */
#include "tools/id_card_check.h"

#include <cstdio>

#include "net/operations.h"
#include "net/reply_reader.h"

namespace ygz {

namespace {

// The longest member of a check's result that is shown (the photograph is
// a link).
constexpr std::size_t kMaxResultText = 4096;

std::string Text(const ReplyReader& result, const char* key) {
  std::string text = result.TextOrNumber(key);
  return text.size() <= kMaxResultText ? text : std::string();
}

// Balances beyond this are no account's; printed they would not fit.
constexpr double kMaxBankroll = 1e12;

}  // namespace

Json::Value BalanceRequest(const std::string& userName, const std::string& userPwd) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kBalance);
  request[member::kUserName] = userName;
  request[member::kUserPwd] = userPwd;
  return request;
}

std::string BalanceText(const Json::Value& reply) {
  const ReplyReader read(reply);
  const ReplyReader bankroll = read["bankroll"];
  const bool known = read.TextOrNumber("state") == "1";
  const double amount = bankroll.AsDouble();
  // Three things must hold: the state is "1", the bankroll member is numeric and it lies strictly
  // within ±1e12. The negated range test also turns away NaN, since both comparisons are false for
  // it.
  if (!known || !bankroll.Value().isNumeric() || !(amount > -kMaxBankroll && amount < kMaxBankroll)) {
    return "未查到用户账户余额！";
  }
  char number[64];
  // Two decimals: 3.5 prints as "3.50". Anything under 1e12 fits the 64-byte buffer with room to
  // spare.
  std::snprintf(number, sizeof number, "%.2f", amount);
  return std::string("账户余额:") + number + "元";
}

Json::Value IdCheckRequest(IdCheckKind kind, const std::string& name, const std::string& cardId,
                           const std::string& userName, const std::string& userPwd) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kIdentityCheck);
  request["cardId"] = cardId;
  // Type "2" is the name-and-number check and "1" is number only. The number-only check sends
  // kNumberOnlyName in place of a name.
  request["type"] = kind == IdCheckKind::kNameAndNumber ? "2" : "1";
  request["name"] = kind == IdCheckKind::kNameAndNumber ? name : std::string(kNumberOnlyName);
  request[member::kUserName] = userName;
  request[member::kUserPwd] = userPwd;
  return request;
}

IdCheckResult ReadIdCheckResult(const Json::Value& reply) {
  const ReplyReader result = ReplyReader(reply)["result"];
  return {Text(result, "stateMsg"), Text(result, "compResult"), Text(result, "imgData"), Text(result, "sex"),
          Text(result, "birthDay"), Text(result, "address"),    Text(result, "cardId")};
}

}  // namespace ygz
