/*
 * Parses the recipient box into valid and refused mobile numbers, builds the "20" send request,
 * sends it and reports which numbers were not reached. It also formats the entry for the log box.
 * SplitNumbers reads both the typed box and the reply's sendSuccess list, so FailedNumbers
 * compares numbers cut and trimmed the same way.
 */
#include "tools/sms_send.h"

#include <algorithm>

#include "app/user_session.h"
#include "base/time_text.h"
#include "base/trim.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "net/request_client.h"

namespace ygz {
namespace {

constexpr std::string_view kFullWidthSemicolon = "\xEF\xBC\x9B";  // "；"

bool IsMobileNumber(std::string_view number) {
  // "13800000000" passes. "+8613800000000" fails on length and "23800000000" fails on its first
  // digit.
  return number.size() == 11 && number.front() == '1' &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> SplitNumbers(std::string_view text) {
  std::vector<std::string> parts;
  std::string part;
  const auto finish = [&] {
    std::string trimmed = Trim(part);
    if (!trimmed.empty()) parts.push_back(std::move(trimmed));
    part.clear();
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The full-width semicolon is three UTF-8 bytes, matched as a byte sequence. Adding two here
    // plus the loop's increment steps past all three, so "a；b" gives "a" and "b".
    if (text.substr(at, kFullWidthSemicolon.size()) == kFullWidthSemicolon) {
      finish();
      at += kFullWidthSemicolon.size() - 1;
    } else if (text[at] == ';' || text[at] == ',') {
      finish();
    } else {
      part += text[at];
    }
  }
  // Flushes the last part. Repeated or trailing separators leave empty parts that finish skips, so
  // "1;;2," gives "1" and "2".
  finish();
  return parts;
}

}  // namespace

SmsNumbers ParseSmsNumbers(std::string_view text) {
  SmsNumbers numbers;
  for (std::string& part : SplitNumbers(text)) {
    (IsMobileNumber(part) ? numbers.valid : numbers.invalid).push_back(std::move(part));
  }
  return numbers;
}

Json::Value SmsSendRequest(const UserSessionData& session, const std::vector<std::string>& numbers,
                           const std::string& content) {
  std::string joined;
  // Numbers are joined with ";" between them and no trailing separator; an empty list gives "".
  for (const std::string& number : numbers) joined += (joined.empty() ? "" : ";") + number;
  Json::Value request(Json::objectValue);
  request["reqType"] = std::string(reqtype::kSendSms);
  request["sendToMobile"] = joined;
  request["sendContent"] = content;
  request["userName"] = session.userName;
  request["userPwd"] = session.userPwd;
  return request;
}

SmsReply SendSms(RequestClient& client, const Json::Value& request) {
  Json::Value reply;
  SmsReply result;
  // A nonzero send result leaves exchanged false and both strings empty.
  if (client.SendRequest(request, reply) != 0) return result;
  const ReplyReader read(reply);
  result.exchanged = true;
  result.sendSuccess = read.String("sendSuccess");
  result.stateMsg = read.String("stateMsg");
  return result;
}

std::vector<std::string> FailedNumbers(const std::vector<std::string>& sent, std::string_view sendSuccess) {
  const std::vector<std::string> reached = SplitNumbers(sendSuccess);
  std::vector<std::string> failed;
  for (const std::string& number : sent) {
    // Matching is by exact string after trimming, so a reply number with other formatting counts
    // as failed.
    if (std::find(reached.begin(), reached.end(), number) == reached.end()) failed.push_back(number);
  }
  return failed;
}

std::string SmsLogEntry(const std::string& sendSuccess, int hour, int minute, int second, const std::string& content) {
  return "\r\n\r\n发送给" + sendSuccess + " " + ClockText(hour, minute, second) + "\r\n\r\n    " + content;
}

}  // namespace ygz
