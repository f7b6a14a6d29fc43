/*
 * Tests conversion between GBK and UTF-8, and the GBK display width used to measure and cut UTF-8
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page_conversion.h"
#include "text/code_page.h"

namespace {

TEST(CodePage, GbkRoundTripsChineseAndAscii) {
  const std::string gbk = "\xD4\xCB\xB8\xF1\xD5\xBB abc";  // 运格栈 abc
  EXPECT_EQ(ygz::GbkToUtf8(gbk), "运格栈 abc");
  EXPECT_EQ(ygz::Utf8ToGbk("运格栈 abc"), gbk);
  EXPECT_EQ(ygz::GbkToUtf8(""), "");
}

// Only the surviving ASCII and the presence of a '?' are checked, not how many question marks
// appear.
TEST(CodePage, InvalidBytesBecomeQuestionMarksWithoutLosingTheRest) {
  // A lone lead byte in the middle and a cut-off one at the end.
  const std::string gbk = std::string("a\xD4") + "\x01" + "b\xD4";
  const std::string utf8 = ygz::GbkToUtf8(gbk);
  EXPECT_EQ(utf8.front(), 'a');
  EXPECT_NE(utf8.find('b'), std::string::npos);
  EXPECT_NE(utf8.find('?'), std::string::npos);
}

// Every non-ASCII character counts 2, even the emoji, which GBK cannot hold, and a cut-off
// multi-byte sequence also counts 2.
TEST(CodePage, WidthCountsOneForAsciiAndTwoForOthers) {
  struct Case {
    const char* text;
    std::size_t width;
  } cases[] = {{"", 0}, {"abc", 3}, {"郑州", 4}, {"郑州-abc", 8}, {"€", 2}, {"😀", 2}, {"\xE9\x83", 2}};
  for (const auto& c : cases) EXPECT_EQ(ygz::GbkWidth(c.text), c.width) << c.text;
}

// A character that would pass the limit is left out whole: width 3 on "郑州abc" keeps 郑 (2), since
// adding 州 would make 4.
TEST(CodePage, CutNeverSplitsACharacter) {
  EXPECT_EQ(ygz::CutToGbkWidth("郑州abc", 3), "郑");
  EXPECT_EQ(ygz::CutToGbkWidth("郑州abc", 4), "郑州");
  EXPECT_EQ(ygz::CutToGbkWidth("a郑", 2), "a");
  EXPECT_EQ(ygz::CutToGbkWidth("abc", 10), "abc");
  EXPECT_EQ(ygz::CutToGbkWidth("郑", 0), "");
}

}  // namespace
