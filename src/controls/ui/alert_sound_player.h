#pragma once

#include <string_view>

namespace ygz::ui {

// Plays the program's wave resource of a sound name ("声音1" … "声音6")
// without waiting and without a default sound; any other name plays
// nothing. False when there is nothing to play.
bool PlayAlertSound(std::string_view name);

// True when the program carries the wave resource of the name.
bool HasAlertSound(std::string_view name);

}  // namespace ygz::ui
