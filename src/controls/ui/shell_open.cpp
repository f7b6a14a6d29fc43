#include "controls/ui/shell_open.h"

#include <shellapi.h>

#include "controls/ui/win_text.h"
#include "base/http_url.h"

namespace ygz::ui {

namespace {

ScopedShellCall::Call& Replacement() {
  static ScopedShellCall::Call call;
  return call;
}

}  // namespace

bool ShellOpen(HWND owner, const std::wstring& target) {
  if (const auto& call = Replacement()) return call(owner, target);
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

bool OpenWebPage(std::string_view url, HWND owner) {
  if (!IsHttpUrl(url)) return false;
  return ShellOpen(owner, Widen(url));
}

ScopedShellCall::ScopedShellCall(Call call) : previous_(std::move(Replacement())) { Replacement() = std::move(call); }

ScopedShellCall::~ScopedShellCall() { Replacement() = std::move(previous_); }

}  // namespace ygz::ui
