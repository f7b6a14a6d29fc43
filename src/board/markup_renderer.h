#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <cstddef>
#include <string_view>
#include <vector>

namespace ygz {

// Style bits of a run of text; each combination has its own font.
enum MarkupStyle : int {
  kMarkupBold = 1,
  kMarkupItalic = 2,
  kMarkupUnderline = 4,
  kMarkupSuperscript = 8,
  kMarkupSubscript = 16,
};

// Format flags, with the values of the Win32 DrawText flags they stand for.
enum MarkupFormat : unsigned {
  kMarkupWordBreak = 0x10,    // wrap at whitespace
  kMarkupSingleLine = 0x20,   // br and p do not break lines
  kMarkupCalcRect = 0x400,    // measure only
};

struct MarkupRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const MarkupRect&) const = default;
};

// Measures text in the font derived from the entry font for a style
// combination (bold, italic, underline; 7/10 of the height for super- and
// subscript). The GDI painter implements it on a device context; tests and
// benchmarks with fixed widths.
class MarkupMetrics {
 public:
  virtual ~MarkupMetrics() = default;
  virtual int TextWidth(std::string_view utf8, int style) = 0;
  // Height of a two-byte sample in the entry font: the line height.
  virtual int LineHeight() = 0;
  // Bytes of the longest start of utf8, in whole characters, no wider than
  // width. This one searches with TextWidth (a few calls, not one per
  // character); a device that measures all the characters' extents at once
  // does better.
  virtual std::size_t FittingLength(std::string_view utf8, int style, int width);
};

// One drawing step: a word (or the underlined gap before one) in its
// rectangle, font style and text colour (0xRRGGBB).
struct MarkupStep {
  MarkupRect rect;
  std::string text;
  int style = 0;
  unsigned colour = 0;
  bool alignBottom = false;  // subscript: single line, bottom-aligned
  bool operator==(const MarkupStep&) const = default;
};

struct MarkupLayout {
  std::vector<MarkupStep> steps;  // empty when measuring
  int lastLineTop = 0;            // offset of the last line from rect.top
  int lineHeight = 0;
  MarkupRect rect;                // with kMarkupCalcRect: right and bottom updated
};

// Lays out a short text in the row markup subset. Word wrap happens at
// whitespace; a word wider than the whole line (a long phone number), or one
// glued to earlier text that does not fit the rest of its line, is cut
// between characters instead of running past the edge. The maximum line
// width is rect.right - 2 * rect.left; without word wrap a wider word widens
// it for the rest of the call. The
// instance keeps the eight saved text colours between calls, as a list's
// renderer does: a closing font tag with nothing saved restores entry 0.
class MarkupRenderer {
 public:
  MarkupLayout Layout(MarkupMetrics& metrics, std::string_view text, const MarkupRect& rect, unsigned format,
                      unsigned entryColour);

 private:
  std::array<unsigned, 8> saved_{};
};

}  // namespace ygz
