#pragma once

#include <string_view>

namespace ygz {

// True for http:// and https:// URLs (scheme in any case). Links and hosts
// that come from outside are opened or fetched only when this holds.
bool IsHttpUrl(std::string_view url);

// True for a header value without line breaks or zero bytes: a value from
// outside (a cookie) must never add headers of its own.
bool IsSafeHeaderValue(std::string_view value);

}  // namespace ygz
