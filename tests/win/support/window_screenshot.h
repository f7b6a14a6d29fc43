#pragma once

#include <string>

#include <windows.h>

namespace ygz::test {

// Handles this thread's messages until the window has nothing left to paint
// and two captures of the screen under it in a row show the same, not blank
// picture: what a user sees once the window has settled (false when the time
// ran out first).
bool WaitForSettledPicture(HWND window, int timeoutMs = 5000);

// Copies the screen's pixels under the window, as a user sees them, into a
// PNG file (GDI+ must be running).
bool SaveWindowPng(HWND window, const std::wstring& path);

// Once the window's picture has settled, the same into
// build/<preset>/screenshots/<name>.png, the folder the test runs keep as
// artefacts. The runs of behaviour cases (YGZ_SCREENSHOTS=off) take none:
// a case that does is registered under the screenshot label instead (see
// SCREENSHOTS of ygz_add_test), and fails here until it is.
bool SaveScreenshot(HWND window, const std::string& name);

}  // namespace ygz::test
