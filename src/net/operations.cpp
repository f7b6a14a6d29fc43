/*
 * Classifies request types by their reqType text and builds the sign-out request. JudgementFor
 * checks sign-out first, then login and keep-alive, then the user-id carriers. Each reqType
 * therefore gets exactly one judgement, and any unlisted type falls through to kGeneral.
 */
#include "net/operations.h"

namespace ygz {

ReplyJudgement JudgementFor(std::string_view reqType) {
  if (reqType == reqtype::kSignOut) return ReplyJudgement::kNone;
  if (reqType == reqtype::kLogin || reqType == reqtype::kKeepAlive) return ReplyJudgement::kOnline;
  if (CarriesUserId(reqType)) return ReplyJudgement::kStateText;
  return ReplyJudgement::kGeneral;
}

bool CarriesUserId(std::string_view reqType) {
  return reqType == reqtype::kPublish || reqType == reqtype::kReportListing ||
         reqType == reqtype::kOwnListingOperation;
}

bool ReplyIsEncrypted(std::string_view reqType) { return reqType == reqtype::kLogin; }

Json::Value SignOutRequest(const std::string& userName, const std::string& userPwd) {
  Json::Value request(Json::objectValue);
  // reqType is written as a JSON string built from the string_view, matching the string-of-digits
  // form the replies are classified by.
  request[member::kReqType] = std::string(reqtype::kSignOut);
  request[member::kUserName] = userName;
  request[member::kUserPwd] = userPwd;
  return request;
}

}  // namespace ygz
