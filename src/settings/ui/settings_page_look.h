#pragma once

#include <windows.h>

namespace ygz::ui {

// The settings pages are white with dark labels; grey is kept for frames and
// the read-only account fields, so labels never look disabled.
inline constexpr COLORREF kPageBackground = RGB(255, 255, 255);
inline constexpr COLORREF kPageText = RGB(51, 51, 51);
inline constexpr COLORREF kPageLabel = RGB(135, 135, 135);

}  // namespace ygz::ui
