#pragma once

#include <string>
#include <string_view>

#include <json/value.h>

namespace ygz {

// The service's operations, selected by the request member "reqType" (a JSON
// string of decimal digits).
namespace reqtype {
inline constexpr std::string_view kLogin = "2";              // reply encrypted
inline constexpr std::string_view kFeedRefresh = "3";
inline constexpr std::string_view kPublish = "4";            // "uid" carries the user id
inline constexpr std::string_view kReportListing = "8";
inline constexpr std::string_view kKeywordSearch = "9";
inline constexpr std::string_view kKeywordSearchRoute = "29";
inline constexpr std::string_view kCityListChanges = "10";
inline constexpr std::string_view kDistance = "11";
inline constexpr std::string_view kSignOut = "12";
inline constexpr std::string_view kOwnListingOperation = "13";
inline constexpr std::string_view kKeepAlive = "14";
inline constexpr std::string_view kListingsFromId = "15";
inline constexpr std::string_view kFeedFirstLoad = "17";
inline constexpr std::string_view kRepublishFromHistory = "18";
inline constexpr std::string_view kIdentityCheck = "19";
inline constexpr std::string_view kSendSms = "20";
inline constexpr std::string_view kWeather = "21";
inline constexpr std::string_view kBalance = "22";
inline constexpr std::string_view kSendChat = "23";
inline constexpr std::string_view kFetchMessages = "24";
inline constexpr std::string_view kAddressBook = "25";
inline constexpr std::string_view kContactCard = "26";
inline constexpr std::string_view kSaveContact = "27";
inline constexpr std::string_view kDeleteContact = "28";
}  // namespace reqtype

// Members shared by many requests and replies.
namespace member {
inline constexpr const char* kReqType = "reqType";
inline constexpr const char* kUserName = "userName";
inline constexpr const char* kUserPwd = "userPwd";
inline constexpr const char* kClientType = "clientType";
inline constexpr const char* kClientVer = "clientVer";
inline constexpr const char* kResponseState = "responseState";
inline constexpr const char* kResponseType = "responseType";
inline constexpr const char* kMessage = "message";
inline constexpr const char* kLoginState = "loginState";
inline constexpr const char* kUserInfo = "userInfo";
}  // namespace member

// How a reply's "responseState" is judged, by reqType.
enum class ReplyJudgement {
  kNone,     // sign-out: nothing more
  kOnline,   // login, keep-alive: the reply alone proves the service is there
  kStateText,  // publish, report, own listing: "responseState" "1" (text) refuses
  kGeneral,  // every other reqType: "responseState" 1 (number) refuses
};

ReplyJudgement JudgementFor(std::string_view reqType);

// Only publish, report and own-listing requests carry the user's id outside
// the cipher; every other request carries 0.
bool CarriesUserId(std::string_view reqType);

// Only the login reply comes back encrypted (and in GBK).
bool ReplyIsEncrypted(std::string_view reqType);

// The sign-out request for a user's name and password; its reply is never
// judged.
Json::Value SignOutRequest(const std::string& userName, const std::string& userPwd);

}  // namespace ygz
