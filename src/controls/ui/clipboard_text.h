#pragma once

#include <string_view>

#include <windows.h>

namespace ygz::ui {

// Puts the text on the clipboard as Unicode text; false when the clipboard
// could not be had (another program holds it) or the memory not allocated.
bool CopyTextToClipboard(HWND owner, std::string_view utf8);

}  // namespace ygz::ui
