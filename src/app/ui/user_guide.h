#pragma once

#include <filesystem>

#include <windows.h>

namespace ygz::ui {

// The user guide's first page, "help\index.html" beside the program (the
// build and the setup program put the guide there).
std::filesystem::path UserGuidePath();

// "帮助": the guide's first page in the user's browser, through the shell.
// When the page is missing or no program opens it, a message says so and
// where the guide is. True when the shell took it.
bool OpenUserGuide(HWND owner);

}  // namespace ygz::ui
