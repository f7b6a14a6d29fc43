#include <gtest/gtest.h>

#include "net/json_text.h"
#include "net/reply_reader.h"

namespace {

Json::Value Parse(const char* text) {
  Json::Value v;
  EXPECT_TRUE(ygz::ParseJson(text, v)) << text;
  return v;
}

TEST(ReplyReader, MembersOfTheWrongTypeReadAsEmptyOrZero) {
  const Json::Value reply = Parse(R"({
    "s": "1", "i": 1, "neg": -7, "big": 9223372036854775807, "huge": 18446744073709551615,
    "r": 2.0, "frac": 2.5, "e": 1e300, "b": true, "n": null, "a": [1, "x"], "o": {"k": "v"}
  })");
  const ygz::ReplyReader r(reply);
  struct Case {
    const char* key;
    const char* text;
    int number;
  } cases[] = {
      {"s", "1", 0},     {"i", "", 1},      {"neg", "", -7},    {"big", "", 0},  {"huge", "", 0},
      {"r", "", 2},      {"frac", "", 0},   {"e", "", 0},     {"b", "", 0},    {"n", "", 0},
      {"a", "", 0},      {"o", "", 0},      {"missing", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.String(c.key), c.text) << c.key;
    EXPECT_EQ(r.Int(c.key), c.number) << c.key;
  }
  EXPECT_EQ(r.Int64("big"), 9223372036854775807LL);
  EXPECT_EQ(r.Int64("huge"), 0);
  EXPECT_DOUBLE_EQ(r.Double("frac"), 2.5);
  EXPECT_DOUBLE_EQ(r.Double("s"), 0.0);
  EXPECT_EQ(r["o"].String("k"), "v");
  EXPECT_EQ(r["o"]["k"]["deeper"].String("x"), "");
}

TEST(ReplyReader, NonObjectsAndArraysNeverThrow) {
  for (const char* text : {"5", "\"text\"", "[1,2]", "null", "true", "[]", "{}"}) {
    const Json::Value v = Parse(text);
    const ygz::ReplyReader r(v);
    EXPECT_EQ(r.String("responseState"), "") << text;
    EXPECT_EQ(r.Int("responseState"), 0) << text;
    EXPECT_FALSE(r.Has("responseState")) << text;
    EXPECT_EQ(r[7u].AsInt(), 0) << text;
    EXPECT_EQ(r["a"][0u]["b"].AsString(), "") << text;
  }
  const Json::Value list = Parse(R"([{"ID": 5}, "x", null])");
  const ygz::ReplyReader r(list);
  ASSERT_EQ(r.Size(), 3u);
  EXPECT_EQ(r[0u].Int("ID"), 5);
  EXPECT_EQ(r[1u].AsString(), "x");
  EXPECT_EQ(r[1u].Int("ID"), 0);
  EXPECT_EQ(r[3u].Size(), 0u);
}

}  // namespace
