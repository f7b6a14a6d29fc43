/*
 * Moves window text between UTF-16 controls and UTF-8 strings, and fills a list view's display
 * buffer.
 */
#include "controls/ui/win_text.h"

#include <algorithm>
#include <vector>

namespace ygz::ui {

std::string GetWindowTextUtf8(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  // The extra element holds the terminator; only the got characters actually copied are converted.
  const int got = GetWindowTextW(window, buffer.data(), length + 1);
  return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(got)));
}

void SetWindowTextUtf8(HWND window, std::string_view utf8) {
  SetWindowTextW(window, Widen(utf8).c_str());
}

void CopyListItemText(LVITEMW& item, std::wstring_view text) {
  if (item.cchTextMax <= 0 || item.pszText == nullptr) return;
  // One slot is kept for the terminator: with cchTextMax 5, a 9-character text is cut to 4.
  const auto length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
  text.copy(item.pszText, length);
  item.pszText[length] = L'\0';
}

}  // namespace ygz::ui
