#pragma once

#include <string>

#include <windows.h>

namespace ygz::test {

// Copies the screen's pixels under the window, as a user sees them, into a
// PNG file (GDI+ must be running).
bool SaveWindowPng(HWND window, const std::wstring& path);

}  // namespace ygz::test
