#include <gtest/gtest.h>

#include "board/markup_renderer.h"
#include "support/fixed_markup_metrics.h"

namespace {

using ygz::MarkupRect;
using ygz::MarkupStep;

using ygz::test::FixedMetrics;

constexpr unsigned kEntry = 0x123456;
constexpr MarkupRect kRect{0, 0, 300, 100};

MarkupStep Step(int x, int y, const char* text, int style = 0, unsigned colour = kEntry, int right = 300) {
  MarkupStep step;
  step.rect = {x, y, right, y + 16};
  step.text = text;
  step.style = style;
  step.colour = colour;
  step.alignBottom = (style & ygz::kMarkupSubscript) != 0;
  return step;
}

std::vector<MarkupStep> Draw(ygz::MarkupRenderer& renderer, std::string_view text,
                             unsigned format = ygz::kMarkupWordBreak) {
  FixedMetrics metrics;
  return renderer.Layout(metrics, text, kRect, format, kEntry).steps;
}

std::vector<MarkupStep> Draw(std::string_view text, unsigned format = ygz::kMarkupWordBreak) {
  ygz::MarkupRenderer renderer;
  return Draw(renderer, text, format);
}

}  // namespace

TEST(MarkupRenderer, BoldWordBetweenSpacesStaysOnOneLine) {
  // The space before a bold word is measured in the bold font.
  EXPECT_EQ(Draw("a <b>b</b> c"),
            (std::vector<MarkupStep>{Step(0, 0, "a"), Step(17, 0, "b", ygz::kMarkupBold), Step(34, 0, "c")}));
  // Prefix matching: <bold> is b, <br> is not b.
  EXPECT_EQ(Draw("<bold>x</bold>"), (std::vector<MarkupStep>{Step(0, 0, "x", ygz::kMarkupBold)}));
}

TEST(MarkupRenderer, ColourTagsInBothFormsAndIgnoredAttributesStillPop) {
  const std::vector<MarkupStep> red{Step(0, 0, "x", 0, 0xFF0000), Step(8, 0, "y", 0, kEntry)};
  EXPECT_EQ(Draw("<font color=#FF0000>x</font>y"), red);
  EXPECT_EQ(Draw("<FONT COLOR='FF0000'>x</font>y"), red);
  EXPECT_EQ(Draw("<font color=\"#ff0000\">x</font>y"), red);
  // Not read: two spaces before color=, or another attribute first. The
  // closing tag pops an empty stack and so sets saved entry 0 (black here).
  for (const char* text : {"<font  color=#FF0000>x</font>y", "<font face=宋体 color=#FF0000>x</font>y"}) {
    EXPECT_EQ(Draw(text), (std::vector<MarkupStep>{Step(0, 0, "x", 0, kEntry), Step(8, 0, "y", 0, 0)})) << text;
  }
  // Hex digits are read within the tag; a missing digit counts 0.
  EXPECT_EQ(Draw("<font color=F>x"), (std::vector<MarkupStep>{Step(0, 0, "x", 0, 0xF00000)}));
}

TEST(MarkupRenderer, NineNestedColoursSaveEightAndEmptyPopsRestoreEntryZero) {
  std::string text;
  for (int i = 1; i <= 9; ++i) text += "<font color=00000" + std::to_string(i) + ">";
  for (int i = 0; i < 10; ++i) text += "</font>w" + std::to_string(i);
  ygz::MarkupRenderer renderer;
  const auto steps = Draw(renderer, text);
  ASSERT_EQ(steps.size(), 10u);
  // Pushes 1..8 saved entry, c1..c7; the ninth set c9 without saving.
  const unsigned expected[10] = {7, 6, 5, 4, 3, 2, 1, kEntry, kEntry, kEntry};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(steps[i].colour, expected[i]) << i;
  // The saved entries survive the call: a stray closing tag in the next
  // call restores entry 0 as the last call left it.
  EXPECT_EQ(Draw(renderer, "</font>z").at(0).colour, kEntry);
}

TEST(MarkupRenderer, BreakAndParagraphWithAndWithoutSingleLine) {
  EXPECT_EQ(Draw("x<br>y"), (std::vector<MarkupStep>{Step(0, 0, "x"), Step(0, 16, "y")}));
  EXPECT_EQ(Draw("x<br> y", ygz::kMarkupWordBreak | ygz::kMarkupSingleLine),
            (std::vector<MarkupStep>{Step(0, 0, "x"), Step(8, 0, "y")}));
  EXPECT_EQ(Draw("<p>x<p>y"), (std::vector<MarkupStep>{Step(0, 0, "x"), Step(0, 24, "y")}));
  EXPECT_EQ(Draw("<p>x<p>y", ygz::kMarkupSingleLine), (std::vector<MarkupStep>{Step(0, 0, "x"), Step(8, 0, "y")}));
}

TEST(MarkupRenderer, UnknownTagsAreTextAndUnknownClosingTagsVanish) {
  EXPECT_EQ(Draw("<abc>x</abc>y"), (std::vector<MarkupStep>{Step(0, 0, "<abc>"), Step(40, 0, "x"), Step(48, 0, "y")}));
  // A known name not followed by ">" is no tag either.
  EXPECT_EQ(Draw("<b x>"), (std::vector<MarkupStep>{Step(0, 0, "<b"), Step(24, 0, "x>")}));
  // Cut-off tags at the end are read only up to the end.
  EXPECT_EQ(Draw("a <font color=#FF"), (std::vector<MarkupStep>{Step(0, 0, "a")}));
  EXPECT_EQ(Draw("a <"), (std::vector<MarkupStep>{Step(0, 0, "a"), Step(16, 0, "<")}));
  EXPECT_TRUE(Draw("</").empty());
  EXPECT_TRUE(Draw("").empty());
}

TEST(MarkupRenderer, WrapsBeforeWordsPrecededBySpaceAndCutsWordsWiderThanTheLine) {
  // 20 columns = 160 px; the second word would end at 328 > 300.
  const std::string word(20, 'a');
  EXPECT_EQ(Draw(word + " " + word + "<b>" + "x"),
            (std::vector<MarkupStep>{Step(0, 0, word.c_str()), Step(0, 16, word.c_str()),
                                     Step(160, 16, "x", ygz::kMarkupBold)}));
  // A word wider than the line (320 px) is cut after 37 characters (296 px)
  // instead of running past the edge.
  const std::string wide(40, '1');
  EXPECT_EQ(Draw("a " + wide + " b"),
            (std::vector<MarkupStep>{Step(0, 0, "a"), Step(0, 16, std::string(37, '1').c_str()),
                                     Step(0, 32, "111"), Step(32, 32, "b")}));
  // Glued to earlier text it fills that line first; characters stay whole.
  EXPECT_EQ(Draw("<b>x</b>" + std::string(36, '2') + "三四"),
            (std::vector<MarkupStep>{Step(0, 0, "x", ygz::kMarkupBold), Step(9, 0, (std::string(36, '2')).c_str()),
                                     Step(0, 16, "三四")}));
  // A word glued to a tag that fits a line but not the rest of this one
  // (270 + 80 > 300) is cut too, instead of running under the row's icons.
  EXPECT_EQ(Draw("<b>" + std::string(30, 'x') + "</b>" + std::string(10, 'y')),
            (std::vector<MarkupStep>{Step(0, 0, std::string(30, 'x').c_str(), ygz::kMarkupBold), Step(270, 0, "yyy"),
                                     Step(0, 16, "yyyyyyy")}));
  // Without word wrap it widens the line for the rest of the call.
  EXPECT_EQ(Draw(std::string(40, 'w') + " a", 0),
            (std::vector<MarkupStep>{Step(0, 0, std::string(40, 'w').c_str(), 0, kEntry, 320),
                                     Step(328, 0, "a", 0, kEntry, 320)}));
}

TEST(MarkupRenderer, UnderlinedGapAndBottomAlignedSubscript) {
  EXPECT_EQ(Draw("a <u>b</u>"),
            (std::vector<MarkupStep>{Step(0, 0, "a"), Step(16, 0, "b", ygz::kMarkupUnderline),
                                     [] {
                                       auto gap = Step(8, 0, " ", ygz::kMarkupUnderline, kEntry, 16);
                                       return gap;
                                     }()}));
  EXPECT_EQ(Draw("<sub>2</sub>"), (std::vector<MarkupStep>{Step(0, 0, "2", ygz::kMarkupSubscript)}));
}

TEST(MarkupRenderer, MeasuresThreeLinesWithoutDrawing) {
  const std::string word(20, 'a');
  FixedMetrics metrics;
  ygz::MarkupRenderer renderer;
  const auto layout = renderer.Layout(metrics, word + " " + word + " " + word, MarkupRect{0, 5, 300, 0},
                                      ygz::kMarkupWordBreak | ygz::kMarkupCalcRect, kEntry);
  EXPECT_EQ(layout.lastLineTop, 32);
  EXPECT_TRUE(layout.steps.empty());
  EXPECT_EQ(layout.rect, (MarkupRect{0, 5, 160, 5 + 48}));
  // The maximum line width subtracts the left edge twice.
  const auto narrow = renderer.Layout(metrics, "aaaaa aaaaa", MarkupRect{20, 0, 120, 0},
                                      ygz::kMarkupWordBreak | ygz::kMarkupCalcRect, kEntry);
  EXPECT_EQ(narrow.lastLineTop, 16);
}
