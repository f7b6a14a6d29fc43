#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

namespace ygz {

class RequestClient;
struct UserSessionData;

// At most this many numbers go out with one message (the service refuses more).
inline constexpr std::size_t kMaxSmsNumbers = 50;

// The recipient box read as numbers: parts separated by ";" (or "；" or ","),
// blanks around them dropped, empty parts skipped. A number is 11 digits
// starting with "1" (a mainland mobile number); the others are refused.
struct SmsNumbers {
  std::vector<std::string> valid;
  std::vector<std::string> invalid;
};
SmsNumbers ParseSmsNumbers(std::string_view text);

// "20": the message to the numbers, sent as one text separated by ";".
Json::Value SmsSendRequest(const UserSessionData& session, const std::vector<std::string>& numbers,
                           const std::string& content);

struct SmsReply {
  bool exchanged = false;  // false: the service could not be reached
  std::string sendSuccess;  // the numbers the message went to, ";"-separated
  std::string stateMsg;     // the service's note
};
SmsReply SendSms(RequestClient& client, const Json::Value& request);

// The numbers of the request that the reply does not list as reached.
std::vector<std::string> FailedNumbers(const std::vector<std::string>& sent, std::string_view sendSuccess);

// The log box's entry for a sending: two line breaks, "发送给", the
// numbers, a blank, the time as "02:07:47", two line breaks, four blanks
// and the message.
std::string SmsLogEntry(const std::string& sendSuccess, int hour, int minute, int second, const std::string& content);

}  // namespace ygz
