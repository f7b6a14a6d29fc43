/*
 * Builds the request URLs for the courier-tracking service and reads its trace replies. One query
 * prefix carries the percent-encoded API id and courier code, and both the verification-picture
 * URL and the trace URL are built from it. The trace URL adds the waybill and, when a code is
 * shown, the typed code. CookieValueOf takes the session value out of a Set-Cookie header.
 * ReadTraceReply turns the transport result and body into either a message to show or the trace
 * rows.
 */
#include "tools/express_request.h"

#include <json/value.h>

#include "net/json_text.h"
#include "net/reply_reader.h"

namespace ygz {

namespace {

constexpr std::string_view kBusy = "服务器忙，请重试";

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Join(std::string_view base, std::string_view path) {
  std::string url(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + std::string(path);
}

// A trace step's text longer than this is not shown.
constexpr std::size_t kMaxStepText = 4096;

std::string TextOf(const ReplyReader& value, const char* key) {
  std::string text = value.TextOrNumber(key);
  // An over-long text becomes empty rather than cut, and its row is still kept.
  return text.size() <= kMaxStepText ? text : std::string();
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // The byte is unsigned, so bytes of 0x80 and above index the table correctly: a space (0x20)
      // becomes "%20" and a byte 0xE5 becomes "%E5".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string ExpressQueryPrefix(std::string_view apiId, std::string_view courierCode) {
  return "id=" + PercentEncode(apiId) + "&com=" + PercentEncode(courierCode);
}

std::string ExpressVerifyCodeUrl(std::string_view base, std::string_view prefix) {
  return Join(base, "/verifyCode?") + std::string(prefix);
}

std::string ExpressTraceUrl(std::string_view base, std::string_view prefix, std::string_view waybill,
                            const std::optional<std::string>& verifyCode) {
  std::string url = Join(base, "/api?") + std::string(prefix) + "&nu=" + PercentEncode(waybill);
  if (verifyCode) url += "&valicode=" + PercentEncode(*verifyCode);
  return url + "&show=0&muti=1";
}

std::optional<std::string> CookieValueOf(std::string_view setCookie) {
  const std::size_t equals = setCookie.find('=');
  const std::size_t semicolon = setCookie.find(';');
  // "sid=abc; Path=/" yields "abc" and "sid=" yields "". "a;b=c" yields nothing, because its ";"
  // at offset 1 precedes the "=" at 3.
  if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals))
    return std::nullopt;
  const std::size_t end = semicolon == std::string_view::npos ? setCookie.size() : semicolon;
  return std::string(setCookie.substr(equals + 1, end - equals - 1));
}

TraceOutcome ReadTraceReply(int transportResult, std::string_view body) {
  Json::Value reply;
  // A failed transfer, an empty body, unparsable JSON and a reply that is not an object all give
  // the same busy message.
  if (transportResult != 0 || body.empty() || !ParseJson(body, reply) || !reply.isObject())
    return {std::string(kBusy), {}};
  const ReplyReader read(reply);
  const std::string status = TextOf(read, "status");
  // Only status "1" goes on to read rows. "0" and "408" have their own messages, and any other
  // status counts as busy.
  if (status == "0") return {"该单号暂无信息", {}};
  if (status == "408") return {"验证码出错", {}};
  if (status != "1") return {std::string(kBusy), {}};
  const ReplyReader data = read["data"];
  // A success status with no data entries is treated as busy, not as an empty trace.
  if (data.Size() == 0) return {std::string(kBusy), {}};
  TraceOutcome outcome;
  for (unsigned i = 0; i < data.Size(); ++i) {
    outcome.rows.push_back({TextOf(data[i], "time"), TextOf(data[i], "context")});
  }
  return outcome;
}

}  // namespace ygz
