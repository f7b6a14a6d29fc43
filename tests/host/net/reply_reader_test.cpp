/*
 * Checks ygz::ReplyReader, a read-only view over a parsed Json::Value, for how each accessor
 * treats members of the wrong type, numbers out of range, values that are not objects and indexes
 * past the end. The plain forms (String, Int, Int64, Double) answer empty or 0 on anything they
 * cannot read. The Checked forms answer nullopt, so a bad member can be told from a real zero.
 * Chained lookups through operator[] never throw.
 */
#include <gtest/gtest.h>

#include "net/json_text.h"
#include "net/reply_reader.h"

namespace {

// Fails the test on unparsable JSON and returns the null value in that case.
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
  // String reads only JSON strings. Int reads integers in int range and whole reals such as 2.0,
  // so 2.5, 1e300, the int64 maximum, booleans, null, arrays and objects all give 0.
  for (const auto& c : cases) {
    EXPECT_EQ(r.String(c.key), c.text) << c.key;
    EXPECT_EQ(r.Int(c.key), c.number) << c.key;
  }
  EXPECT_EQ(r.Int64("big"), 9223372036854775807LL);
  // The uint64 maximum lies beyond int64 and reads as 0.
  EXPECT_EQ(r.Int64("huge"), 0);
  EXPECT_DOUBLE_EQ(r.Double("frac"), 2.5);
  EXPECT_DOUBLE_EQ(r.Double("s"), 0.0);
  EXPECT_EQ(r["o"].String("k"), "v");
  // Lookups below a missing or non-object member stay empty instead of throwing.
  EXPECT_EQ(r["o"]["k"]["deeper"].String("x"), "");
}

TEST(ReplyReader, CheckedFormsTellABadMemberFromZero) {
  const Json::Value reply = Parse(R"({
    "zero": 0, "i": -1, "r": 7.0, "e": 1e19, "big": 9223372036854775808, "max": 9223372036854775807,
    "int32over": 3000000000, "wrap": 4294967297, "frac": 2.5, "s": "12", "long": "abcdef", "a": [1], "n": null
  })");
  const ygz::ReplyReader r(reply);
  struct Case {
    const char* key;
    std::optional<std::int64_t> int64;
    std::optional<int> int32;
    const char* text;  // TextOrNumber
  } cases[] = {
      {"zero", 0, 0, "0"},
      {"i", -1, -1, "-1"},
      {"r", 7, 7, "7"},
      {"e", std::nullopt, std::nullopt, "1e+19"},
      {"big", std::nullopt, std::nullopt, "9223372036854775808"},
      {"max", 9223372036854775807LL, std::nullopt, "9223372036854775807"},
      {"int32over", 3000000000LL, std::nullopt, "3000000000"},
      {"wrap", 4294967297LL, std::nullopt, "4294967297"},
      {"frac", std::nullopt, std::nullopt, "2.5"},
      {"s", std::nullopt, std::nullopt, "12"},
      {"a", std::nullopt, std::nullopt, ""},
      {"n", std::nullopt, std::nullopt, ""},
      {"missing", std::nullopt, std::nullopt, ""},
  };
  // CheckedInt64 accepts any whole number within int64, and CheckedInt only those within int, so
  // 3000000000 and 4294967297 fail there rather than wrapping. TextOrNumber writes numbers as text
  // and gives empty for arrays, null and missing members.
  for (const auto& c : cases) {
    EXPECT_EQ(r.CheckedInt64(c.key), c.int64) << c.key;
    EXPECT_EQ(r.CheckedInt(c.key), c.int32) << c.key;
    EXPECT_EQ(r.TextOrNumber(c.key), c.text) << c.key;
  }
  EXPECT_EQ(r.CheckedString("long", 6), "abcdef");
  // CheckedString takes a byte bound: six letters fit a bound of 6 but not 5, and a number or a
  // missing member gives nullopt.
  EXPECT_EQ(r.CheckedString("long", 5), std::nullopt);
  EXPECT_EQ(r.CheckedString("zero", 100), std::nullopt);
  EXPECT_EQ(r.CheckedString("missing", 100), std::nullopt);
  // Broken bytes grow into U+FFFD when cleaned: the bound holds for the text
  // given, not only for the bytes that came.
  Json::Value broken;
  broken["t"] = std::string(100, '\xff');
  // 100 bytes of 0xFF become 100 replacement characters of three bytes each, 300 bytes in all, so
  // a bound of 150 fails and a bound of 300 passes.
  EXPECT_EQ(ygz::ReplyReader(broken).CheckedString("t", 150), std::nullopt);
  EXPECT_EQ(ygz::ReplyReader(broken).CheckedString("t", 300)->size(), 300u);
}

TEST(ReplyReader, NonObjectsAndArraysNeverThrow) {
  for (const char* text : {"5", "\"text\"", "[1,2]", "null", "true", "[]", "{}"}) {
    const Json::Value v = Parse(text);
    const ygz::ReplyReader r(v);
    EXPECT_EQ(r.String("responseState"), "") << text;
    EXPECT_EQ(r.Int("responseState"), 0) << text;
    EXPECT_FALSE(r.Has("responseState")) << text;
    // Indexing a value that is no array, or indexing past its end, gives an empty reader.
    EXPECT_EQ(r[7u].AsInt(), 0) << text;
    EXPECT_EQ(r["a"][0u]["b"].AsString(), "") << text;
  }
  const Json::Value list = Parse(R"([{"ID": 5}, "x", null])");
  const ygz::ReplyReader r(list);
  ASSERT_EQ(r.Size(), 3u);
  EXPECT_EQ(r[0u].Int("ID"), 5);
  EXPECT_EQ(r[1u].AsString(), "x");
  EXPECT_EQ(r[1u].Int("ID"), 0);
  // Index 3 of a three-element list is past the end and has size 0.
  EXPECT_EQ(r[3u].Size(), 0u);
}

}  // namespace
