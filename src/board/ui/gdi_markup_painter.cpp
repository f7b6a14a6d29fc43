/*
 * Gives the markup renderer GDI measurements and paints its layout. GdiMarkupMetrics takes the
 * font selected in the context as style 0 and derives bold, italic, underline and smaller variants
 * from its LOGFONT. It keeps them in a per-thread map keyed by every font field plus the style.
 * DrawMarkup asks the renderer for a layout, then copies back the measured size or draws each step
 * with its style's font and colour.
 */
#include "board/ui/gdi_markup_painter.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <tuple>

#include "controls/ui/win_text.h"
#include "text/code_page.h"

namespace ygz::ui {

namespace {

// The fields that make a font, face name without what follows its end.
using FontKey = std::tuple<LONG, LONG, LONG, LONG, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, std::wstring, int>;

// The face name is cut at its terminator, so stale characters after it in the fixed buffer do not
// make equal fonts look different.
FontKey KeyOf(const LOGFONTW& font, int style) {
  return {font.lfHeight,    font.lfWidth,         font.lfEscapement, font.lfWeight,        font.lfItalic,
          font.lfUnderline, font.lfStrikeOut,     font.lfCharSet,    font.lfOutPrecision,  font.lfQuality,
          font.lfPitchAndFamily, std::wstring(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE)), style};
}

// Bounded: a few faces and sizes times the styles in use.
constexpr std::size_t kMaxCachedFonts = 256;

std::map<FontKey, OwnedFont>& FontCache() {
  thread_local std::map<FontKey, OwnedFont> cache;
  return cache;
}

}  // namespace

// The renderer's format bits are passed straight on as DrawText flags, so they must equal the
// Win32 values.
static_assert(kMarkupWordBreak == DT_WORDBREAK && kMarkupSingleLine == DT_SINGLELINE &&
              kMarkupCalcRect == DT_CALCRECT);

GdiMarkupMetrics::GdiMarkupMetrics(HDC dc)
    : dc_(dc), entryFont_(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT))) {
  // If the context has no font or its LOGFONT cannot be read, the stock GUI font becomes both the
  // entry font and the base for the derived styles.
  if (!entryFont_ || GetObjectW(entryFont_, sizeof base_, &base_) == 0) {
    entryFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    GetObjectW(entryFont_, sizeof base_, &base_);
  }
}

GdiMarkupMetrics::~GdiMarkupMetrics() {
  // No cached font stays selected: the cache may delete it later.
  SelectObject(dc_, entryFont_);
}

HFONT GdiMarkupMetrics::FontFor(int style) {
  // Only the five low bits count, matching the 32 slots of fonts_; for example, style 33 is
  // treated as style 1.
  style &= 31;
  if (style == 0) return entryFont_;
  HFONT& known = fonts_[static_cast<std::size_t>(style)];
  if (!known) known = CachedFont(style);
  return known;
}

HFONT GdiMarkupMetrics::CachedFont(int style) {
  auto& cache = FontCache();
  const FontKey key = KeyOf(base_, style);
  auto found = cache.find(key);
  if (found == cache.end()) {
    LOGFONTW derived = base_;
    derived.lfWeight = (style & kMarkupBold) ? FW_BOLD : FW_NORMAL;
    derived.lfItalic = (style & kMarkupItalic) ? TRUE : FALSE;
    derived.lfUnderline = (style & kMarkupUnderline) ? TRUE : FALSE;
    // Super- and subscript scale the height to 70 percent with integer division: a height of -20
    // becomes -14.
    if (style & (kMarkupSuperscript | kMarkupSubscript)) derived.lfHeight = derived.lfHeight * 7 / 10;
    OwnedFont font(CreateFontIndirectW(&derived));
    // A font that cannot be created is not put in the map; this object's slot keeps the entry font
    // instead.
    if (!font) return entryFont_;
    // Outside this call no cached font stays selected: every DrawMarkup
    // selects its entry font back before it returns.
    if (cache.size() >= kMaxCachedFonts) {
      // Clearing the map deletes every cached font, so the entry font goes back into the context
      // and this object's slots are emptied first.
      SelectObject(dc_, entryFont_);
      fonts_.fill(nullptr);
      cache.clear();
    }
    found = cache.emplace(key, std::move(font)).first;
  }
  return found->second.Get();
}

int GdiMarkupMetrics::TextWidth(std::string_view utf8, int style) {
  SelectObject(dc_, FontFor(style));
  const std::wstring wide = Widen(utf8);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

std::size_t GdiMarkupMetrics::FittingLength(std::string_view utf8, int style, int width) {
  SelectObject(dc_, FontFor(style));
  const std::wstring wide = Widen(utf8);
  int fit = 0;
  SIZE size{};
  if (width < 0 || !GetTextExtentExPointW(dc_, wide.c_str(), static_cast<int>(wide.size()), width, &fit, nullptr, &size)) {
    return 0;
  }
  // Back from UTF-16 units to UTF-8 bytes, whole characters only (a
  // character outside the basic plane is two units).
  std::size_t bytes = 0;
  int units = 0;
  while (bytes < utf8.size()) {
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[bytes]));
    // Example: with fit 3 and a 3-byte character followed by a 4-byte one, the first takes one
    // unit and the second two, so 3 units fit and 7 bytes are returned.
    const int needed = length == 4 ? 2 : 1;
    if (units + needed > fit) break;
    units += needed;
    bytes = std::min(utf8.size(), bytes + length);
  }
  // Text that is not valid UTF-8 widens otherwise: measured the slow way.
  if (static_cast<int>(Widen(utf8.substr(0, bytes)).size()) != units) {
    return MarkupMetrics::FittingLength(utf8, style, width);
  }
  return bytes;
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

int DrawMarkup(HDC dc, MarkupRenderer& renderer, std::string_view text, RECT& rect, unsigned format,
               int* paintedRight) {
  if (paintedRight) *paintedRight = rect.left;
  if (!dc) return 0;
  // SaveDC and the RestoreDC below undo the font, text colour and background mode that the steps
  // set.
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
      if (paintedRight && !step.text.empty()) *paintedRight = std::max(*paintedRight, static_cast<int>(box.right));
      const std::wstring wide = Widen(step.text);
      // Each step is one piece placed by the layout, so it is drawn single-line with no prefix
      // processing, and bottom-aligned when the layout asks.
      UINT flags = DT_NOPREFIX | DT_SINGLELINE | (step.alignBottom ? DT_BOTTOM : 0);
      DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, flags);
    }
  }
  RestoreDC(dc, saved);
  return layout.lastLineTop;
}

}  // namespace ygz::ui
