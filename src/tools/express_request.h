#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ygz {

// The marker cookie value of a courier whose trace needs no verification code.
inline constexpr std::string_view kNoVerifyCookie = "zzh";

// Escapes every byte but letters, digits and "-._~" as %XX, so a typed
// waybill number or code can add no parameter of its own to a query.
std::string PercentEncode(std::string_view text);

// "id=<api id>&com=<courier code>", both percent-encoded.
std::string ExpressQueryPrefix(std::string_view apiId, std::string_view courierCode);
// base + "/verifyCode?" + prefix: the verification picture.
std::string ExpressVerifyCodeUrl(std::string_view base, std::string_view prefix);
// base + "/api?" + prefix + "&nu=" + waybill [+ "&valicode=" + code] +
// "&show=0&muti=1"; the code only when one is shown.
std::string ExpressTraceUrl(std::string_view base, std::string_view prefix, std::string_view waybill,
                            const std::optional<std::string>& verifyCode);

// The cookie value of a Set-Cookie header: the text after its first "=", up
// to the first ";" or the end. Nothing when there is no "=" or a ";" stands
// before it.
std::optional<std::string> CookieValueOf(std::string_view setCookie);

struct TraceRow {
  std::string time;
  std::string context;
};

// What a trace reply means: the message to show (then the query window
// closes and a fresh attempt follows), or the rows in the order sent.
struct TraceOutcome {
  std::string message;
  std::vector<TraceRow> rows;
};

// Judges the trace request's transport result and reply body.
TraceOutcome ReadTraceReply(int transportResult, std::string_view body);

}  // namespace ygz
