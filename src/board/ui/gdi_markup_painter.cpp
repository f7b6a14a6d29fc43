#include "board/ui/gdi_markup_painter.h"

#include "controls/ui/win_text.h"

namespace ygz::ui {

static_assert(kMarkupWordBreak == DT_WORDBREAK && kMarkupSingleLine == DT_SINGLELINE &&
              kMarkupCalcRect == DT_CALCRECT);

GdiMarkupMetrics::GdiMarkupMetrics(HDC dc)
    : dc_(dc), entryFont_(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT))) {
  if (!entryFont_ || GetObjectW(entryFont_, sizeof base_, &base_) == 0) {
    entryFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    GetObjectW(entryFont_, sizeof base_, &base_);
  }
}

GdiMarkupMetrics::~GdiMarkupMetrics() {
  // None of the owned fonts may stay selected when they are deleted.
  SelectObject(dc_, entryFont_);
}

HFONT GdiMarkupMetrics::FontFor(int style) {
  style &= 31;
  if (style == 0) return entryFont_;
  OwnedFont& font = fonts_[static_cast<std::size_t>(style)];
  if (!font) {
    LOGFONTW derived = base_;
    derived.lfWeight = (style & kMarkupBold) ? FW_BOLD : FW_NORMAL;
    derived.lfItalic = (style & kMarkupItalic) ? TRUE : FALSE;
    derived.lfUnderline = (style & kMarkupUnderline) ? TRUE : FALSE;
    if (style & (kMarkupSuperscript | kMarkupSubscript)) derived.lfHeight = derived.lfHeight * 7 / 10;
    font.Reset(CreateFontIndirectW(&derived));
  }
  return font ? font.Get() : entryFont_;
}

int GdiMarkupMetrics::TextWidth(std::string_view utf8, int style) {
  SelectObject(dc_, FontFor(style));
  const std::wstring wide = Widen(utf8);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

int GdiMarkupMetrics::LineHeight() {
  if (lineHeight_ < 0) {
    SelectObject(dc_, entryFont_);
    SIZE size{};
    GetTextExtentPoint32W(dc_, L"\u56fd", 1, &size);
    lineHeight_ = size.cy;
  }
  return lineHeight_;
}

int DrawMarkup(HDC dc, MarkupRenderer& renderer, std::string_view text, RECT& rect, unsigned format) {
  if (!dc) return 0;
  const int saved = SaveDC(dc);
  GdiMarkupMetrics metrics(dc);
  const MarkupRect area{rect.left, rect.top, rect.right, rect.bottom};
  const MarkupLayout layout = renderer.Layout(metrics, text, area, format, FromColorRef(GetTextColor(dc)));
  if (format & DT_CALCRECT) {
    rect.right = layout.rect.right;
    rect.bottom = layout.rect.bottom;
  } else {
    SetBkMode(dc, TRANSPARENT);
    for (const auto& step : layout.steps) {
      SelectObject(dc, metrics.FontFor(step.style));
      SetTextColor(dc, ToColorRef(step.colour));
      RECT box{step.rect.left, step.rect.top, step.rect.right, step.rect.bottom};
      const std::wstring wide = Widen(step.text);
      UINT flags = DT_NOPREFIX | DT_SINGLELINE | (step.alignBottom ? DT_BOTTOM : 0);
      DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, flags);
    }
  }
  RestoreDC(dc, saved);
  return layout.lastLineTop;
}

}  // namespace ygz::ui
