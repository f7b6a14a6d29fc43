#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ctime>
#include <set>
#include <string>

#include "board/line_breaking.h"
#include "board/listing_record.h"
#include "board/listing_text_markup.h"
#include "board/markup_highlight.h"
#include "board/markup_renderer.h"
#include "board/row_markup.h"
#include "board/time_tag.h"
#include "support/fixed_markup_metrics.h"

namespace {

// Milliseconds of a local date and time.
std::int64_t LocalMs(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

const std::int64_t kNow = LocalMs(2024, 5, 17, 15, 30);

ygz::DisplaySettings Settings() {
  ygz::DisplaySettings s;
  s.textColor = "000000";
  s.fontFace = "宋体";
  s.fontSize = 16;
  s.searchWordColor = "FF0000";
  s.keyWordColor = "00AA00";
  s.telColor = "0000FF";
  s.keyWords = "北京";
  s.searchWord = "";
  return s;
}

ygz::ListingRecord Listing() {
  ygz::ListingRecord l;
  l.ID = 4711;
  l.msgType = 2;
  l.state = 1;
  l.userLevel = 0;
  l.content = "上海到北京";
  l.contact = "王";
  l.phone = "12345";
  l.addTime = static_cast<double>(LocalMs(2024, 5, 17, 8, 5));
  return l;
}

ygz::RowContext Context() {
  ygz::RowContext c;
  c.listWidth = 640;  // 宋体 16: (640 - 146) / 10.63 = 46 columns
  c.nowMs = kNow;
  return c;
}

std::string Chinese(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "货";
  return s;
}

}  // namespace

TEST(RowMarkup, FeedRowOfTheExampleByteForByte) {
  const std::string expected =
      "<font color=000000>"
      "<font face=宋体 size=16><font face=宋体 size=16>上海到<font color=FF0000>北京</font></font></font>"
      "<font color=0000FF>王</font><font color=0000FF>12345</font> [08:05]</font>";
  EXPECT_EQ(ygz::RowMarkup::FeedText(Listing(), Settings(), Context()), expected);
  ASSERT_EQ(ygz::LineLength("宋体", 16, 640), 46);
  const auto row = ygz::RowMarkup::Feed(Listing(), Settings(), Context());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text, expected);  // 25 columns: line breaking leaves it
  EXPECT_EQ(row->data, 4711);
  EXPECT_EQ((std::array<int, 4>{row->image1, row->image2, row->image3, row->image4}),
            (std::array<int, 4>{1, 3, 4, 7}));
}

// A row that stands for re-posts says how many after its time, in feed and
// search rows, masked or not; a single listing says nothing.
TEST(RowMarkup, FoldedRowsCarryTheirRepostCount) {
  ygz::ListingRecord listing = Listing();
  listing.copies = 3;
  ygz::RowContext masked = Context();
  masked.mask = true;
  for (const std::string& text : {ygz::RowMarkup::FeedText(listing, Settings(), Context()),
                                  ygz::RowMarkup::FeedText(listing, Settings(), masked),
                                  ygz::RowMarkup::SearchText(listing, Settings(), {}, Context())}) {
    EXPECT_NE(text.find(" [08:05] <font color=808080>重发×3</font></font>"), std::string::npos) << text;
  }
  EXPECT_EQ(ygz::RowMarkup::FeedText(Listing(), Settings(), Context()).find("重发"), std::string::npos);
}

TEST(RowMarkup, TimeTagComparesMonthAndDayOnly) {
  EXPECT_EQ(ygz::TimeTag(static_cast<double>(LocalMs(2024, 3, 2, 8, 5)), kNow), " [03-02 08:05]");
  EXPECT_EQ(ygz::TimeTag(static_cast<double>(LocalMs(2021, 5, 17, 8, 5)), kNow), " [08:05]");
  // Milliseconds are truncated; absurd times never fail.
  EXPECT_EQ(ygz::TimeTag(static_cast<double>(LocalMs(2024, 5, 17, 23, 59) + 59999), kNow), " [23:59]");
  for (double odd : {-1e300, 1e300, std::nan("")}) EXPECT_FALSE(ygz::TimeTag(odd, kNow).empty());
}

TEST(LineBreaking, SplitsInGbkColumnsWithoutSplittingCharacters) {
  struct Case {
    std::string text;
    int n;
    std::string expected;
  } cases[] = {
      // The 26th character would need columns 50 and 51.
      {Chinese(30), 51, Chinese(25) + " " + Chinese(5)},
      {Chinese(30), 50, Chinese(25) + " " + Chinese(5)},
      {"a" + Chinese(30), 51, "a" + Chinese(25) + " " + Chinese(5)},
      // Markup counts no columns; runs of spaces collapse.
      {"<font color=FF0000>" + Chinese(6) + "</font>", 8, "<font color=FF0000>" + Chinese(4) + " " + Chinese(2) + "</font>"},
      {"ab   cd", 46, "ab cd"},
      // Exactly N columns: no separator at the end.
      {Chinese(23), 46, Chinese(23)},
      {Chinese(46), 46, Chinese(23) + " " + Chinese(23)},
  };
  for (const auto& c : cases) EXPECT_EQ(ygz::BreakLines(c.text, c.n), c.expected) << c.text << " / " << c.n;
}

TEST(LineBreaking, PhoneNumbersAreNeverSplit) {
  const struct {
    std::string text;
    int n;
    std::string expected;
  } cases[] = {
      // 40 columns of text, then 11 digits across column 46: the break goes before the run.
      {Chinese(20) + "13903711234", 46, Chinese(20) + " 13903711234"},
      {"ab123456789012", 8, "ab 123456789012"},
      // A run longer than a line stays whole; the renderer wraps it.
      {"1234567890123", 8, "1234567890123"},
      {"1234567890123" + Chinese(4), 8, "1234567890123 " + Chinese(4)},
      // Coloured like a phone in a row: the markup counts no columns.
      {Chinese(3) + "<font color=0000FF>13903711234</font>", 10,
       Chinese(3) + "<font color=0000FF> 13903711234 </font>"},
      // Digits that fit are counted as before.
      {Chinese(2) + "12" + Chinese(3), 6, Chinese(2) + "12 " + Chinese(3)},
  };
  for (const auto& c : cases) EXPECT_EQ(ygz::BreakLines(c.text, c.n), c.expected) << c.text << " / " << c.n;
}

TEST(LineBreaking, TimeTagMovesWholeToANewLine) {
  // 40 columns, a space, then the tag would end at column 48 > 46.
  EXPECT_EQ(ygz::BreakLines(Chinese(20) + " [08:05]</font>", 46), Chinese(20) + "  <br>[08:05] </font>");
  EXPECT_EQ(ygz::BreakLines(Chinese(20) + " [05-17 08:05]", 46), Chinese(20) + "  <br>[05-17 08:05]");
  // Where it fits it is counted column by column and never split.
  EXPECT_EQ(ygz::BreakLines(Chinese(10) + " [08:05]", 46), Chinese(10) + " [08:05]");
  // A long row wrapped by the full pipeline keeps its tag whole.
  auto listing = Listing();
  listing.content = Chinese(40);
  const auto row = ygz::RowMarkup::Feed(listing, Settings(), Context());
  ASSERT_TRUE(row);
  EXPECT_NE(row->text.find(" <br>[08:05] </font>"), std::string::npos) << row->text;
  EXPECT_EQ(row->text.find("[08:0 "), std::string::npos);
}

TEST(LineBreaking, GuardsAgainstTinyLinesAndUnclosedMarks) {
  // N below 2 counts as 2; every piece advances.
  for (int n : {-5, 0, 1, 2}) {
    EXPECT_EQ(ygz::BreakLines(Chinese(3), n), "货 货 货") << n;
    EXPECT_EQ(ygz::BreakLines("[abc] x", n), " <br>[abc]  x") << n;
  }
  // "<" without ">" is markup to the end; "[" without "]" an ordinary column.
  EXPECT_EQ(ygz::BreakLines("ab<font " + Chinese(5), 2), "ab <font " + Chinese(5));
  EXPECT_EQ(ygz::BreakLines("[abcd", 2), "[a bc d");
  EXPECT_EQ(ygz::LineLength("宋体", 16, 100), -4);
  EXPECT_EQ(ygz::LineLength("Arial", 16, 100), 51);
  EXPECT_EQ(ygz::LineLength("宋体", 20, 146 + 130), 10);
  EXPECT_EQ(ygz::LineLength("楷体_GB2312", 16, 0), 98);
  EXPECT_EQ(ygz::LineLength("黑体", 18, 0), 46);
}

TEST(RowMarkup, MaskHidesContactAndPhone) {
  auto context = Context();
  context.mask = true;
  const std::string text = ygz::RowMarkup::FeedText(Listing(), Settings(), context);
  EXPECT_EQ(text,
            "<font color=000000><font face=宋体 size=16><font face=宋体 size=16>上海到<font color=FF0000>北京</font>"
            "</font></font> <font color=FF0000>双击查看电话号码</font>  [08:05]</font>");
  EXPECT_EQ(text.find("12345"), std::string::npos);
}

TEST(RowMarkup, WatchedKeywordOnlyInThePhoneColoursThePhone) {
  auto settings = Settings();
  settings.keyWords = "345";
  const std::string text = ygz::RowMarkup::FeedText(Listing(), settings, Context());
  EXPECT_EQ(text,
            "<font color=000000><font face=宋体 size=16>上海到北京</font><font color=0000FF>王</font>"
            "<font color=0000FF><font face=宋体 size=16>12<font color=FF0000>345</font></font></font> [08:05]</font>");
}

TEST(RowMarkup, LaterKeywordsNeverMatchInsideEarlierMarkup) {
  auto settings = Settings();
  settings.keyWords = "北京,,6";  // an empty piece is skipped
  auto listing = Listing();
  listing.content = "6吨到北京";
  const std::string text = ygz::RowMarkup::FeedText(listing, settings, Context());
  EXPECT_NE(text.find("<font color=FF0000>6</font>吨到<font color=FF0000>北京</font>"), std::string::npos) << text;
  EXPECT_EQ(text.find("size=1<"), std::string::npos) << text;
}

TEST(RowMarkup, DropRules) {
  struct Case {
    const char* feedMsgType;
    bool hideDealt;
    int msgType;
    int state;
    bool shown;
  } cases[] = {
      {"0", false, 1, 1, true}, {"0", false, 2, 2, true}, {"1", false, 2, 1, false}, {"1", false, 1, 1, true},
      {"2", false, 1, 1, false}, {"0", true, 1, 2, false}, {"0", true, 1, 1, true},
  };
  for (const auto& c : cases) {
    auto context = Context();
    context.feedMsgType = c.feedMsgType;
    context.hideDealt = c.hideDealt;
    auto listing = Listing();
    listing.msgType = c.msgType;
    listing.state = c.state;
    EXPECT_EQ(ygz::RowMarkup::Feed(listing, Settings(), context).has_value(), c.shown)
        << c.feedMsgType << c.hideDealt << c.msgType << c.state;
  }
  // Search rows ignore the feed filter but not hide-dealt.
  auto context = Context();
  context.feedMsgType = "1";
  EXPECT_TRUE(ygz::RowMarkup::Search(Listing(), Settings(), {"北京"}, context));
  context.hideDealt = true;
  auto dealt = Listing();
  dealt.state = 2;
  EXPECT_FALSE(ygz::RowMarkup::Search(dealt, Settings(), {"北京"}, context));
}

TEST(RowMarkup, SearchRowsUseKeywordColourAndNoWrapperWithoutAMatch) {
  EXPECT_EQ(ygz::RowMarkup::SearchText(Listing(), Settings(), {"广州"}, Context()),
            "<font color=000000>上海到北京<font color=0000FF>王</font><font color=0000FF>12345</font> [08:05]</font>");
  EXPECT_EQ(ygz::RowMarkup::SearchText(Listing(), Settings(), {"上海", "王"}, Context()),
            "<font color=000000><font face=宋体 size=16><font color=00AA00>上海</font>到北京</font>"
            "<font color=0000FF><font face=宋体 size=16><font color=00AA00>王</font></font></font>"
            "<font color=0000FF>12345</font> [08:05]</font>");
  const auto row = ygz::RowMarkup::Search(Listing(), Settings(), {}, Context());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->image1, ygz::kIconCargo);
}

TEST(RowMarkup, IconsAndIdsFromTheListing) {
  auto listing = Listing();
  listing.msgType = 1;
  listing.state = 2;
  listing.userLevel = 3;
  listing.ID = 4294967296.0 + 5;  // beyond 32 bits: wraps
  const auto row = ygz::RowMarkup::Feed(listing, Settings(), Context());
  ASSERT_TRUE(row);
  EXPECT_EQ((std::array<int, 4>{row->image1, row->image2, row->image3, row->image4}),
            (std::array<int, 4>{0, 2, 5, 7}));
  EXPECT_EQ(row->data, 5);
  EXPECT_EQ(ygz::ListingIdToInt32(std::nan("")), 0);
  EXPECT_EQ(ygz::ListingIdToInt32(1e300), 0);
  EXPECT_EQ(ygz::ListingIdToInt32(-7), -7);
}

TEST(RowMarkup, HighlightHelpers) {
  EXPECT_EQ(ygz::KeywordList(""), std::vector<std::string>{});
  EXPECT_EQ(ygz::KeywordList("北京"), std::vector<std::string>{"北京"});
  EXPECT_EQ(ygz::KeywordList("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  // Never matches on the middle of a character: 货 is E8 B4 A7, and B4 A7 is
  // not a word to find there.
  EXPECT_EQ(ygz::FindWord("货", "\xB4\xA7"), std::string::npos);
  EXPECT_EQ(ygz::HighlightOutsideTags("<x a>a", "a", "F"), "<x a><font color=F>a</font>");
  EXPECT_EQ(ygz::StripBreaks("a<br><br>b"), "ab");
  EXPECT_EQ(ygz::StripBreaks("<br>x <br>"), "x ");
}

namespace {

// What a row shows: the drawn words joined, with the styles and colours used.
struct ShownRow {
  std::string text;
  int styles = 0;
  std::set<unsigned> colours;
  int lines = 0;
};

ShownRow Show(const std::string& markup) {
  ygz::test::FixedMetrics metrics;
  ygz::MarkupRenderer renderer;
  const auto layout = renderer.Layout(metrics, markup, {0, 0, 4000, 0}, ygz::kMarkupWordBreak, 0x000000);
  ShownRow shown;
  for (const auto& step : layout.steps) {
    shown.text += step.text;
    shown.styles |= step.style;
    shown.colours.insert(step.colour);
  }
  shown.lines = layout.lastLineTop / layout.lineHeight + 1;
  return shown;
}

}  // namespace

TEST(RowMarkup, OtherUsersMarkupIsShownAsTextAndCannotStyleTheRow) {
  const std::string rle = "\u202E", isolate = "\u2067", pop = "\u2069";
  struct Case {
    std::string content;
    std::string contact;
    std::string shownContent;  // what the row shows of the content
  } cases[] = {
      {"<font color=FFFFFF>隐藏</font>可见", "王", "<fontcolor=FFFFFF>隐藏</font>可见"},
      {"货<b><font color=FF0000>客服电话4000000</font></b>", "<u>王</u>",
       "货<b><fontcolor=FF0000>客服电话4000000</font></b>"},
      {"<BOLD>x<i>y<sup>z<p>w", "<strong>王", "<BOLD>x<i>y<sup>z<p>w"},
      {"a<lt>b<", "王", "a<lt>b<"},
      {"左" + rle + "右" + isolate + "中" + pop, "王" + rle, "左右中"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    auto listing = Listing();
    listing.content = c.content;
    listing.contact = c.contact;
    auto settings = Settings();
    settings.keyWords = "";
    const ShownRow shown = Show(ygz::RowMarkup::FeedText(listing, settings, Context()));
    // The renderer drops blanks; the rest is exactly what was written.
    EXPECT_EQ(shown.text.rfind(c.shownContent, 0), 0u) << shown.text;
    EXPECT_EQ(shown.styles, 0);
    EXPECT_EQ(shown.colours, (std::set<unsigned>{0x000000, 0x0000FF}));
    EXPECT_EQ(shown.text.find(rle), std::string::npos);
    EXPECT_EQ(shown.lines, 1);
  }
}

TEST(RowMarkup, LineBreaksSurviveButCannotStretchARow) {
  struct Case {
    std::string content;
    std::string contact;
    int lines;
  } cases[] = {
      {"一<br>二", "王", 2},
      {"一<BR/>二<br />三", "王", 3},
      {"<br><br>一<br> <br><Br>二<br>", "王", 2},  // runs fold, ends are dropped
      {"一<br>二<br>三<br>四<br>五<br>六", "王", 1 + ygz::kMaxContentBreaks},
      {"一", "<br>客服<br>4000000", 1},  // a contact has no lines of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content + " / " + c.contact);
    auto listing = Listing();
    listing.content = c.content;
    listing.contact = c.contact;
    EXPECT_EQ(Show(ygz::RowMarkup::FeedText(listing, Settings(), Context())).lines, c.lines);
  }
  // A thousand stacked breaks, through line breaking too, are one break.
  std::string many = "货";
  for (int i = 0; i < 1000; ++i) many += "<br>\n";
  auto listing = Listing();
  listing.content = many + "车";
  const auto row = ygz::RowMarkup::Feed(listing, Settings(), Context());
  ASSERT_TRUE(row);
  EXPECT_EQ(Show(row->text).lines, 2) << row->text.substr(0, 200);
}

namespace {

TEST(RowMarkup, OverLongTextIsCutForTheRowOnly) {
  // 350 000 characters filled the whole list as one row; a row now shows
  // the first kMaxRowContentWidth columns and an ellipsis, in a few lines.
  auto listing = Listing();
  listing.content = std::string(350'000, 'x');
  for (int i = 0; i < 5'000; ++i) listing.contact += "王";
  listing.phone = "13800000000";
  const auto row = ygz::RowMarkup::Feed(listing, Settings(), Context());
  ASSERT_TRUE(row);
  const ShownRow shown = Show(row->text);
  EXPECT_LT(row->text.size(), 4 * ygz::kMaxRowContentWidth);
  EXPECT_NE(shown.text.find(std::string(ygz::kMaxRowContentWidth, 'x') + "…"), std::string::npos);
  EXPECT_EQ(shown.text.find(std::string(ygz::kMaxRowContentWidth + 1, 'x')), std::string::npos);
  EXPECT_NE(shown.text.find("13800000000"), std::string::npos);  // what follows the text still shows

  // The cut never splits a character and leaves a listing of the longest
  // publishable length whole.
  EXPECT_EQ(ygz::BoundedForRow("货车货", 5), "货车…");
  const std::string longest(200 * 3, 'a');
  EXPECT_EQ(ygz::BoundedForRow(longest, ygz::kMaxRowContentWidth), longest);
  const auto search = ygz::RowMarkup::SearchText(listing, Settings(), {"x"}, Context());
  EXPECT_LT(search.size(), 40 * ygz::kMaxRowContentWidth);
}

}  // namespace
