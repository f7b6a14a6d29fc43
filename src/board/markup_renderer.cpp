/*
 * Lays out row markup into drawing steps. A MarkupTokenizer yields words and tags. Tags move the
 * line position, toggle style bits or change the text colour. Each word is measured through
 * MarkupMetrics and placed left to right, and with word break it moves to a new line at
 * whitespace. A word that still does not fit is cut between characters, using FittingLength's
 * binary search. Font tags save the previous colour in saved_, which outlives the call. When
 * measuring only, no steps are recorded, and the widest x and final y give the returned rect.
 */
#include "board/markup_renderer.h"

#include <algorithm>
#include <vector>

#include "board/markup_tokenizer.h"
#include "text/code_page.h"

namespace ygz {

namespace {

// Tags without a style bit give 0, so the OR and AND-NOT below leave style unchanged.
int StyleBit(MarkupTag tag) {
  switch (tag) {
    case MarkupTag::kBold: return kMarkupBold;
    case MarkupTag::kItalic: return kMarkupItalic;
    case MarkupTag::kUnderline: return kMarkupUnderline;
    case MarkupTag::kSuperscript: return kMarkupSuperscript;
    case MarkupTag::kSubscript: return kMarkupSubscript;
    default: return 0;
  }
}

// The longest start of word, in whole characters, that fits into width
// (empty when not even the first character does).
std::string_view FittingPrefix(MarkupMetrics& metrics, std::string_view word, int style, int width) {
  return word.substr(0, std::min(word.size(), metrics.FittingLength(word, style, width)));
}

}  // namespace

// Binary search over character end offsets, which relies on a longer prefix never being narrower.
// For example, with "abc", 10 per character and width 25, ends are {1,2,3}: middle 1 (width 20)
// fits and low becomes 2, then middle 2 (width 30) does not, so the result is 2 bytes.
std::size_t MarkupMetrics::FittingLength(std::string_view utf8, int style, int width) {
  // Character ends; a prefix is never narrower than a shorter one.
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < utf8.size();) {
    // The clamp makes a truncated final character end at the text's end instead of past it.
    at = std::min(utf8.size(), at + Utf8SequenceLength(static_cast<unsigned char>(utf8[at])));
    ends.push_back(at);
  }
  std::size_t fitting = 0;
  std::size_t low = 0;
  std::size_t high = ends.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (TextWidth(utf8.substr(0, ends[middle]), style) <= width) {
      fitting = ends[middle];
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return fitting;
}

MarkupLayout MarkupRenderer::Layout(MarkupMetrics& metrics, std::string_view text, const MarkupRect& rect,
                                    unsigned format, unsigned entryColour) {
  MarkupLayout result;
  result.rect = rect;
  const int H = metrics.LineHeight();
  result.lineHeight = H;
  const bool measureOnly = (format & kMarkupCalcRect) != 0;
  const bool wordBreak = (format & kMarkupWordBreak) != 0;
  const bool singleLine = (format & kMarkupSingleLine) != 0;

  // For example, left 4 and right 200 give 192; a negative result is clamped to 0.
  int maxWidth = std::max(0, rect.right - 2 * rect.left);
  int x = 0;
  int y = 0;
  int widest = 0;
  int style = 0;
  // -1 matches no style, so the space width is measured before the first word.
  int selectedStyle = -1;
  int spaceWidth = 0;
  unsigned colour = entryColour;
  std::size_t savedCount = 0;

  MarkupTokenizer tokenizer(text);
  MarkupToken token;
  while (tokenizer.Next(token)) {
    using Kind = MarkupToken::Kind;
    if (token.kind == Kind::kSkipped) continue;
    if (token.kind == Kind::kOpenTag || token.kind == Kind::kCloseTag) {
      const bool opening = token.kind == Kind::kOpenTag;
      switch (token.tag) {
        case MarkupTag::kBreak:
          if (opening && !singleLine) {
            y += H;
            x = 0;
          }
          break;
        case MarkupTag::kParagraph:
          if (opening && !singleLine) {
            // A paragraph at the very start adds no space; elsewhere it advances one and a half
            // lines, so with H 16 y grows by 24.
            if (token.offset != 0) y += H * 3 / 2;
            x = 0;
          }
          break;
        case MarkupTag::kFont:
          if (opening) {
            if (auto value = FontTagColour(token.text)) {
              // Only eight colours can be saved; a ninth nested font tag changes the colour
              // without saving the old one.
              if (savedCount < saved_.size()) saved_[savedCount++] = colour;
              colour = *value;
            }
          } else if (savedCount > 0) {
            colour = saved_[--savedCount];
          } else {
            // Entry 0 may still hold a colour saved in an earlier call.
            colour = saved_[0];
          }
          break;
        default:
          if (opening) {
            style |= StyleBit(token.tag);
          } else {
            style &= ~StyleBit(token.tag);
          }
          break;
      }
      continue;
    }

    if (style != selectedStyle) {
      selectedStyle = style;
      spaceWidth = metrics.TextWidth(" ", style);
    }
    const int w = metrics.TextWidth(token.text, style);
    // Without wrapping a long word widens the line; with wrapping it is cut
    // between characters below, so that nothing runs past the list's edge.
    if (w >= maxWidth && !wordBreak) maxWidth = w;
    if (token.spaceBefore) x += spaceWidth;
    // x already includes the space width here, so the test covers both the space and the word;
    // only a word preceded by whitespace moves down.
    if (wordBreak && token.spaceBefore && x + w > maxWidth) {
      y += H;
      x = 0;
    }
    // The space before an underlined word gets its own step so the underline runs through it, but
    // not when the word starts a line (x is then below spaceWidth).
    const bool underlinedGap = token.spaceBefore && (style & kMarkupUnderline) && x >= spaceWidth;
    auto draw = [&](std::string_view piece, int width, bool gap) {
      if (!measureOnly) {
        MarkupStep step;
        step.rect = {rect.left + x, rect.top + y, rect.left + maxWidth, rect.top + y + H};
        step.text = std::string(piece);
        step.style = style;
        step.colour = colour;
        step.alignBottom = (style & kMarkupSubscript) != 0;
        result.steps.push_back(std::move(step));
        if (gap) {
          MarkupStep space;
          space.rect = {rect.left + x - spaceWidth, rect.top + y, rect.left + x, rect.top + y + H};
          space.text = " ";
          space.style = style;
          space.colour = colour;
          space.alignBottom = (style & kMarkupSubscript) != 0;
          result.steps.push_back(std::move(space));
        }
      }
      x += width;
      widest = std::max(widest, x);
    };
    // With wrapping nothing runs past the line's end: a word glued to earlier
    // text (no space before it) that does not fit the rest of the line is cut.
    if (!wordBreak || x + w <= maxWidth) {
      draw(token.text, w, underlinedGap);
      continue;
    }
    std::string_view rest = token.text;
    bool gap = underlinedGap;
    for (;;) {
      const int restWidth = metrics.TextWidth(rest, style);
      if (x + restWidth <= maxWidth) {
        draw(rest, restWidth, gap);
        break;
      }
      std::string_view piece = FittingPrefix(metrics, rest, style, maxWidth - x);
      // Nothing fits in what is left of a non-empty line, so the whole rest is retried on a new
      // line; the space stays at the previous line's end, so no gap step is drawn.
      if (piece.empty() && x > 0) {
        y += H;
        x = 0;
        gap = false;
        continue;
      }
      // A character wider than the whole line still takes a line of its own.
      if (piece.empty()) piece = rest.substr(0, Utf8SequenceLength(static_cast<unsigned char>(rest[0])));
      draw(piece, metrics.TextWidth(piece, style), gap);
      gap = false;
      rest.remove_prefix(piece.size());
      // Each cut piece fills its line, so the next piece starts a fresh one.
      y += H;
      x = 0;
    }
  }

  result.lastLineTop = y;
  if (measureOnly) {
    result.rect.right = rect.left + widest;
    // Bottom includes the height of the last line, so a single line measures H.
    result.rect.bottom = rect.top + y + H;
  }
  return result;
}

}  // namespace ygz
