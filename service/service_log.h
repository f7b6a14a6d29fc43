#pragma once

#include <string_view>

namespace ygz::service {

// One whole line on standard error, prefixed with the local time. Never
// given passwords or other secrets.
void LogLine(std::string_view text);

}  // namespace ygz::service
