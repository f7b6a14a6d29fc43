#pragma once

#include <windows.h>

namespace ygz::ui {

// Makes an edit control refuse characters outside ASCII, typed or pasted
// (passwords of the service are ASCII).
void RestrictEditToAscii(HWND edit);

}  // namespace ygz::ui
