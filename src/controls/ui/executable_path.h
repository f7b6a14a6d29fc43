#pragma once

#include <filesystem>

namespace ygz::ui {

// The full path of the running program.
std::filesystem::path ExecutablePath();

}  // namespace ygz::ui
