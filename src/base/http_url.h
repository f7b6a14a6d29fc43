#pragma once

#include <string_view>

namespace ygz {

// True for http:// and https:// URLs (scheme in any case). Links and hosts
// that come from outside are opened or fetched only when this holds.
bool IsHttpUrl(std::string_view url);

}  // namespace ygz
