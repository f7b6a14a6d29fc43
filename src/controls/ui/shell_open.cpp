#include "controls/ui/shell_open.h"

#include <objbase.h>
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
  // Runs on a worker too: the shell wants COM on its thread. No system box
  // of the shell's own: the caller says what went wrong.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.hwnd = owner;
  info.lpVerb = L"open";
  info.lpFile = target.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool opened = ShellExecuteExW(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
  if (SUCCEEDED(com)) CoUninitialize();
  return opened;
}

bool OpenWebPage(std::string_view url, HWND owner) {
  if (!IsHttpUrl(url)) return false;
  return ShellOpen(owner, Widen(url));
}

ScopedShellCall::ScopedShellCall(Call call) : previous_(std::move(Replacement())) { Replacement() = std::move(call); }

ScopedShellCall::~ScopedShellCall() { Replacement() = std::move(previous_); }

}  // namespace ygz::ui
