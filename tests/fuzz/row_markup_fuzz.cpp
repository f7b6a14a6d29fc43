// Arbitrary listing texts through RowMarkup, line breaking and layout: no
// crash, no hang, no read outside the text, and layout invariants hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/line_breaking.h"
#include "board/markup_highlight.h"
#include "board/markup_renderer.h"
#include "board/row_markup.h"
#include "support/fixed_markup_metrics.h"

namespace {

using ygz::test::FixedMetrics;

// Splits the input at NUL bytes into the listing's fields.
std::string_view Field(std::string_view& rest) {
  // Without a NUL the whole rest is the field and rest becomes empty, so later fields read as
  // empty. For example, "ab\0cd" gives "ab" and leaves "cd".
  const std::size_t end = rest.find('\0');
  std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three header bytes are read, and data[3] also supplies the line length.
  if (size < 4) return 0;
  const std::uint8_t flags = data[0];
  // Width spans 150 to 1170 (150 + 255 × 4), and the font size spans 12 to 35.
  const int width = 150 + data[1] * 4;
  const int fontSize = 12 + (data[2] % 24);
  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);

  ygz::ListingRecord listing;
  listing.content = std::string(Field(rest));
  listing.contact = std::string(Field(rest));
  listing.phone = std::string(Field(rest));
  listing.msgType = flags & 3;
  listing.state = (flags >> 2) & 3;
  listing.addTime = static_cast<double>(size) * 1e9;
  ygz::DisplaySettings settings;
  settings.fontFace = (flags & 16) ? "宋体" : "黑体";
  settings.fontSize = fontSize;
  settings.keyWords = std::string(Field(rest));
  settings.searchWord = std::string(Field(rest));
  ygz::RowContext context;
  context.mask = (flags & 32) != 0;
  context.listWidth = width;
  context.nowMs = 1700000000000LL;

  const auto keywords = ygz::KeywordList(settings.keyWords);
  const auto feed = ygz::RowMarkup::Feed(listing, settings, context);
  const auto search = ygz::RowMarkup::Search(listing, settings, keywords, context);

  // Line breaking of the raw text at any line length, even below 2, ends
  // and only adds separators.
  const std::string raw(rest);
  // Read as signed, the length spans −128 to 127, covering zero and negatives. This byte is also
  // the first byte of the content field.
  const int n = static_cast<int>(static_cast<signed char>(data[3]));
  const std::string broken = ygz::BreakLines(raw, n);
  // With runs of spaces collapsed, the bound lets BreakLines merge doubled spaces but never shrink
  // the text below that.
  std::string squeezed;
  for (char c : raw) {
    if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
    squeezed.push_back(c);
  }
  Check(broken.size() >= squeezed.size());
  (void)ygz::StripBreaks(broken);

  FixedMetrics metrics;
  ygz::MarkupRenderer renderer;
  // Feed or Search may give no markup, and then only the others are laid out. The raw text is
  // always laid out.
  for (const std::string* text : {feed ? &feed->text : nullptr, search ? &search->text : nullptr, &raw}) {
    if (!text) continue;
    const ygz::MarkupRect rect{(flags & 64) ? 10 : 0, 5, width, 0};
    // Measuring must give no draw steps, and the check expects the bottom at the last line's top
    // plus 16 under FixedMetrics, whatever fontSize is.
    const auto measured = renderer.Layout(metrics, *text, rect, ygz::kMarkupWordBreak | ygz::kMarkupCalcRect, 0);
    Check(measured.steps.empty());
    Check(measured.lastLineTop >= 0 && measured.rect.bottom == rect.top + measured.lastLineTop + 16);
    // Drawing must reach the same last line as measuring, with every step between the rect's top
    // and that line.
    const auto drawn = renderer.Layout(metrics, *text, rect, ygz::kMarkupWordBreak, 0);
    Check(drawn.lastLineTop == measured.lastLineTop);
    for (const auto& step : drawn.steps) {
      Check(!step.text.empty());
      Check(step.rect.top >= rect.top && step.rect.top <= rect.top + drawn.lastLineTop);
    }
    // Single-line layout runs only to exercise the code; its result is not checked.
    renderer.Layout(metrics, *text, rect, ygz::kMarkupSingleLine, 0);
  }
  return 0;
}
