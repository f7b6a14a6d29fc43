#include "tools/id_card_check.h"

#include <cstdio>

#include "net/operations.h"

namespace ygz {

namespace {

std::string Text(const Json::Value& object, const char* key) {
  if (!object.isObject()) return {};
  const Json::Value& member = object[key];
  return member.isString() || member.isNumeric() ? member.asString() : std::string();
}

}  // namespace

Json::Value BalanceRequest(const std::string& userName, const std::string& userPwd) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kBalance);
  request[member::kUserName] = userName;
  request[member::kUserPwd] = userPwd;
  return request;
}

std::string BalanceText(const Json::Value& reply) {
  const Json::Value& state = reply["state"];
  const Json::Value& bankroll = reply["bankroll"];
  const bool known = state.isString() ? state.asString() == "1" : state.isNumeric() && state.asDouble() == 1.0;
  if (!known || !bankroll.isNumeric()) return "未查到用户账户余额！";
  char number[64];
  std::snprintf(number, sizeof number, "%.2f", bankroll.asDouble());
  return std::string("账户余额:") + number + "元";
}

Json::Value IdCheckRequest(IdCheckKind kind, const std::string& name, const std::string& cardId,
                           const std::string& userName, const std::string& userPwd) {
  Json::Value request(Json::objectValue);
  request[member::kReqType] = std::string(reqtype::kIdentityCheck);
  request["cardId"] = cardId;
  request["type"] = kind == IdCheckKind::kNameAndNumber ? "2" : "1";
  request["name"] = kind == IdCheckKind::kNameAndNumber ? name : std::string(kNumberOnlyName);
  request[member::kUserName] = userName;
  request[member::kUserPwd] = userPwd;
  return request;
}

IdCheckResult ReadIdCheckResult(const Json::Value& reply) {
  const Json::Value& result = reply.isObject() ? reply["result"] : Json::Value::nullSingleton();
  return {Text(result, "stateMsg"), Text(result, "compResult"), Text(result, "imgData"), Text(result, "sex"),
          Text(result, "birthDay"), Text(result, "address"),    Text(result, "cardId")};
}

}  // namespace ygz
