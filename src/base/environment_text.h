#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ygz {

// The value of an environment variable as UTF-8, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Replaces every "%NAME%" by the variable's value. A reference to an unset
// name, "%%" and an unclosed "%" stay as written.
std::string ExpandEnvironmentText(std::string_view text, const EnvironmentLookup& environment);

}  // namespace ygz
