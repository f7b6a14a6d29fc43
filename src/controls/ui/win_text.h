#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace ygz::ui {

// Text is UTF-8 in memory; Win32 calls take UTF-16. These convert at the call.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The text of a window or control, as UTF-8.
std::string GetWindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view utf8);

}  // namespace ygz::ui
