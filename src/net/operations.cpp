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

}  // namespace ygz
