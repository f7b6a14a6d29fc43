#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "platform/wide_text.h"

namespace ygz::ui {

// The text of a window or control, as UTF-8.
std::string GetWindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view utf8);

}  // namespace ygz::ui
