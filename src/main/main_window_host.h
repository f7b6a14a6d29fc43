#pragma once

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// Runs the main window until the user leaves the program (its exit command
// signs out and removes the tray icon).
void RunMainWindow(ClientApp& app);

}  // namespace ygz::ui
