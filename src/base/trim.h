#pragma once

#include <string>
#include <string_view>

namespace ygz {

// The text without leading and trailing blanks, tabs and line ends (as the
// store's padded CHAR columns and typed texts need it).
std::string Trim(std::string_view text);

}  // namespace ygz
