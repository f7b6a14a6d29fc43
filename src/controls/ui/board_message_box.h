#pragma once

#include <string>

#include <windows.h>

namespace ygz::ui {

// The program's message box, in its skin (title band, close button, rounded
// corners) instead of a system frame. buttons is MB_OK or
// MB_OKCANCEL, icon MB_ICONINFORMATION, MB_ICONQUESTION or 0; returns IDOK
// or IDCANCEL (Esc and the close button cancel; an OK-only box answers IDOK).
int BoardMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT buttons = MB_OK,
                    UINT icon = 0);

}  // namespace ygz::ui
