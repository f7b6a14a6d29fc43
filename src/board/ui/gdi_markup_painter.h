#pragma once

#include <array>
#include <string_view>

#include <windows.h>

#include "board/markup_renderer.h"
#include "controls/ui/win_handles.h"

namespace ygz::ui {

// Measures markup words with fonts derived from the font selected in a
// device context: style 0 is that font itself, the others are created on
// first use and kept for the thread (every row of a list paints with the
// same few fonts, so making them per row was most of a paint's GDI work).
// A style whose font cannot be made falls back to the entry font, which
// stays the caller's.
class GdiMarkupMetrics : public MarkupMetrics {
 public:
  explicit GdiMarkupMetrics(HDC dc);
  ~GdiMarkupMetrics() override;
  GdiMarkupMetrics(const GdiMarkupMetrics&) = delete;
  GdiMarkupMetrics& operator=(const GdiMarkupMetrics&) = delete;

  int TextWidth(std::string_view utf8, int style) override;
  int LineHeight() override;
  // One GetTextExtentExPointW: the font's extents of every character at once.
  std::size_t FittingLength(std::string_view utf8, int style, int width) override;
  HFONT FontFor(int style);

 private:
  HFONT CachedFont(int style);

  HDC dc_;
  HFONT entryFont_;
  LOGFONTW base_{};
  // Looked up once per style and call; the thread's cache owns them.
  std::array<HFONT, 32> fonts_{};
  int lineHeight_ = -1;
};

// Lays out a markup text (MarkupRenderer) and paints its display list into
// the device context, or only measures it with kMarkupCalcRect, in which case
// rect.right and rect.bottom are updated. Returns the offset of the last line
// from rect.top. The context's font, colour and background mode are kept.
// paintedRight, when given, gets the right edge of what was painted (each
// piece is clipped to its box): rect.left when nothing was.
int DrawMarkup(HDC dc, MarkupRenderer& renderer, std::string_view text, RECT& rect, unsigned format,
               int* paintedRight = nullptr);

inline COLORREF ToColorRef(unsigned rrggbb) {
  return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}
inline unsigned FromColorRef(COLORREF colour) {
  return (static_cast<unsigned>(GetRValue(colour)) << 16) | (static_cast<unsigned>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

}  // namespace ygz::ui
