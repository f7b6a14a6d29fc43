#pragma once

#include <optional>
#include <string>

namespace ygz::ui {

// The start-with-Windows entry: the value "MyAutoRun" under the user's own
// Run key (HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run),
// which needs no administrator rights, holding the quoted path of the
// running program.
inline constexpr wchar_t kAutoStartValueName[] = L"MyAutoRun";

// Writes (on) or removes (off) the entry; true when the registry now says
// what was asked (removing an entry that is not there succeeds).
bool SetAutoStart(bool on);

// The entry's text; nothing when there is none.
std::optional<std::wstring> ReadAutoStart();

}  // namespace ygz::ui
