/*
 * Sorts a login reply into one outcome. A login state of 1 means accepted, and then "userInfo"
 * must be an object that passes DescribesUser before a session is built from it. Any other state
 * is a refusal when a message member is present, with its text kept, and no reply when it is
 * absent.
 */
#include "app/login_reply.h"

#include <string_view>

#include "net/operations.h"
#include "net/reply_reader.h"

namespace ygz {

namespace {

constexpr std::string_view kTextMembers[] = {"userName", "companyName", "mobile", "phones", "cityName",
                                             "cityID",   "trueName",    "number", "managerPhone"};
constexpr std::string_view kIntegerMembers[] = {"userLevel", "isFirstCall"};

// The longest text of the user's description that is taken.
constexpr std::size_t kMaxUserText = 1024;

// Integral numbers written with a fraction or exponent count as integers.
bool DescribesUser(const ReplyReader& info, const std::string& userName) {
  // Absent or null members pass; a present one must read as checked text within kMaxUserText.
  for (std::string_view key : kTextMembers) {
    const ReplyReader member = info[key];
    if (!member.Value().isNull() && !member.AsCheckedString(kMaxUserText)) return false;
  }
  for (std::string_view key : kIntegerMembers) {
    const ReplyReader member = info[key];
    if (!member.Value().isNull() && !member.AsCheckedInt()) return false;
  }
  const std::optional<int> id = info.CheckedInt("userID");
  // The userID is required: an absent, non-integer, zero or negative one rejects the reply.
  if (!id || *id <= 0) return false;
  // Example: a login as "42" matches a reply with userID 42 even when its userName differs.
  return info.String("userName") == userName || std::to_string(*id) == userName;
}

}  // namespace

LoginJudgement JudgeLoginReply(const Json::Value& reply, const std::string& userName, const std::string& password) {
  LoginJudgement judgement;
  const ReplyReader read(reply);
  // Any other login state falls through to the message checks below.
  if (read.Int(member::kLoginState) == 1) {
    const ReplyReader info = read[member::kUserInfo];
    if (!info.IsObject()) {
      judgement.outcome = LoginOutcome::kNoUserData;
    } else if (!DescribesUser(info, userName)) {
      judgement.outcome = LoginOutcome::kBadUserData;
    } else {
      judgement.outcome = LoginOutcome::kAccepted;
      judgement.session = SessionFromUserInfo(info.Value(), password);
    }
    return judgement;
  }
  // An absent message means no reply, while an empty but present one still counts as a refusal.
  if (read[member::kMessage].Value().isNull()) {
    judgement.outcome = LoginOutcome::kNoReply;
    return judgement;
  }
  judgement.outcome = LoginOutcome::kRefused;
  judgement.message = read.String(member::kMessage);
  return judgement;
}

}  // namespace ygz
