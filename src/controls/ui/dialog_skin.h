#pragma once

#include <string>

#include <windows.h>

namespace ygz::ui {

// The look every dialog of the program shares: borderless, rounded corners,
// a light background, a blue title band, flat buttons, link-coloured texts,
// and a left press on the background moves the window.
namespace skin {

inline constexpr COLORREF kBackground = RGB(0xF5, 0xF8, 0xFC);
inline constexpr COLORREF kBandTop = RGB(0x15, 0x65, 0xC0);
inline constexpr COLORREF kBandBottom = RGB(0x1E, 0x88, 0xE5);
inline constexpr COLORREF kText = RGB(0x26, 0x32, 0x38);
inline constexpr COLORREF kMutedText = RGB(0x60, 0x7D, 0x8B);
inline constexpr COLORREF kLink = RGB(0x15, 0x65, 0xC0);
inline constexpr int kCornerRadius = 10;

}  // namespace skin

// Rounds the window's corners (call after every resize).
void ApplyRoundedRegion(HWND window);

// Fills rect with a vertical gradient from top to bottom colour.
void FillGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);

// Draws text centred in rect with a font of the given height and weight.
void DrawCenteredText(HDC dc, const RECT& rect, const std::wstring& text, int height, int weight, COLORREF colour);

// The shared brush of the background colour (owned by the skin).
HBRUSH BackgroundBrush();

// How much of a window's top stays on the work area when it is moved.
inline constexpr int kCaptionKept = 40;

// rect moved, when it has to, so that its whole width and its top
// kCaptionKept pixels (the caption band with the close button) lie on the
// work area of the nearest monitor.
RECT KeptOnWorkArea(const RECT& rect);

// The dialog procedure part every skinned dialog shares: background brush
// for the dialog and its static texts, moving by the background (never so
// far that the caption or close button leaves the work area). Returns true
// (and sets result) when it handled the message.
bool HandleSkinMessage(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR& result);

// The title band of a skinned dialog (WM_DRAWITEM of an owner-drawn static):
// the band gradient and the title in white.
void DrawTitleBand(const DRAWITEMSTRUCT& item, const std::wstring& title, int titleHeight = 16);

// An owner-drawn flat "x" button (WM_DRAWITEM of a BS_OWNERDRAW button).
void DrawCloseButton(const DRAWITEMSTRUCT& item, COLORREF background);

// The caption of a skinned dialog (its WM_DRAWITEM, lparam): the title band
// and the close button on it. True when the item was one of the two.
bool DrawDialogCaption(LPARAM drawItem, int bandId, int closeId, const std::wstring& title, int titleHeight = 16);

}  // namespace ygz::ui
