#pragma once

#include <string>

#include <windows.h>

namespace ygz::test {

// Copies the screen's pixels under the window, as a user sees them, into a
// PNG file (GDI+ must be running).
bool SaveWindowPng(HWND window, const std::wstring& path);

// The same into build/<preset>/screenshots/<name>.png, the folder the test
// runs keep as artefacts.
bool SaveScreenshot(HWND window, const std::string& name);

}  // namespace ygz::test
