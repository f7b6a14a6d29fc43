#pragma once

#include <windows.h>

namespace ygz::ui {

// The life of the process: start-up in an order where each step finds what
// it needs already done (markers, single instance, graphics, databases,
// support files, update check, first-start presets, log, login,
// re-publishing, main window) and the shutdown after the main window
// closes. Returns the process exit code.
int RunClient(HINSTANCE instance);

}  // namespace ygz::ui
