#include "controls/ui/shell_open.h"

#include <shellapi.h>

#include "controls/ui/win_text.h"
#include "base/http_url.h"

namespace ygz::ui {

bool OpenWebPage(std::string_view url, HWND owner) {
  if (!IsHttpUrl(url)) return false;
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace ygz::ui
