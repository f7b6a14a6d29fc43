/*
 * Checks CleanText on a table of inputs, and that text read through ReplyReader comes back already
 * cleaned.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/json_text.h"
#include "net/reply_reader.h"
#include "text/clean_text.h"

namespace {

// The UTF-8 bytes of U+FFFD, the replacement character.
const std::string kFffd = "\xEF\xBF\xBD";

// A sequence cut short by a following byte or by the end becomes one replacement, while bytes that
// can never form a valid sequence (over-long, surrogate, past U+10FFFF) each become one; override
// and isolate controls are dropped and marks kept.
TEST(CleanText, KeepsValidTextAndReplacesEachBrokenSequenceOnce) {
  struct Case {
    const char* name;
    std::string text;
    std::string clean;
  } cases[] = {
      {"plain", "郑州->上海 钢材30吨 😀", "郑州->上海 钢材30吨 😀"},
      {"empty", "", ""},
      {"a lone continuation byte", "a\x80z", "a" + kFffd + "z"},
      {"a lead byte cut off at the end", "郑\xE5\x8C", "郑" + kFffd},
      {"a lead byte before ASCII", "\xE5" "ab", kFffd + "ab"},
      {"an over-long slash", "\xC0\xAF", kFffd + kFffd},
      {"a surrogate", "\xED\xA0\x80x", kFffd + kFffd + kFffd + "x"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"a four-byte start cut off", "\xF0\x9F\x98" "a", kFffd + "a"},
      {"0xFF", "\xFF\xFE", kFffd + kFffd},
      {"right-to-left override in a number", "138\xE2\x80\xAE" "0000\xE2\x80\xAC" "0001", "13800000001"},
      {"isolates", "\xE2\x81\xA6" "王\xE2\x81\xA9", "王"},
      {"marks are kept", "a\xE2\x80\x8F" "b", "a\xE2\x80\x8F" "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(ygz::CleanText(c.text), c.clean) << c.name;
}

// The bytes member holds a raw invalid byte, which String turns into one replacement, and
// TextOrNumber renders the number 4101 as text.
TEST(CleanText, EveryTextTheReplyReaderGivesIsClean) {
  Json::Value reply;
  // An escaped control reaches the reader decoded.
  ASSERT_TRUE(ygz::ParseJson(std::string(R"({"name": "\u202e3210", "bytes": ")") + "\xFF" +
                                 R"(", "code": 4101})",
                             reply));
  const ygz::ReplyReader read(reply);
  EXPECT_EQ(read.String("name"), "3210");
  EXPECT_EQ(read.CheckedString("name", 64), "3210");
  EXPECT_EQ(read.TextOrNumber("name"), "3210");
  EXPECT_EQ(read.String("bytes"), kFffd);
  EXPECT_EQ(read.TextOrNumber("code"), "4101");
}

}  // namespace
