/*
 * Tests the courier table and the pure helpers behind express tracking: URL building, Set-Cookie
 * parsing and reading trace replies by status.
 */
#include "tools/express_request.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/express_couriers.h"

namespace ygz {
namespace {

// Button ids run consecutively from 1036, so courier 22 carries 1058; the last of the 13 groups
// starts at index 57 and so holds the final four couriers.
TEST(ExpressCouriersTest, SixtyOneButtonsInOrderWithTheirCodes) {
  const auto couriers = ExpressCouriers();
  ASSERT_EQ(couriers.size(), 61u);
  for (std::size_t i = 0; i < couriers.size(); ++i) EXPECT_EQ(couriers[i].buttonId, 1036 + static_cast<int>(i));
  EXPECT_EQ(couriers[22].caption, "EMS国际");
  EXPECT_EQ(couriers[22].code, "ems");
  EXPECT_TRUE(couriers[22].needsVerifyCode);
  EXPECT_EQ(couriers[3].caption, "圆通");
  EXPECT_FALSE(couriers[3].needsVerifyCode);
  std::set<std::string_view> withoutCode;
  for (const auto& courier : couriers)
    if (courier.code.empty()) withoutCode.insert(courier.caption);
  EXPECT_EQ(withoutCode, (std::set<std::string_view>{"挂号信", "国通快递", "邮政包裹"}));
  EXPECT_EQ(ExpressCourierGroups().size(), 13u);
  EXPECT_EQ(ExpressCourierGroups().back().firstIndex, 57);
}

// The verify-code URL is appended to the base as given, while the trace URL adds "/api?" to a base
// without a trailing slash; valicode appears only when a code is given.
TEST(ExpressRequestTest, UrlsCarryThePrefixAndEncodeTypedValues) {
  const std::string prefix = ExpressQueryPrefix("5e71c08a94d2b3f6", "ems");
  EXPECT_EQ(prefix, "id=5e71c08a94d2b3f6&com=ems");
  EXPECT_EQ(ExpressQueryPrefix("5e71c08a94d2b3f6", ""), "id=5e71c08a94d2b3f6&com=");
  EXPECT_EQ(ExpressVerifyCodeUrl("http://h/express/", prefix), "http://h/express/verifyCode?" + prefix);
  EXPECT_EQ(ExpressTraceUrl("http://h/express", prefix, "YT123", std::nullopt),
            "http://h/express/api?" + prefix + "&nu=YT123&show=0&muti=1");
  EXPECT_EQ(ExpressTraceUrl("http://h/express", prefix, "YT123", std::string("4821")),
            "http://h/express/api?" + prefix + "&nu=YT123&valicode=4821&show=0&muti=1");
  // A typed "&" or "#" must not add a parameter or cut the query.
  EXPECT_EQ(ExpressTraceUrl("http://h", prefix, "1&com=x #y", std::string("1&2")),
            "http://h/api?" + prefix + "&nu=1%26com%3Dx%20%23y&valicode=1%262&show=0&muti=1");
  // Non-ASCII text is encoded byte by byte in its UTF-8 form.
  EXPECT_EQ(PercentEncode("单号"), "%E5%8D%95%E5%8F%B7");
}

// The value runs from the first '=' to the first ';' or the end; with no '=' before any ';', or an
// empty header, there is no value.
TEST(ExpressRequestTest, CookieValueOfSetCookieHeaders) {
  struct Case {
    const char* header;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"JSESSIONID=abc123; Path=/; HttpOnly", "abc123"},
      {"JSESSIONID=abc123", "abc123"},  // no attributes: up to the end
      {"JSESSIONID=", ""},
      {"a=b=c; x", "b=c"},
      {"novalue", std::nullopt},
      {"Path=/;", "/"},
      {";JSESSIONID=abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CookieValueOf(c.header), c.value) << c.header;
}

// A non-zero transport result gives the busy message whatever the body; status may be text or
// number, "0" means no record and 408 a wrong verify code, and "1" yields rows only with a
// non-empty data array.
TEST(ExpressRequestTest, TraceRepliesByStatus) {
  struct Case {
    int transport;
    const char* body;
    const char* message;
    std::size_t rows;
  };
  const Case cases[] = {
      {1, R"({"status":"1","data":[{"time":"t","context":"c"}]})", "服务器忙，请重试", 0},
      {0, "", "服务器忙，请重试", 0},
      {0, "<html>", "服务器忙，请重试", 0},
      {0, R"({"status":"0"})", "该单号暂无信息", 0},
      {0, R"({"status":"2"})", "服务器忙，请重试", 0},
      {0, R"({"status":"408"})", "验证码出错", 0},
      {0, R"({"status":408})", "验证码出错", 0},
      {0, R"({"status":"7"})", "服务器忙，请重试", 0},
      {0, R"({"status":"1","data":[]})", "服务器忙，请重试", 0},
      {0, R"({"status":"1"})", "服务器忙，请重试", 0},
      {0, R"({"status":"1","data":[{"time":"t1","context":"c1"},{"time":"t2","context":"c2"}]})", "", 2},
  };
  for (const Case& c : cases) {
    const TraceOutcome outcome = ReadTraceReply(c.transport, c.body);
    EXPECT_EQ(outcome.message, c.message) << c.body;
    EXPECT_EQ(outcome.rows.size(), c.rows) << c.body;
  }
  // An entry without context still yields a row, with an empty context.
  const TraceOutcome ok = ReadTraceReply(0, R"({"status":"1","data":[{"time":"t1","context":"c1"},{"time":"t2"}]})");
  ASSERT_EQ(ok.rows.size(), 2u);
  EXPECT_EQ(ok.rows[0].time, "t1");
  EXPECT_EQ(ok.rows[0].context, "c1");
  EXPECT_EQ(ok.rows[1].time, "t2");
  EXPECT_EQ(ok.rows[1].context, "");
}

}  // namespace
}  // namespace ygz
