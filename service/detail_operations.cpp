// What the listing detail and the SMS tool ask for: "8" reports a listing,
// "26" answers a publisher's contact card, "20" sends a text message to
// mobile numbers. The sender is always the authenticated account.
#include <string>

#include "net/operations.h"
#include "operations.h"
#include "request_values.h"
#include "sqlite_statement.h"
#include "listing_store.h"
#include "sms_numbers.h"
#include "text_rules.h"

namespace ygz::service {
namespace {

// Both limits count bytes of the UTF-8 text, so 400 bytes hold about 133 Chinese characters.
constexpr std::size_t kMaxReasonBytes = 400;
constexpr std::size_t kMaxSmsBytes = 1000;
// Numbers the stand-in cannot reach (to show a partial delivery).
constexpr std::string_view kUnreachablePrefix = "1000";

// Joins with ";" between parts, for example {"a", "b"} gives "a;b"; an empty list gives "".
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ";") + part;
  return text;
}

// Nothing is delivered: the reason as the refusal's message and as the
// "stateMsg" the SMS tool shows.
Json::Value SmsRefusal(std::string_view message) {
  // An empty "sendSuccess" tells the SMS tool that no number was sent.
  Json::Value reply = RefusalReply(reqtype::kSendSms, message);
  reply["sendSuccess"] = "";
  reply["stateMsg"] = std::string(message);
  return reply;
}

}  // namespace

// Checks run in this order: a positive msgID, a reason with a visible character and at most
// kMaxReasonBytes, then an existing listing. Only then is the report stored, with the caller as
// reporter, and each failed step gives its own refusal.
Json::Value ReportListing(ServiceState& state, const Account& account, const Json::Value& request) {
  const std::optional<std::int64_t> listing = IntegerMember(request, "msgID");
  const std::optional<std::string> reason = TextMember(request, "reason");
  if (!listing || *listing <= 0) return RefusalReply(reqtype::kReportListing, "信息编号错误");
  if (!reason || !HasVisibleCharacter(*reason) || reason->size() > kMaxReasonBytes)
    return RefusalReply(reqtype::kReportListing, "举报原因错误");
  if (!ListingStore(state.db.Handle()).Find(*listing))
    return RefusalReply(reqtype::kReportListing, "信息不存在或已删除");
  Statement insert(state.db.Handle(), "INSERT INTO reports (reporter_id, listing_id, reason) VALUES (?, ?, ?)");
  insert.Bind(1, account.userID).Bind(2, *listing).Bind(3, *reason);
  if (!insert.Run()) return RefusalReply(reqtype::kReportListing, "举报失败");
  return AcceptReply(reqtype::kReportListing);
}

// The caller's account is not used. A missing or unknown friendId is still accepted, with state 0
// and no card fields.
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
  const std::optional<std::string> to = TextMember(request, "sendToMobile");
  const std::optional<std::string> content = TextMember(request, "sendContent");
  if (!to || !content) return SmsRefusal("短信请求格式错误");
  const SmsRecipients numbers = ReadSmsRecipients(*to);
  // Both lists count toward the empty and the too-many checks.
  if (numbers.mobile.empty() && numbers.other.empty()) return SmsRefusal("电话号码不能为空!");
  if (numbers.mobile.size() + numbers.other.size() > kMaxSmsRecipients)
    return SmsRefusal("号码过多，一次最多发送" + std::to_string(kMaxSmsRecipients) + "个号码");
  if (!HasVisibleCharacter(*content)) return SmsRefusal("短信内容不能为空");
  if (content->size() > kMaxSmsBytes) return SmsRefusal("短信内容过长");
  // Only mobile numbers are charged against the sender's rate quota; the other numbers cost
  // nothing, since they are never sent.
  if (!state.smsRate.Take(account.userID, static_cast<std::int64_t>(numbers.mobile.size()), NowMillis()))
    return SmsRefusal("短信发送过于频繁，请稍后再发");
  Json::Value reply = AcceptReply(reqtype::kSendSms);
  std::vector<std::string> sent;
  // Numbers that are not mobile numbers are reported as failed from the start.
  std::vector<std::string> failed = numbers.other;
  for (const std::string& number : numbers.mobile) {
    Statement insert(state.db.Handle(), "INSERT INTO sms_sent (sender_id, mobile, content) VALUES (?, ?, ?)");
    insert.Bind(1, account.userID).Bind(2, number).Bind(3, *content);
    // The && short-circuits, so a number with the unreachable prefix goes to failed without an
    // sms_sent row.
    const bool reachable = number.compare(0, kUnreachablePrefix.size(), kUnreachablePrefix) != 0;
    ((reachable && insert.Run()) ? sent : failed).push_back(number);
  }
  reply["sendSuccess"] = Joined(sent);
  // Empty when every number went out; otherwise the failed numbers follow the message, joined by
  // ";".
  reply["stateMsg"] = failed.empty() ? "" : "以下号码发送失败：" + Joined(failed);
  return reply;
}

}  // namespace ygz::service
