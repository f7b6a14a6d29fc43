/*
 * Builds the outer replies that accept or refuse a request, tagged with the request type when that
 * type is a decimal code of up to four digits.
 */
#include "net/operations.h"
#include "operations.h"
#include "region_table.h"

namespace ygz::service {
namespace {

Json::Value WithResponseType(std::string_view reqType) {
  Json::Value reply(Json::objectValue);
  if (IsDecimalCode(reqType) && reqType.size() <= 4) reply[member::kResponseType] = std::stoi(std::string(reqType));
  return reply;
}

Json::Value State(std::string_view reqType, int state) {
  // JudgementFor of the request type decides whether the state is sent as text or as a number.
  if (JudgementFor(reqType) == ReplyJudgement::kStateText) return std::to_string(state);
  return state;
}

}  // namespace

Json::Value AcceptReply(std::string_view reqType) {
  Json::Value reply = WithResponseType(reqType);
  reply[member::kResponseState] = State(reqType, 0);
  return reply;
}

Json::Value RefusalReply(std::string_view reqType, std::string_view message) {
  Json::Value reply = WithResponseType(reqType);
  // A refused login reports 0 under kLoginState instead of state 1 under the response state.
  if (reqType == reqtype::kLogin)
    reply[member::kLoginState] = 0;
  else
    reply[member::kResponseState] = State(reqType, 1);
  reply[member::kMessage] = std::string(message);
  return reply;
}

}  // namespace ygz::service
