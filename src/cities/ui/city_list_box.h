#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

// The list boxes of the choosers: rows are region names with their codes as
// item data.
namespace ygz::ui {

// Empties the list and fills it with the regions directly under parentCode
// (0: the top-level regions) in directory order.
void FillCityList(HWND list, const std::string& mainDbPath, std::int64_t parentCode);

// Appends a row; its index, or -1.
int AddListRow(HWND list, const std::string& text, std::int64_t data);
std::string ListRowText(HWND list, int row);
std::int64_t ListRowData(HWND list, int row);
int ListSelection(HWND list);
int ListCount(HWND list);

// Draws a chooser's title band (an owner-drawn static).
void DrawChooserTitle(const DRAWITEMSTRUCT& item, const wchar_t* title);

// Pointer capture of a chooser: it holds the capture while the pointer is
// outside it and lets go when the pointer comes back, so a click outside
// reaches it. Call TrackPointerOutside from WM_MOUSEMOVE, OnPointerLeft
// from WM_MOUSELEAVE; IsOutside tells whether a press at this point
// (client coordinates) is outside the window.
void TrackPointerOutside(HWND window, POINT client);
// WM_MOUSELEAVE: takes the capture when the pointer went outside.
void OnPointerLeft(HWND window);
bool IsOutside(HWND window, POINT client);

}  // namespace ygz::ui
