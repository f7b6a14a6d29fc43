/*
 * Builds the list fonts from a LOGFONT of normal weight, ClearType quality and the default
 * character set.
 */
#include "controls/ui/list_font.h"

namespace ygz::ui {

OwnedFont CreateListFontOfHeight(int height, const std::wstring& face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return OwnedFont(CreateFontIndirectW(&lf));
}

OwnedFont CreateListFont(int pointSize, const std::wstring& face) {
  // Converts points to pixels at the screen's vertical dpi: 9 points at 96 dpi gives -MulDiv(9,
  // 96, 72) = -12.
  const int height = -MulDiv(pointSize, GetDeviceCaps(WindowDc().Get(), LOGPIXELSY), 72);
  return CreateListFontOfHeight(height, face);
}

}  // namespace ygz::ui
