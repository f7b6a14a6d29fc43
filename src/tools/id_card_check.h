#pragma once

#include <json/value.h>

#include <string>

namespace ygz {

// The two kinds of check: name and number (with the holder's photo) or
// the number alone.
enum class IdCheckKind { kNameAndNumber, kNumberOnly };

// The name sent with a number-only check, which has no name of its own.
inline constexpr const char* kNumberOnlyName = "查验";

// "22": the account balance of the signed-in user.
Json::Value BalanceRequest(const std::string& userName, const std::string& userPwd);
// The balance label's text of a "22" reply.
std::string BalanceText(const Json::Value& reply);

// "19": the check of a card number (and name).
Json::Value IdCheckRequest(IdCheckKind kind, const std::string& name, const std::string& cardId,
                           const std::string& userName, const std::string& userPwd);

// The members of a "19" reply's "result" the dialog shows.
struct IdCheckResult {
  std::string stateMsg;
  std::string compResult;
  std::string imgData;  // the photo's address
  std::string sex;
  std::string birthDay;
  std::string address;
  std::string cardId;
};
IdCheckResult ReadIdCheckResult(const Json::Value& reply);

}  // namespace ygz
