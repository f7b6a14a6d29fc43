// "19" identity-card check and "22" balance, over made-up test identities
// (region codes 99xxxx exist nowhere), never real people.
#include <array>
#include <string>

#include "net/operations.h"
#include "operations.h"
#include "request_values.h"
#include "tool_routes.h"

namespace ygz::service {
namespace {

struct TestIdentity {
  const char* cardId;
  const char* name;
  const char* sex;
  const char* birthDay;
  const char* address;
};

constexpr std::array<TestIdentity, 3> kIdentities{{
    {"990101199001010011", "测试甲", "男", "1990-01-01", "测试省样例市"},
    {"990102198502020022", "测试乙", "女", "1985-02-02", "测试省示范县"},
    {"99010319780303003X", "测试丙", "男", "1978-03-03", "测试省模拟区"},
}};

// Searches the three identities in order and writes the position found to index, which also
// numbers the photo path.
const TestIdentity* Find(const std::string& cardId, int& index) {
  for (std::size_t i = 0; i < kIdentities.size(); ++i)
    if (cardId == kIdentities[i].cardId) {
      index = static_cast<int>(i);
      return &kIdentities[i];
    }
  return nullptr;
}

// Checks shape only: 17 digits, then a final digit or X in either case. No check digit is
// computed.
bool WellFormedCardId(const std::string& id) {
  if (id.size() != 18) return false;
  for (std::size_t i = 0; i < 17; ++i)
    if (id[i] < '0' || id[i] > '9') return false;
  return (id[17] >= '0' && id[17] <= '9') || id[17] == 'X' || id[17] == 'x';
}

Json::Value Result(const std::string& stateMsg) {
  Json::Value result(Json::objectValue);
  // Every member is present as an empty string, so error answers and full answers carry the same
  // keys.
  for (const char* key : {"stateMsg", "compResult", "imgData", "sex", "birthDay", "address", "cardId"}) result[key] = "";
  result["stateMsg"] = stateMsg;
  return result;
}

}  // namespace

// Photos are numbered from 1, so index 0 gives /tools/idphoto/1.bmp, matching the range 1 to 3
// that the route accepts.
std::string TestIdentityPhotoPath(int index) { return "/tools/idphoto/" + std::to_string(index + 1) + ".bmp"; }

Json::Value Balance(ServiceState&, const Account& account, const Json::Value&) {
  Json::Value reply = AcceptReply(reqtype::kBalance);
  // Only the demo account has an account with money; checks are not charged.
  const bool known = account.userName == "demo";
  reply["state"] = known ? 1 : 0;
  reply["bankroll"] = known ? 12.5 : 0.0;
  return reply;
}

Json::Value IdentityCheck(ServiceState&, const Account&, const Json::Value& request) {
  // Absent members read as empty strings, which then fail the checks below.
  const std::string type = TextMember(request, "type").value_or("");
  const std::string cardId = TextMember(request, "cardId").value_or("");
  const std::string name = TextMember(request, "name").value_or("");
  Json::Value reply = AcceptReply(reqtype::kIdentityCheck);
  // The checks run in order: type, card shape, known card. The first failure sets stateMsg and
  // returns with the other fields empty.
  if (type != "1" && type != "2") {
    reply["result"] = Result("查验类型错误");
    return reply;
  }
  if (!WellFormedCardId(cardId)) {
    reply["result"] = Result("身份证号格式错误");
    return reply;
  }
  int index = 0;
  const TestIdentity* identity = Find(cardId, index);
  if (!identity) {
    reply["result"] = Result("查无此身份证号");
    return reply;
  }
  Json::Value result = Result("");
  result["sex"] = identity->sex;
  result["birthDay"] = identity->birthDay;
  result["address"] = identity->address;
  result["cardId"] = identity->cardId;
  // Type 1 returns the stored details only; type 2 also compares the name. The photo link starts
  // with PublicBaseUrl, which holds the address Bind chose.
  if (type == "2") {
    const bool agree = name == identity->name;
    result["compResult"] = agree ? "一致" : "不一致";
    // The photo only when name and number agree.
    if (agree) result["imgData"] = PublicBaseUrl() + TestIdentityPhotoPath(index);
  }
  reply["result"] = result;
  return reply;
}

}  // namespace ygz::service
