#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include "controls/ui/shell_open.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// Opens a document or a web page with the shell's "open"; false when the
// shell refused.
using ShellOpener = std::function<bool(HWND owner, const std::wstring& target)>;

// What the tool windows get from the main window: the application, its
// offline notice and the shell, the last two replaceable by tests.
struct ToolContext {
  ClientApp& app;
  // Shows the main window's NetErrorNotice (topmost or not).
  std::function<void(bool topmost)> showNetError;
  ShellOpener shellOpen;
};

}  // namespace ygz::ui
