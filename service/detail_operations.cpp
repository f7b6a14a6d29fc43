// What the listing detail and the SMS tool ask for: "8" reports a listing,
// "26" answers a publisher's contact card, "20" sends a text message to
// mobile numbers. The sender is always the authenticated account.
#include <string>

#include "net/operations.h"
#include "operations.h"
#include "request_values.h"
#include "sqlite_statement.h"
#include "tools/sms_send.h"

namespace ygz::service {
namespace {

constexpr std::size_t kMaxReasonBytes = 400;
constexpr std::size_t kMaxSmsBytes = 1000;
// Numbers the stand-in cannot reach (to show a partial delivery).
constexpr std::string_view kUnreachablePrefix = "1000";

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ";") + part;
  return text;
}

}  // namespace

Json::Value ReportListing(ServiceState& state, const Account& account, const Json::Value& request) {
  const std::optional<std::int64_t> listing = IntegerMember(request, "msgID");
  const std::string reason = TextMember(request, "reason").value_or("");
  if (!listing || *listing <= 0) return RefusalReply(reqtype::kReportListing, "信息编号错误");
  if (reason.empty() || reason.size() > kMaxReasonBytes) return RefusalReply(reqtype::kReportListing, "举报原因错误");
  Statement insert(state.db.Handle(), "INSERT INTO reports (reporter_id, listing_id, reason) VALUES (?, ?, ?)");
  insert.Bind(1, account.userID).Bind(2, *listing).Bind(3, reason);
  if (!insert.Run()) return RefusalReply(reqtype::kReportListing, "举报失败");
  return AcceptReply(reqtype::kReportListing);
}

Json::Value ContactCard(ServiceState& state, const Account&, const Json::Value& request) {
  Json::Value reply = AcceptReply(reqtype::kContactCard);
  const std::optional<std::int64_t> friendId = IntegerMember(request, "friendId");
  const std::optional<Account> publisher =
      friendId ? AccountStore(state.db.Handle()).FindById(*friendId) : std::nullopt;
  if (!publisher) {
    reply["state"] = 0;
    return reply;
  }
  // What a publisher shows to readers of its listings; never its login.
  const std::string phone = publisher->phones.substr(0, publisher->phones.find(','));
  reply["state"] = 1;
  reply["friendId"] = static_cast<Json::Int64>(publisher->userID);
  reply["trueName"] = publisher->trueName;
  reply["company"] = publisher->companyName;
  reply["mobile"] = publisher->mobile;
  reply["phone"] = phone;
  reply["fax"] = "";
  reply["email"] = "";
  reply["url"] = "";
  reply["nowLocation"] = publisher->cityID;
  reply["detailAddr"] = "";
  reply["ctype"] = "";
  reply["other"] = "";
  return reply;
}

Json::Value SendSms(ServiceState& state, const Account& account, const Json::Value& request) {
  const SmsNumbers numbers = ParseSmsNumbers(TextMember(request, "sendToMobile").value_or(""));
  const std::string content = TextMember(request, "sendContent").value_or("");
  Json::Value reply = AcceptReply(reqtype::kSendSms);
  reply["sendSuccess"] = "";
  if (numbers.valid.empty() && numbers.invalid.empty()) {
    reply["stateMsg"] = "电话号码不能为空!";
    return reply;
  }
  if (numbers.valid.size() + numbers.invalid.size() > kMaxSmsNumbers) {
    reply["stateMsg"] = "号码过多，一次最多发送" + std::to_string(kMaxSmsNumbers) + "个号码";
    return reply;
  }
  if (content.size() > kMaxSmsBytes) {
    reply["stateMsg"] = "短信内容过长";
    return reply;
  }
  std::vector<std::string> sent;
  std::vector<std::string> failed = numbers.invalid;
  for (const std::string& number : numbers.valid) {
    Statement insert(state.db.Handle(), "INSERT INTO sms_sent (sender_id, mobile, content) VALUES (?, ?, ?)");
    insert.Bind(1, account.userID).Bind(2, number).Bind(3, content);
    const bool reachable = number.compare(0, kUnreachablePrefix.size(), kUnreachablePrefix) != 0;
    ((reachable && insert.Run()) ? sent : failed).push_back(number);
  }
  reply["sendSuccess"] = Joined(sent);
  reply["stateMsg"] = failed.empty() ? "" : "以下号码发送失败：" + Joined(failed);
  return reply;
}

}  // namespace ygz::service
