#pragma once

#include <string>
#include <string_view>

#include <windows.h>
#include <commctrl.h>

#include "platform/wide_text.h"

namespace ygz::ui {

// The text of a window or control, as UTF-8.
std::string GetWindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view utf8);

// A virtual list's answer to LVN_GETDISPINFOW: the text into the control's
// buffer, cut to its size.
void CopyListItemText(LVITEMW& item, std::wstring_view text);

}  // namespace ygz::ui
