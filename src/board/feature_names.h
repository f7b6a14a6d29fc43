#pragma once

#include <string_view>

namespace ygz {

// The name of a main-window command that opens a feature (a window of
// another part); empty for a command the window handles itself or does not
// know.
std::string_view FeatureName(int command);

}  // namespace ygz
