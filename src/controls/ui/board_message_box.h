#pragma once

#include <string>

#include <windows.h>

namespace ygz::ui {

// The program's message box, in its skin (title band, close button, rounded
// corners) instead of a system frame: every message the program shows goes
// through it. buttons is MB_OK, MB_OKCANCEL, MB_YESNO or MB_RETRYCANCEL, icon
// MB_ICONINFORMATION, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONERROR or 0;
// returns the button's answer as MessageBoxW does (IDOK, IDCANCEL, IDYES,
// IDNO, IDRETRY). Esc and the close button answer as the second button; an
// OK-only box answers IDOK. A null owner centres the box on the work area.
int BoardMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT buttons = MB_OK,
                    UINT icon = 0);

}  // namespace ygz::ui
