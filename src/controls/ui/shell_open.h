#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <windows.h>

namespace ygz::ui {

// Hands a target (a web page, a document, a "tel:" address) to the shell's
// "open", shown normally; false when no program took it.
bool ShellOpen(HWND owner, const std::wstring& target);

// Opens a web page in the user's browser. Only http and https addresses are
// opened; anything else (a file, a program, another scheme) is refused.
bool OpenWebPage(std::string_view url, HWND owner = nullptr);

// Tests: while one lives, ShellOpen hands its targets to call instead of the
// shell (one at a time, set before the windows that open things are made).
class ScopedShellCall {
 public:
  using Call = std::function<bool(HWND owner, const std::wstring& target)>;
  explicit ScopedShellCall(Call call);
  ~ScopedShellCall();
  ScopedShellCall(const ScopedShellCall&) = delete;
  ScopedShellCall& operator=(const ScopedShellCall&) = delete;

 private:
  Call previous_;
};

}  // namespace ygz::ui
