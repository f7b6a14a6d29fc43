#pragma once

#include <windows.h>

#include "store/store_settings.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// Runs the main window modally until the user leaves the program.
void RunMainWindow(HINSTANCE instance, ClientApp& app, const StoreSettings& store);

}  // namespace ygz::ui
