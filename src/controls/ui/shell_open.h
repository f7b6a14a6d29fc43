#pragma once

#include <string_view>

#include <windows.h>

namespace ygz::ui {

// Opens a web page in the user's browser. Only http and https addresses are
// opened; anything else (a file, a program, another scheme) is refused.
bool OpenWebPage(std::string_view url, HWND owner = nullptr);

}  // namespace ygz::ui
