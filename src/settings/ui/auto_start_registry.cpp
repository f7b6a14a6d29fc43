/*
 * Manages the Run value that starts the program with Windows for the current user. Turning it on
 * writes the quoted executable path and creates the Run key if needed. Turning it off deletes the
 * value and treats an absent key or value as done. Reading fetches the size first, then the text.
 */
#include "settings/ui/auto_start_registry.h"

#include <windows.h>

#include <vector>

#include "base/unique_handle.h"
#include "settings/account_flags.h"

namespace ygz::ui {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

void CloseKey(HKEY key) { RegCloseKey(key); }
using OwnedKey = UniqueHandle<HKEY, &CloseKey>;

// Doubles the buffer from MAX_PATH while the path fills it, giving up once the buffer reaches
// 32768 characters.
std::optional<std::wstring> ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    // A length equal to the buffer size means the path was cut off, so the loop grows the buffer.
    if (length < path.size()) return std::wstring(path.data(), length);
    if (path.size() >= 32768) return std::nullopt;
    path.resize(path.size() * 2);
  }
}

}  // namespace

bool SetAutoStart(bool on) {
  if (!on) {
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &opened);
    // No Run key means no entry, which is what was asked.
    if (status == ERROR_FILE_NOT_FOUND) return true;
    if (status != ERROR_SUCCESS) return false;
    const OwnedKey key(opened);
    const LONG removed = RegDeleteValueW(key.Get(), kAutoStartValueName);
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
  }
  const auto path = ExecutablePath();
  if (!path) return false;
  HKEY created = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const OwnedKey key(created);
  const std::wstring command = AutoStartCommand(*path);
  // The byte count includes the terminating null.
  const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), kAutoStartValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                        bytes) == ERROR_SUCCESS;
}

std::optional<std::wstring> ReadAutoStart() {
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kAutoStartValueName, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // One extra character leaves room for a terminator even if the stored text lacks one; the text
  // is then cut at its first null.
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kAutoStartValueName, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

}  // namespace ygz::ui
