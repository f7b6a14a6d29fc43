#pragma once

#include <array>
#include <string>

namespace ygz {

// The three scripts the first start after an installation runs against the
// main database: the tool-bar buttons (and auto-login off), then the vehicle
// types, then the standard remarks of vehicle and cargo listings. Each is
// one text of several statements.
std::array<std::string, 3> PresetScripts();

}  // namespace ygz
