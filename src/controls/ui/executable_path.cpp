#include "controls/ui/executable_path.h"

#include <windows.h>

#include <vector>

namespace ygz::ui {

std::filesystem::path ExecutablePath() {
  // Install folders may be deep: grow the buffer until the path fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace ygz::ui
