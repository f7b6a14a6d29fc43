#pragma once

#include <windows.h>

namespace ygz::ui {

// Pixel layout of the main window's skin.
inline constexpr int kTopBand = 118;
inline constexpr int kBottomBand = 25;
inline constexpr int kStripTop = kTopBand;
inline constexpr int kStripHeight = 36;
inline constexpr int kListTop = kStripTop + kStripHeight;
inline constexpr int kMargin = 6;
inline constexpr int kRegionPaneWidth = 148;
inline constexpr int kRegionStrip = 14;
inline constexpr int kCaptionButtonWidth = 30;
inline constexpr int kCaptionButtonHeight = 24;

inline constexpr COLORREF kClientColour = RGB(0xBB, 0xD9, 0xFF);
inline constexpr COLORREF kStripColour = RGB(0xAC, 0xD0, 0xFF);
inline constexpr COLORREF kLabelColour = RGB(0x0C, 0x52, 0x88);
inline constexpr COLORREF kCityColour = RGB(0x00, 0x56, 0xAC);
inline constexpr COLORREF kCountColour = RGB(0x1A, 0x8A, 0x00);
inline constexpr COLORREF kStatusColour = RGB(0xE1, 0xE1, 0xE1);
inline constexpr COLORREF kPaneBorder = RGB(0x8D, 0xB8, 0xEE);

}  // namespace ygz::ui
