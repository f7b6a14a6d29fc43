#pragma once

#include <windows.h>

namespace ygz::ui {

// The settings pages are white with grey labels.
inline constexpr COLORREF kPageBackground = RGB(255, 255, 255);
inline constexpr COLORREF kPageLabel = RGB(135, 135, 135);

}  // namespace ygz::ui
